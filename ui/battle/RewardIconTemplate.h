#pragma once
// The reward icon's template (layout "reward_icon" with its FylingCoinGem and the cards of
// its Equip, Material and Skill looks), registered as "CoinGem"; the scene builder hands it
// to GamePlayResource::CoinGemPrefab.
class Template;

class RewardIconTemplate {
 public:
  static const Template& Get();
};
