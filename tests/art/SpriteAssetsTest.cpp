// Every sprite must decode with SDL_image exactly as the game will load it, the names the game
// looks up must exist, and each folder keeps the size conventions the riggers and screens rely on.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(STICK_TEST_ASSETS_DIR) / "sprites";

// One sprite as pixels. Decode fills both arrays from the same surface, so alpha holds w * h bytes
// and rgba four times as many.
struct Decoded {
  int w = 0;
  int h = 0;
  std::vector<Uint8> alpha;  // one byte per pixel, row-major
  std::vector<Uint8> rgba;   // four bytes per pixel, row-major
  // The caller must keep x and y inside the picture, as nothing is checked here. In a sprite 128
  // wide, the pixel at 5,2 is byte 2 * 128 + 5 = 261.
  Uint8 At(int x, int y) const { return alpha[size_t(y) * size_t(w) + size_t(x)]; }
  // The largest difference in a single channel, alpha included, and not a sum. Colours
  // 10,20,30,255 and 40,20,35,255 are 30 apart.
  int ColourDistance(int x0, int y0, int x1, int y1) const {
    const Uint8* a = &rgba[(size_t(y0) * size_t(w) + size_t(x0)) * 4];
    const Uint8* b = &rgba[(size_t(y1) * size_t(w) + size_t(x1)) * 4];
    int d = 0;
    for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
  }
};

// Decodes through IMG_Load, the call the sprite loader uses, and keeps the alpha channel.
bool Decode(const fs::path& file, Decoded* out, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    *error = IMG_GetError();
    return false;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so alpha is the fourth byte
  // of each pixel whatever format the file was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is checked, so the loaded surface does not leak when the conversion
  // fails.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    *error = SDL_GetError();
    return false;
  }
  out->w = rgba->w;
  out->h = rgba->h;
  out->alpha.resize(size_t(rgba->w) * size_t(rgba->h));
  out->rgba.resize(out->alpha.size() * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which can be more than w * 4 because of padding. That is why the
    // picture is copied row by row and not in one block.
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + rgba->w * 4, out->rgba.begin() + std::ptrdiff_t(size_t(y) * size_t(rgba->w) * 4));
    for (int x = 0; x < rgba->w; ++x) out->alpha[size_t(y) * size_t(rgba->w) + size_t(x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

std::vector<fs::path> SvgFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  // The recursive iterator throws on a missing folder. An empty list lets the folder test fail
  // with the folder's name instead.
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
  // Directories are listed in no fixed order, so sorting keeps the order of the generated tests
  // the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

bool IsLowerSnakeCase(const std::string& s) {
  if (s.empty() || s.front() == '_' || s.back() == '_') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    // Reading s[i + 1] stays inside the string because a name ending in an underscore was already
    // turned away. "coin_pile" passes, while "coin__pile" and "Coin" fail.
    if (!ok || (c == '_' && s[i + 1] == '_')) return false;
  }
  return true;
}

// The opening tags of every gradient in an SVG text.
std::vector<std::string> GradientTags(const std::string& text) {
  std::vector<std::string> tags;
  // Linear gradients are collected first and radial ones after them, so the result is not in
  // document order.
  for (const char* open : {"<linearGradient", "<radialGradient"})
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
      tags.push_back(text.substr(at, text.find('>', at) - at + 1));
  return tags;
}

// The value of attribute `name` in a tag, or "" when it is not there.
std::string Attribute(const std::string& tag, const std::string& name) {
  // The leading space makes the whole name match: asking for "r" does not find the end of another
  // attribute such as "fr". For a tag with r="50%" the result is 50%.
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  return tag.substr(from, tag.find('"', from) - from);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The equipment ids that need both a part and an icon. Their category comes from the number, so
// the order of the list carries no meaning. An id added here is picked up by the part, icon,
// canvas and, for weapons, flight tests.
const std::vector<std::string> kCatalogue = {
    "eq1",  "eq2",  "eq3",  "eq4",  "eq5",  "eq6",  "eq8",  "eq9",  "eq10", "eq11", "eq12",
    "eq13", "eq15", "eq16", "eq17", "eq18", "eq19", "eq20", "eq22", "eq23", "eq29", "eq30",
    "eq24", "eq25", "eq31", "eq32", "eq26", "eq27", "eq33", "eq34", "eq28", "eq35", "eq36"};

const std::vector<std::string> kSoldierKinds = {"spear", "cross", "bow",      "sword",  "bomb", "lance",
                                                "minion", "skeleton", "flower", "mage", "ninja"};
// The three kinds named here have no shield sprite, so neither the existence test nor the canvas
// test asks for one.
bool CarriesShield(const std::string& kind) { return kind != "cross" && kind != "bow" && kind != "bomb"; }

const std::vector<std::string> kShots = {"bow_bullet1",  "cross_bullet1", "flower_bullet",
                                         "mbbow_bullet1", "mage_bullet1", "boss_bullet1"};

const std::vector<std::string> kBossParts = {
    "mb1_helmet", "mb1_weapon", "mb2_helmet", "mb2_weapon",     "mb2_shield",     "mb3_helmet",
    "mb3_weapon", "mb3_shield", "boss_shield", "boss_weakpoint", "boss_weakpoint_broken",
    "boss_helmet", "boss_weapon"};

const std::vector<std::string> kIcons = {
    "coin", "gem", "stamina", "exp", "coin_pile", "gem_pile", "chest_silver", "chest_silver_open",
    "chest_gold", "chest_gold_open", "piece_helmet", "piece_shield", "piece_armor", "piece_weapon",
    "category_helmet", "category_shield", "category_armor", "category_weapon", "frame_common",
    "frame_uncommon", "frame_special", "frame_rare", "frame_superrare", "skill_freeze", "skill_fire",
    "skill_lightning", "skill_bounce", "skill_double", "skill_multi", "star_filled", "star_empty",
    "cond_headshot", "cond_rage", "cond_resistant", "cond_attack_count", "cond_gold", "cond_time",
    "play", "pause", "close", "back", "settings", "sound_on", "sound_off", "music_on", "music_off",
    "blood_red", "blood_white", "blood_none", "video_ad", "lock", "tick", "badge_dot", "shop",
    "inventory", "quest", "gift", "wheel", "piggy_bank", "no_ads", "plus", "arrow_left",
    "arrow_right", "retry", "home", "heart", "bonus_heal", "bonus_max_hp", "bonus_damage_reduction",
    "bonus_attack", "bonus_attack_speed", "bonus_gold_drop", "bonus_piece_drop", "refill_helmet",
    "refill_shield", "refill_armor", "random", "no_reward", "stage_off", "stage_on", "stage_now",
    "stage_miniboss", "stage_boss"};

const std::vector<std::string> kPlates = {"green", "blue", "yellow", "red", "grey", "orange", "purple"};

const std::vector<std::string> kBattle = {
    "bg_sky", "bg_hills_far", "bg_hills_near", "bg_ground", "trajectory_dot", "blood_drop",
    "blood_drop_white", "spark", "coin_pickup", "cloud", "warning", "warning_stripe", "shadow"};

std::string Category(const std::string& id) {
  // Skips the two letters of the prefix and needs a number after them, as stoi throws otherwise.
  // "eq13" gives 13 and so a shield, and "eq22" is the first weapon in the catalogue list.
  const int k = std::stoi(id.substr(2));
  if (k <= 7) return "helmet";
  if (k <= 14) return "shield";
  if (k <= 21) return "armor";
  return "weapon";
}

// Takes one file as its parameter, so each SVG passes or fails under its own name.
class SpriteFile : public ::testing::TestWithParam<fs::path> {};

}  // namespace

TEST(SpriteFolders, HoldSvgSprites) {
  // An empty folder would add no per-file tests at all and so go unnoticed without this check.
  for (const char* folder : {"equipment", "icon_equipment", "icons", "battle", "campaign", "store"})
    EXPECT_FALSE(SvgFiles(kSprites / folder).empty()) << folder;
}

// The sprite loader keys a folder by base name, so two files may never share one.
TEST(SpriteFolders, BaseNamesAreUniqueAndLowerSnakeCase) {
  for (const char* folder : {"equipment", "icon_equipment", "icons", "battle", "campaign", "store"}) {
    std::map<std::string, int> seen;
    for (const auto& e : fs::directory_iterator(kSprites / folder)) {
      if (!e.is_regular_file()) continue;
      // The extension is dropped, so gem.svg next to gem.png counts as the same name twice.
      const std::string base = e.path().stem().string();
      EXPECT_EQ(++seen[base], 1) << folder << "/" << base << " exists twice";
      EXPECT_TRUE(IsLowerSnakeCase(base)) << folder << "/" << e.path().filename().string();
    }
  }
}

TEST_P(SpriteFile, DecodesToAVisibleSurface) {
  Decoded d;
  std::string error;
  ASSERT_TRUE(Decode(GetParam(), &d, &error)) << GetParam() << ": " << error;
  ASSERT_GT(d.w, 0);
  ASSERT_GT(d.h, 0);
  // Looks for nearly solid pixels, since faint ones alone would leave a sprite that is hard to
  // see. One pixel above 200 is enough.
  const auto opaque = std::count_if(d.alpha.begin(), d.alpha.end(), [](Uint8 a) { return a > 200; });
  EXPECT_GT(opaque, 0) << GetParam() << " decodes fully transparent";
}

// nanosvg in SDL_image draws only a subset of SVG; anything outside it vanishes silently.
TEST_P(SpriteFile, StaysInsideWhatTheDecoderDraws) {
  const std::string text = ReadText(GetParam());
  for (const char* banned : {"<text", "<filter", "<mask", "<clipPath", "<style", "<image", "<use", "<pattern",
                             "<symbol", "<foreignObject", "href=", "filter=", "mask=", "clip-path=", "url(http"})
    EXPECT_EQ(text.find(banned), std::string::npos) << GetParam() << " uses " << banned;
  // In bounding-box units the decoder reads bare numbers as pixels; only percentages work.
  for (const auto& tag : GradientTags(text)) {
    // With userSpaceOnUse, coordinates are in the drawing's own units, where bare numbers are
    // right, so the percentage rule does not apply.
    if (tag.find("userSpaceOnUse") != std::string::npos) continue;
    for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
      const std::string value = Attribute(tag, name);
      // A missing attribute falls back to its default and is fine. The check also keeps back()
      // from being called on an empty string.
      if (!value.empty()) {
        EXPECT_EQ(value.back(), '%') << GetParam() << ": " << tag;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllSprites, SpriteFile, ::testing::ValuesIn(SvgFiles(kSprites)),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores. The folder goes in front because equipment/eq1.svg and
                           // icon_equipment/eq1.svg share a base name; they become equipment_eq1
                           // and icon_equipment_eq1.
                           std::string name = info.param.parent_path().filename().string() + "_" +
                                              info.param.stem().string();
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

TEST(EquipmentSprites, EveryCatalogueItemHasAPartAndAnIcon) {
  for (const auto& id : kCatalogue) {
    EXPECT_TRUE(fs::exists(kSprites / "equipment" / (id + ".svg"))) << "equipment/" << id;
    EXPECT_TRUE(fs::exists(kSprites / "icon_equipment" / (id + ".svg"))) << "icon_equipment/" << id;
  }
  EXPECT_TRUE(fs::exists(kSprites / "equipment" / "none.svg")) << "the unarmed hero's spear";
}

TEST(EquipmentSprites, SoldierBossAndShotPartsExist) {
  // Builds one list of all expected names before looking at the disk. A bow soldier adds
  // bow_weapon and bow_helmet, while a sword soldier adds sword_shield as well.
  std::vector<std::string> names = kShots;
  names.insert(names.end(), kBossParts.begin(), kBossParts.end());
  for (const auto& kind : kSoldierKinds) {
    names.push_back(kind + "_weapon");
    names.push_back(kind + "_helmet");
    if (CarriesShield(kind)) names.push_back(kind + "_shield");
  }
  // Armour goes by level and not by soldier kind, with seven sprites numbered 0 to 6.
  for (int level = 0; level <= 6; ++level) names.push_back("soldier_armor_" + std::to_string(level));
  for (const auto& name : names) EXPECT_TRUE(fs::exists(kSprites / "equipment" / (name + ".svg"))) << name;
}

// Compares the decoded size in pixels with a fixed canvas for each kind of part, so a part can
// replace another of its kind without shifting on the rig. Of the soldier weapons only the spear
// and the lance are held to the 240 by 40 canvas.
TEST(EquipmentSprites, PartsKeepTheirCanvasConventions) {
  struct Case {
    std::string name;
    int w, h;
  };
  std::vector<Case> cases = {{"none", 240, 40}, {"spear_weapon", 240, 40}, {"lance_weapon", 240, 40}};
  const std::map<std::string, std::pair<int, int>> byCategory = {
      {"helmet", {120, 120}}, {"shield", {100, 120}}, {"armor", {90, 140}}, {"weapon", {240, 40}}};
  for (const auto& id : kCatalogue) {
    // at() throws on an unknown category, so a new one needs its size in the map above. For
    // example, eq8 is a shield and must be 100 by 120.
    const auto size = byCategory.at(Category(id));
    cases.push_back({id, size.first, size.second});
  }
  for (const auto& kind : kSoldierKinds) {
    cases.push_back({kind + "_helmet", 120, 120});
    if (CarriesShield(kind)) cases.push_back({kind + "_shield", 100, 120});
  }
  for (int level = 0; level <= 6; ++level) cases.push_back({"soldier_armor_" + std::to_string(level), 90, 140});
  // Boss helmets have a larger canvas than the 120 by 120 of the other helmets.
  for (const char* big : {"mb1_helmet", "mb2_helmet", "mb3_helmet", "boss_helmet"}) cases.push_back({big, 160, 160});
  for (const auto& c : cases) {
    Decoded d;
    std::string error;
    ASSERT_TRUE(Decode(kSprites / "equipment" / (c.name + ".svg"), &d, &error)) << c.name << ": " << error;
    EXPECT_EQ(d.w, c.w) << c.name;
    EXPECT_EQ(d.h, c.h) << c.name;
  }
}

// Shots and thrown weapons are turned to face their flight, which assumes they point right:
// drawn lying down, with the point's column at the right end still opaque.
TEST(EquipmentSprites, ThrownSpritesLieAlongTheFlight) {
  std::vector<std::string> names = {"bow_bullet1", "cross_bullet1", "flower_bullet", "mbbow_bullet1", "none",
                                    "spear_weapon", "lance_weapon", "mb1_weapon", "mb3_weapon"};
  for (const auto& id : kCatalogue)
    if (Category(id) == "weapon") names.push_back(id);
  for (const auto& name : names) {
    Decoded d;
    std::string error;
    ASSERT_TRUE(Decode(kSprites / "equipment" / (name + ".svg"), &d, &error)) << name << ": " << error;
    EXPECT_GT(d.w, d.h) << name;
    // Both ends start outside the picture, so the first opaque pixel sets them. If no pixel has an
    // alpha above 128, right stays at -1 and the check after the loop stops the test before the
    // span is measured. For a canvas 240 wide, the opaque part must span more than 180 pixels.
    int right = -1, left = d.w;
    for (int y = 0; y < d.h; ++y)
      for (int x = 0; x < d.w; ++x)
        if (d.At(x, y) > 128) {
          right = std::max(right, x);
          left = std::min(left, x);
        }
    ASSERT_GE(right, 0) << name;
    // the opaque body spans most of the length, so the centre pivot is the middle of the weapon
    EXPECT_GT(right - left, d.w * 3 / 4) << name;
  }
}

TEST(IconSprites, ItemIconsAreSquareOnTransparency) {
  for (const auto& id : kCatalogue) {
    Decoded d;
    std::string error;
    ASSERT_TRUE(Decode(kSprites / "icon_equipment" / (id + ".svg"), &d, &error)) << id << ": " << error;
    EXPECT_EQ(d.w, 128) << id;
    EXPECT_EQ(d.h, 128) << id;
    // The corners and the middle of the top and left edges must be fully transparent, which
    // catches a background plate or a drawing that touches those edges.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {64, 0}, {0, 64}})
      EXPECT_EQ(d.At(x, y), 0) << id << " background at " << x << "," << y;
  }
}

TEST(IconSprites, ScreenIconsExistSquareOnTransparency) {
  for (const auto& name : kIcons) {
    Decoded d;
    std::string error;
    ASSERT_TRUE(Decode(kSprites / "icons" / (name + ".svg"), &d, &error)) << name << ": " << error;
    EXPECT_EQ(d.w, 128) << name;
    EXPECT_EQ(d.h, 128) << name;
    // Only the corners are checked here, so a screen icon may reach the middle of an edge, unlike
    // an item icon.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
      EXPECT_EQ(d.At(x, y), 0) << name << " corner " << x << "," << y;
  }
  EXPECT_TRUE(fs::exists(kSprites / "icons" / "panel.svg"));
  // Each plate colour needs both a plain and a round button. Only their existence is checked, not
  // their size.
  for (const auto& colour : kPlates) {
    EXPECT_TRUE(fs::exists(kSprites / "icons" / ("button_" + colour + ".svg"))) << colour;
    EXPECT_TRUE(fs::exists(kSprites / "icons" / ("button_round_" + colour + ".svg"))) << colour;
  }
}

TEST(BattleSprites, LayersAndEffectsExist) {
  for (const auto& name : kBattle) EXPECT_TRUE(fs::exists(kSprites / "battle" / (name + ".svg"))) << name;
  Decoded sky;
  std::string error;
  ASSERT_TRUE(Decode(kSprites / "battle" / "bg_sky.svg", &sky, &error)) << error;
  EXPECT_EQ(sky.w, 1920);
  EXPECT_EQ(sky.h, 1300) << "from 9.5 units up, past the tallest view, down behind the ground";
  // A single see-through pixel fails this, because no layer lies behind the sky to cover the gap.
  EXPECT_TRUE(std::all_of(sky.alpha.begin(), sky.alpha.end(), [](Uint8 a) { return a == 255; }))
      << "the sky is the opaque back layer";
}

// The ground and hill layers repeat side by side: their left and right edge columns must match.
TEST(BattleSprites, WideLayersTileSeamlessly) {
  for (const char* name : {"bg_hills_far", "bg_hills_near", "bg_ground", "warning_stripe"}) {
    Decoded d;
    std::string error;
    ASSERT_TRUE(Decode(kSprites / "battle" / (std::string(name) + ".svg"), &d, &error)) << name << ": " << error;
    int mismatched = 0;
    // Compares the first and last pixel of each row. A channel may differ by up to 96, which
    // leaves room for smoothed edges, and only a larger jump counts as a mismatch.
    for (int y = 0; y < d.h; ++y)
      if (d.ColourDistance(0, y, d.w - 1, y) > 96) ++mismatched;
    // Up to two rows may still differ, for instance where a slanted outline meets the edge at
    // slightly different heights.
    EXPECT_LE(mismatched, 2) << name << " edges differ on " << mismatched << " rows";
  }
}

// The art notes are how riggers and screen builders find names; every sprite must be listed.
TEST(SpriteNotes, ListEverySprite) {
  const std::string notes = ReadText(kSprites / "ART.md");
  // Unreadable notes also come back as empty text, so this stops the test before every sprite is
  // reported as unlisted.
  ASSERT_FALSE(notes.empty());
  for (const char* folder : {"equipment", "icons", "battle", "icon_equipment", "store"})
    for (const auto& file : SvgFiles(kSprites / folder)) {
      // The backquotes make the whole name match. Without them, "eq1" would be found inside "eq10"
      // and a missing entry would go unnoticed.
      std::string quoted = "`";
      quoted += file.stem().string();
      quoted += '`';
      EXPECT_NE(notes.find(quoted), std::string::npos) << folder << "/" << file.stem().string() << " is not in ART.md";
    }
}
