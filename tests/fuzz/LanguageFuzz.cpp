// A localisation table (XML, one <item key="..."> per text) read as the game reads it. A
// table that parses becomes the texts, looked up trimmed; one that does not leaves the
// texts of the language before it untouched.
#include <cstdint>
#include <map>
#include <string>

#include "services/Language.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string packagedVn;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void CheckLookups(const std::map<std::string, std::string>& table) {
  for (const auto& [key, value] : table) {
    const std::string shown = Language::GetKey(key);
    if (!shown.empty() && (IsSpace(shown.front()) || IsSpace(shown.back())))
      fuzz::Fail("the text of \"" + key + "\" is not trimmed");
    Language::ToLabelText(value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietWorld();
  packagedVn = Language::languageResource()[Languages::vn];
  if (!Language::ParseTable(packagedVn, "vn")) fuzz::Fail("the packaged vn table does not parse");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string xml(fuzz::Text(data, size));
  const auto table = Language::ParseTable(xml, "fuzz");

  // The language before: the packaged vn table.
  Language::languageResource()[Languages::vn] = packagedVn;
  Language::ChangeLanguage(Languages::vn);
  const std::map<std::string, std::string> before = *Language::GetLanguageDictionary();

  Language::languageResource()[Languages::en] = xml;
  Language::ChangeLanguage(Languages::en);
  const std::map<std::string, std::string>* now = Language::GetLanguageDictionary();
  if (now == nullptr) fuzz::Fail("no table after a change of language");
  if (table) {
    if (*now != *table) fuzz::Fail("the table in use differs from the table the text gives");
  } else if (*now != before) {
    fuzz::Fail("a table that does not parse changed the texts");
  }
  CheckLookups(*now);
  const std::string missing = "LB_NOT_IN_ANY_TABLE";
  if (!now->contains(missing) && Language::GetKey(missing) != missing) fuzz::Fail("a missing key did not show itself");
  return 0;
}
