// The shop's chest, opened in the chest view: a chest of sprite parts (the body, the lid
// closed and thrown open, the light inside, the pieces that jump out) on a few bones. Skins
// "1" (silver), "2" (golden) and "3" (five golden: the golden chest with four more behind);
// animations "open" and "openx5", each with a "_no" twin where no pieces jump out. The lid
// opens, and the event "onfx" fires, at 0.6 s.
#include "platform/anim/tools/GeneratedSkeletons.h"
#include "platform/anim/tools/SkeletonBuilder.h"

namespace {

constexpr double kLidOpens = 0.6;
constexpr double kDuration = 1.6;
constexpr double kLidY = 1.55;  // where the lid's hinge sits on the body
const std::string kArt = "sprites/store/";

struct ChestLook {
  std::string skin;
  std::string metal;  // "silver" or "gold"
  bool five;
};

void Parts(SkeletonBuilder& b, const ChestLook& look) {
  const std::string art = kArt + "chest_" + look.metal;
  if (look.five) {
    // Four chests behind, smaller, left and right of the one that opens.
    const V at[4] = {{-1.95, 0.5}, {1.95, 0.5}, {-1.25, 1.5}, {1.25, 1.5}};
    for (int i = 0; i < 4; ++i) {
      const std::string slot = "back" + std::to_string(i);
      b.Sprite(look.skin, slot, "back", kArt + "chest_gold_small.svg", at[i], 0, 1);
    }
  }
  b.Sprite(look.skin, "body", "body", art + "_body.svg", {0, 0.85}, 0);
  b.Sprite(look.skin, "lid", "lid", art + "_lid.svg", {0, kLidY + 0.55}, 0);
  b.Sprite(look.skin, "lid", "lid_open", art + "_lid_open.svg", {0, kLidY + 0.5}, 0);
}

void Opening(SkeletonBuilder& b, const std::string& name, bool five, bool pieces) {
  AnimBuilder& a = b.Animation(name, kDuration);
  const double shake = five ? 6 : 4;
  // It trembles, jumps as the lid flies open, and settles.
  a.Rotate("chest", {{0, 0}, {0.1, shake}, {0.2, -shake}, {0.3, shake}, {0.4, -shake}, {0.5, 0}, {kDuration, 0}});
  a.Scale("chest", {{0, 1, 1},
                    {0.45, 1.08, 0.9},
                    {kLidOpens, 0.94, 1.1},
                    {0.8, 1.03, 0.97},
                    {1.0, 1, 1},
                    {kDuration, 1, 1}});
  a.Translate("lid", {{0, 0, 0},
                      {0.5, 0, 0},
                      {kLidOpens, 0, 0.55, Ease::Smooth},
                      {0.9, 0, 0.35},
                      {kDuration, 0, 0.35}});
  a.Rotate("lid", {{0, 0}, {0.5, 0}, {kLidOpens, -8}, {0.9, -4}, {kDuration, -4}});
  a.Attachment("lid", {{0, "lid"}, {kLidOpens, "lid_open"}});
  a.Attachment("light", {{0, std::nullopt}, {kLidOpens, "light"}});
  a.Color("light", {{kLidOpens, "#ffffff00"}, {0.75, "#ffffffff"}, {kDuration, "#ffffffc0"}});
  a.Scale("light", {{kLidOpens, 0.3, 0.3}, {0.9, 1.1, 1.1}, {kDuration, 1, 1}});
  if (pieces) {
    a.Attachment("pieces", {{0, std::nullopt}, {kLidOpens, "pieces"}});
    a.Translate("pieces", {{kLidOpens, 0, -0.6}, {1.0, 0, 1.1}, {kDuration, 0, 1.3}});
    a.Scale("pieces", {{kLidOpens, 0.3, 0.3}, {1.0, 1.15, 1.15}, {1.2, 1, 1}, {kDuration, 1, 1}});
    a.Color("pieces", {{kLidOpens, "#ffffffff"}, {1.3, "#ffffffff"}, {kDuration, "#ffffff00"}});
  }
  if (five) {
    for (int i = 0; i < 4; ++i) {
      const double hop = 0.5 + 0.05 * i;
      a.Translate("back" + std::to_string(i), {{0, 0, 0}, {hop, 0, 0}, {hop + 0.15, 0, 0.25}, {hop + 0.3, 0, 0},
                                               {kDuration, 0, 0}});
    }
  }
  a.Event(kLidOpens, "onfx");
}

}  // namespace

void BuildChest(SkeletonBuilder& b) {
  b.Bone("root", "", {0, 0}, 0);
  for (int i = 0; i < 4; ++i) b.Bone("back" + std::to_string(i), "root", {0, 0}, 0);
  b.Bone("chest", "root", {0, 0}, 0);
  b.Bone("light", "chest", {0, kLidY}, 0);
  b.Bone("pieces", "chest", {0, kLidY}, 0);
  b.Bone("lid", "chest", {0, kLidY}, 0);

  for (int i = 0; i < 4; ++i) b.Slot("back" + std::to_string(i), "back" + std::to_string(i), "back");
  b.Slot("light", "light");
  b.Slot("body", "chest", "body");
  b.Slot("pieces", "pieces");
  b.Slot("lid", "lid", "lid");

  // The light and the pieces look the same on every chest.
  b.Sprite("default", "light", "light", kArt + "chest_light.svg", {0, kLidY + 0.9}, 0);
  b.Sprite("default", "pieces", "pieces", kArt + "chest_pieces.svg", {0, kLidY + 0.4}, 0);
  Parts(b, {"1", "silver", false});
  Parts(b, {"2", "gold", false});
  Parts(b, {"3", "gold", true});

  b.Event("onfx");
  Opening(b, "open", false, true);
  Opening(b, "open_no", false, false);
  Opening(b, "openx5", true, true);
  Opening(b, "openx5_no", true, false);
}
