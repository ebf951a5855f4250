/*
 * Builds the flying reward icon that the battle copies from a template. Build loads the layout,
 * adds the FylingCoinGem component and points its fields at the layout's parts by path; Card does
 * the same for the three looks that carry a card. A part the layout lacks leaves its field null.
 */
#include "ui/battle/RewardIconTemplate.h"

#include <string>

#include "battle/FylingCoinGem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"
#include "ui/battle/RewardIconCardView.h"

namespace {
template <class T>
T* Part(GameObject* root, const std::string& path) {
  GameObject* go = LayoutLoader::Find(root, path);
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// A framed card takes its label from TxtLevel, an unframed one from TxtQty: the Equip call links
// Equip/Frame and Equip/TxtLevel, the Skill call Skill/TxtQty, and the Material call no label. A
// look missing from the layout gives null, and the icon then has no card for it.
RewardIconCardView* Card(GameObject* root, const std::string& look, bool framed, bool labelled) {
  GameObject* go = LayoutLoader::Find(root, look);
  if (go == nullptr) return nullptr;
  auto* card = go->AddComponent<RewardIconCardView>();
  if (framed) card->Frame = Part<Image>(root, look + "/Frame");
  card->Icon = Part<Image>(root, look + "/Icon");
  if (labelled) card->Txt = Part<Text>(root, look + (framed ? "/TxtLevel" : "/TxtQty"));
  return card;
}

GameObject* Build() {
  GameObject* root = LayoutLoader::Load("reward_icon");
  if (root == nullptr) {
    // The icon still flies (and credits on arrival), unseen.
    Log::Error("reward_icon: no layout; the reward icons are built empty");
    root = GameObject::Create("CoinGem");
  }
  auto* icon = root->AddComponent<FylingCoinGem>();
  icon->canvasSelf = root->GetComponent<Canvas>();
  const auto look = [root](const char* path) { return Ref<GameObject>(LayoutLoader::Find(root, path)); };
  icon->Coin = look("Coin");
  icon->Gold = look("Gold");
  icon->Gem = look("Gem");
  icon->Equip = look("Equip");
  icon->Material = look("Material");
  icon->X2 = look("X2");
  icon->Skill = look("Skill");
  icon->Stamina = look("Stamina");
  icon->EXP = Part<Text>(root, "EXP");
  icon->TxtX2 = Part<Text>(root, "X2/TxtX2");
  icon->CoinSke = Part<Animator>(root, "Coin");
  icon->EquipSke = Part<Animator>(root, "Equip");
  icon->MaterialSke = Part<Animator>(root, "Material");
  icon->SkillSke = Part<Animator>(root, "Skill");
  icon->ItemInventoryPrefab = Card(root, "Equip", true, true);
  icon->MaterialInventoryPrefab = Card(root, "Material", false, false);
  icon->SkillInventoryPrefab = Card(root, "Skill", false, true);
  return root;
}
}  // namespace

const Template& RewardIconTemplate::Get() {
  // The local static makes the registration happen once, on the first call; later calls return the
  // same template.
  static const Template& icon = Templates::Register("CoinGem", Build);
  return icon;
}
