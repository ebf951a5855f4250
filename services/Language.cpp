/*
 * Keeps each language's raw XML, one parsed table and the registered labels in a single shared
 * state. ChangeLanguage parses the raw text, replaces the table and then calls SetText on the
 * labels, which read back through GetKey. A failed read or parse leaves the earlier table in
 * place, and the labels are refreshed all the same. Lookups load nothing themselves: until a
 * ChangeLanguage has succeeded, GetKey returns the key it was given.
 */
#include "services/Language.h"

#include <algorithm>

#include "platform/core/Ref.h"
#include "platform/io/Assets.h"
#include "platform/io/Xml.h"
#include "platform/sys/Log.h"
#include "services/LabelLanguages.h"

namespace {
struct LanguageState {
  bool resourcesRead = false;
  std::map<Languages, std::string> languageResource;
  pugi::xml_document xmlDocument;  // the last table parsed
  // Empty until a table has parsed, which is not the same as a parsed table with no items.
  std::optional<std::map<std::string, std::string>> dict;
  // Get() on an entry gives null once its label is destroyed, so the refresh checks each one
  // before calling it.
  std::vector<Ref<LabelLanguages>> ListLableLanguage;
};

// Created on the first call, so it is ready even for a caller that runs during static
// initialisation.
LanguageState& S() {
  static LanguageState state;
  return state;
}

// Built piece by piece rather than with replace(), which GCC 12 warns about wrongly.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from) == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  // The search resumes in the source text after the matched piece, so inserted text is not scanned
  // again. In "x&lt;y" the match is at 1, start moves to 5, and the tail "y" is appended after the
  // loop. `from` must not be empty, or start would not advance.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// Every piece of character data under the item, in document order. Walked without recursion:
// a table nested thousands of elements deep must not run the stack out.
void AppendInnerText(const pugi::xml_node& item, std::string& out) {
  // An item without children gives a null node, and `out` stays as it was.
  pugi::xml_node node = item.first_child();
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      out += node.value();
    } else if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    // After a last sibling, climb until an ancestor has a next one; arriving back at the item
    // means its whole subtree is done. For text a, an element holding c, then text d, the walk
    // goes down for c, climbs to the element, moves on to d and yields "acd".
    while (!node.next_sibling()) {
      node = node.parent();
      if (node == item) return;
    }
    node = node.next_sibling();
  }
}

std::map<std::string, std::string> BuildTable(const pugi::xml_document& doc) {
  std::map<std::string, std::string> table;
  for (pugi::xml_node item : doc.document_element().children()) {
    // Only direct children of the root count as entries; an item nested inside another adds its
    // text to the outer one.
    if (item.type() != pugi::node_element || std::string_view(item.name()) != "item") continue;
    std::string text;
    AppendInnerText(item, text);
    // A value that ends in a line break was written with CR LF: both characters go. A bare
    // line feed goes alone, so a file saved with LF endings keeps its last letter.
    if (!text.empty() && text.back() == '\n') {
      text.pop_back();
      if (!text.empty() && text.back() == '\r') text.pop_back();
    }
    // pugixml gives an empty string for a missing attribute, so an item without a key is stored
    // under the empty key.
    table[item.attribute("key").value()] = std::move(text);  // a later entry wins
  }
  return table;
}
}  // namespace

const char* Language::Name(Languages lang) { return lang == Languages::vn ? "vn" : "en"; }

std::string Language::AssetPath(Languages lang) { return std::string("Languages/") + Name(lang) + ".xml"; }

void Language::EnsureResources() {
  LanguageState& s = S();
  if (s.resourcesRead) return;
  // Set before the reads, so a missing table is logged here once and not on every call.
  s.resourcesRead = true;
  for (Languages lang : {Languages::vn, Languages::en}) {
    if (auto text = Assets::ReadText(AssetPath(lang))) s.languageResource[lang] = std::move(*text);
    else Log::Error(Log::Line("Language: the ", Name(lang), " table is missing; its labels will show their keys"));
  }
}

std::map<Languages, std::string>& Language::languageResource() {
  EnsureResources();
  return S().languageResource;
}

std::optional<std::map<std::string, std::string>> Language::ParseTable(std::string_view xml,
                                                                       std::string_view source) {
  pugi::xml_document doc;
  if (!Xml::Parse(xml, doc, source)) return std::nullopt;
  return BuildTable(doc);
}

void Language::ChangeLanguage(Languages lang) {
  EnsureResources();
  LanguageState& s = S();
  auto it = s.languageResource.find(lang);
  if (it == s.languageResource.end()) {
    // A second try for a table that could not be read earlier; once read, it is kept with the
    // others.
    if (auto text = Assets::ReadText(AssetPath(lang))) it = s.languageResource.emplace(lang, std::move(*text)).first;
  }
  if (it == s.languageResource.end()) {
    Log::Error(Log::Line("Language: no ", Name(lang), " table; keeping the texts as they were"));
  } else if (Xml::Parse(it->second, s.xmlDocument, AssetPath(lang))) {
    // The table holds its own copies of the strings, so it does not depend on xmlDocument
    // afterwards.
    s.dict = BuildTable(s.xmlDocument);
  } else {
    Log::Error(Log::Line("Language: the ", Name(lang), " table does not parse; keeping the texts as they were"));
  }
  // Copied first: a label's SetText may register or remove labels.
  const std::vector<Ref<LabelLanguages>> labels = s.ListLableLanguage;
  for (const Ref<LabelLanguages>& label : labels)
    if (LabelLanguages* l = label.Get()) l->SetText();
}

std::string Language::GetKey(std::string_view key) {
  const LanguageState& s = S();
  if (!s.dict) return std::string(key);
  const auto it = s.dict->find(std::string(key));
  if (it == s.dict->end()) return std::string(key);
  std::string value = it->second;
  ReplaceAll(value, "\\n", "\n");
  ReplaceAll(value, "&lt;", "<");
  ReplaceAll(value, "&gt;", ">");
  // Trimmed last, so line breaks made from backslash-n pairs at either end go too.
  return Trim(value);
}

std::string Language::ToLabelText(std::string text) {
  // A value found by GetKey has been through this already, but a key returned for want of an entry
  // has not.
  ReplaceAll(text, "\\n", "\n");
  return Trim(text);
}

void Language::AddLableLanguage(LabelLanguages* label) {
  if (label == nullptr) return;
  auto& list = S().ListLableLanguage;
  // A label registered twice keeps its first place and is refreshed once per change.
  if (std::find(list.begin(), list.end(), label) == list.end()) list.emplace_back(label);
}

void Language::RemoveLaleLanguage(LabelLanguages* label) {
  auto& list = S().ListLableLanguage;
  // Handles of labels destroyed meanwhile go too.
  std::erase_if(list, [label](const Ref<LabelLanguages>& r) { return r.Get() == nullptr || r.Get() == label; });
}

const std::map<std::string, std::string>* Language::GetLanguageDictionary() {
  // Points into the shared state: a later successful ChangeLanguage replaces the contents behind
  // the pointer, and Reset leaves it dangling.
  return S().dict ? &*S().dict : nullptr;
}

void Language::Reset() {
  LanguageState& s = S();
  s.resourcesRead = false;
  s.languageResource.clear();
  s.xmlDocument.reset();
  s.dict.reset();
  s.ListLableLanguage.clear();
}
