/*
 * Builds the theme on first use and keeps it until Reload. T fills the cache with the built-in
 * look and then lays the theme file over it, so whatever the file leaves out keeps its built-in
 * value. The public getters all read through T. Button and DefaultButton hand out addresses inside
 * the cache, so these must not be kept across a Reload.
 */
#include "platform/ui/UiTheme.h"

#include <map>
#include <memory>

#include "platform/io/Assets.h"
#include "platform/io/Xml.h"
#include "platform/sys/Log.h"
#include "platform/ui/UiValues.h"

namespace {
constexpr const char* kThemeFile = "layouts/theme.xml";

struct ThemeData {
  // std::less<> lets NamedColor search with a string_view without building a string.
  std::map<std::string, Color, std::less<>> colors;
  std::vector<ButtonStyle> buttons;
  std::string defaultButton = "green";
  int textSize = 36;
  Color textColor = Color::White();
  Color outlineColor = Color::FromBytes(0x26, 0x32, 0x38);
  float panelRadius = 24;
  float buttonRadius = 26;
};

Color Hex(const char* h) { return Color::FromHex(h).value_or(Color::White()); }

// The palette has to be filled before the styles, which take their fallback colour from it by
// name. A style added here needs a palette entry of the same name, since operator[] would quietly
// add a default colour.
void BuiltIn(ThemeData& t) {
  const std::pair<const char*, const char*> palette[] = {
      {"ink", "#263238"},        {"white", "#ffffff"},      {"black", "#000000"},     {"clear", "#00000000"},
      {"panel", "#34495e"},      {"panelDark", "#1c2a36"},  {"cream", "#f4ead8"},     {"shade", "#000000a0"},
      {"green", "#43a047"},      {"blue", "#1e88e5"},       {"yellow", "#fbc02d"},    {"red", "#e53935"},
      {"orange", "#fb8c00"},     {"purple", "#8e24aa"},     {"grey", "#78909c"},      {"gold", "#ffd54f"},
      {"gem", "#00e5ff"},        {"common", "#9aa3ad"},     {"uncommon", "#4caf50"},  {"special", "#2f80ed"},
      {"rare", "#9b51e0"},       {"superrare", "#f2994a"}, {"textDark", "#3e2f23"},  {"textMuted", "#b0bec5"},
  };
  for (const auto& [name, hex] : palette) t.colors[name] = Hex(hex);
  const char* styles[] = {"green", "blue", "yellow", "red", "orange", "purple", "grey"};
  for (const char* s : styles) {
    ButtonStyle b;
    b.name = s;
    b.sprite = std::string("sprites/icons/button_") + s + ".svg";
    b.disabledSprite = "sprites/icons/button_grey.svg";
    b.color = t.colors[s];
    t.buttons.push_back(b);
  }
}

// A missing file is normal and passes silently; a damaged one is logged. Both return before the
// theme is touched. Later on, a bad entry costs only itself and the rest still loads.
void Read(ThemeData& t) {
  if (!Assets::Exists(kThemeFile)) return;
  pugi::xml_document doc;
  std::string error;
  if (!Xml::ParseAsset(kThemeFile, doc, &error)) {
    Log::Error(std::string(kThemeFile) + ": " + error + "; using the built-in look");
    return;
  }
  const pugi::xml_node root = doc.child("theme");
  auto bad = [](const std::string& what) { Log::Error(std::string(kThemeFile) + ": " + what); };
  // Colours come first because the sections below may name them: ColorValue looks names up in this
  // same, half-filled theme.
  for (pugi::xml_node n : root.children("color")) {
    const std::string name = n.attribute("name").value();
    const auto c = UiValues::ColorValue(n.attribute("value").value());
    // ColorValue also accepts names, so the '#' is checked apart: a palette colour can't be
    // defined through another one.
    if (name.empty() || !c || n.attribute("value").value()[0] != '#') {
      bad("colour '" + name + "' needs a name and a #hex value");
      continue;
    }
    t.colors[name] = *c;
  }
  if (pugi::xml_node n = root.child("text")) {
    // The fraction is cut off: 36.9 gives 36. Values here that don't parse leave the default
    // without a log line.
    if (auto s = UiValues::Float(n.attribute("size").value()); s && *s > 0) t.textSize = static_cast<int>(*s);
    if (auto c = UiValues::ColorValue(n.attribute("color").value())) t.textColor = *c;
    if (auto c = UiValues::ColorValue(n.attribute("outline").value())) t.outlineColor = *c;
  }
  if (pugi::xml_node n = root.child("panel")) {
    if (auto r = UiValues::Float(n.attribute("radius").value())) t.panelRadius = *r;
  }
  if (pugi::xml_node n = root.child("buttons")) {
    if (!n.attribute("default").empty()) t.defaultButton = n.attribute("default").value();
    if (auto r = UiValues::Float(n.attribute("radius").value())) t.buttonRadius = *r;
    for (pugi::xml_node b : n.children("button")) {
      // Starts from an empty style, not from the built-in one of that name. A "green" entry with
      // only a sprite therefore loses the built-in disabled sprite, and its plate colour becomes
      // white.
      ButtonStyle s;
      s.name = b.attribute("name").value();
      if (s.name.empty()) {
        bad("a button style needs a name");
        continue;
      }
      s.sprite = b.attribute("sprite").value();
      s.disabledSprite = b.attribute("disabledSprite").value();
      s.color = UiValues::ColorValue(b.attribute("color").value()).value_or(Color::White());
      s.textColor = UiValues::ColorValue(b.attribute("text").value()).value_or(Color::White());
      if (auto sl = UiValues::Float(b.attribute("slice").value())) s.slice = *sl;
      bool replaced = false;
      // Replacing in place keeps the order, so the first style, which DefaultButton falls back on,
      // stays at the front.
      for (ButtonStyle& old : t.buttons)
        if (old.name == s.name) old = s, replaced = true;
      if (!replaced) t.buttons.push_back(s);
    }
  }
}

// Null means not loaded yet.
std::unique_ptr<ThemeData>& Cache() {
  static std::unique_ptr<ThemeData> cache;
  return cache;
}

const ThemeData& T() {
  auto& c = Cache();
  if (!c) {
    // The cache must be set before Read runs: colour names in the file lead back here through
    // UiValues and NamedColor, and with an empty cache that would load the theme again without
    // end.
    c = std::make_unique<ThemeData>();
    BuiltIn(*c);
    Read(*c);
  }
  return *c;
}
}  // namespace

std::optional<Color> UiTheme::NamedColor(std::string_view name) {
  const auto& colors = T().colors;
  if (auto it = colors.find(name); it != colors.end()) return it->second;
  return std::nullopt;
}

// Null for an unknown style; names must match exactly, case included.
const ButtonStyle* UiTheme::Button(std::string_view style) {
  for (const ButtonStyle& b : T().buttons)
    if (b.name == style) return &b;
  return nullptr;
}

// A default that names no style falls back to the first one. The list can't be empty, because
// BuiltIn adds its styles and Read only replaces or appends.
const ButtonStyle& UiTheme::DefaultButton() {
  if (const ButtonStyle* b = Button(T().defaultButton)) return *b;
  return T().buttons.front();
}

int UiTheme::TextSize() { return T().textSize; }
Color UiTheme::TextColor() { return T().textColor; }
Color UiTheme::OutlineColor() { return T().outlineColor; }
float UiTheme::PanelRadius() { return T().panelRadius; }
float UiTheme::ButtonRadius() { return T().buttonRadius; }

// Sorted by name, as the map keeps them.
std::vector<std::string> UiTheme::ColorNames() {
  std::vector<std::string> out;
  for (const auto& [name, c] : T().colors) out.push_back(name);
  return out;
}

// Only empties the cache; the next getter does the loading.
void UiTheme::Reload() { Cache().reset(); }
