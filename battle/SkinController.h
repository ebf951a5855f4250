#pragma once
// Composes a character's look from the part skins of its skeleton: armour, head, hat,
// shield and weapon ("armor/3", "head/1", "hat/sword_helmet", "shield/none", "wp/eq22").
// Used by the hero, the soldiers and the equipment screens' previews. A part named "none"
// picks the empty part skin the skeleton holds; "null" leaves the part out; the hat "nell"
// keeps the head but adds no hat.
#include <string>
#include <vector>

#include "data/enums/EnemyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Skin;
class SkeletonComponent;

class SkinController : public Component {
 public:
  enum class SkinType : int { None = 0, Skin1 = 1, Skin2 = 2, Skin3 = 3, Skin4 = 4, Skin5 = 5, Skin6 = 6 };

  SkinType headType = SkinType::Skin1;  // None once the head is gone
  SkinType amorType = SkinType::None;   // soldiers keep their level here (a number, not a look)
  SkinType hatType = SkinType::None;
  SkinType weaponType = SkinType::Skin1;  // None once dropped
  SkinType shieldType = SkinType::None;
  ::EnemyType EnemyType = ::EnemyType::sword;  // template value
  Ref<SkeletonComponent> skeletonAnimation;     // unset: the one on this object

  // A new skin "My Generated Skin" of armour, head, hat, shield and weapon in that order,
  // put on at once: slots back to their set-up attachments and the current animation
  // applied in this very frame. A part the skeleton lacks is logged and left out.
  void GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                    const std::string& shield, bool gotHat, bool isBow);
  // Every attachment entry of `source` set into `destination` (added or replaced), so a
  // later part wins over an earlier one on the same slot and name.
  static void AddSkinEntries(const Skin& source, Skin& destination);
  // The skeleton takes a new skin "My Generated Skin" of the named part skins in order
  // (later ones win), its slots back to their set-up attachments and its animation applied
  // now; a part it lacks is logged and left out. False without a skeleton.
  static bool Compose(SkeletonComponent* skeleton, const std::vector<std::string>& parts);

  SkeletonComponent* skeleton() const;
  void VisitRefs(RefVisitor& v) override { v(skeletonAnimation); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};

inline int SkinNumber(SkinController::SkinType type) { return static_cast<int>(type); }
