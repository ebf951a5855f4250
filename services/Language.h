#pragma once
// The text table of the selected language: packaged XML under "Languages/" + the language's
// name, one <item key="..."> per entry under the root element. Looks texts up by key and
// refreshes every registered label when the language changes. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "services/Languages.h"

class LabelLanguages;

class Language {
 public:
  // The raw XML of each language, read when the class is first used (vn, then en).
  static std::map<Languages, std::string>& languageResource();

  // Loads the table of `lang` and refreshes every registered label, in registration order.
  static void ChangeLanguage(Languages lang);
  // The value of `key` with "\n" (backslash, n) turned into a line break, "&lt;" and "&gt;"
  // into "<" and ">", trimmed; `key` itself, unchanged, when no table holds it.
  static std::string GetKey(std::string_view key);

  // A text as a label shows it: each backslash-n pair a line break, trimmed.
  static std::string ToLabelText(std::string text);

  static void AddLableLanguage(LabelLanguages* label);
  static void RemoveLaleLanguage(LabelLanguages* label);
  // The loaded table; null before a language was loaded.
  static const std::map<std::string, std::string>* GetLanguageDictionary();

  // The packaged path of a language's table ("Languages/en" is the file Languages/en.xml).
  static std::string AssetPath(Languages lang);
  static const char* Name(Languages lang);

  // Builds a table from one XML text (what ChangeLanguage does with a language's file);
  // nullopt when the text does not parse.
  static std::optional<std::map<std::string, std::string>> ParseTable(std::string_view xml, std::string_view source);

  // Forgets the loaded table, the raw texts and the registered labels (tests).
  static void Reset();

 private:
  static void EnsureResources();
};
