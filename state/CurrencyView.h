#pragma once
// Texts that show the balances and stamina: the currency bar, and the slot machine's coin
// and gem texts. Every implementing component gets each change; defaults do nothing.
#include <string>

class CurrencyView {
 public:
  virtual ~CurrencyView() = default;
  virtual void ShowGoldText(const std::string& /*text*/) {}
  virtual void ShowGemText(const std::string& /*text*/) {}
  virtual void ShowStaminaText(const std::string& /*text*/) {}
  virtual void SetStaminaTimeVisible(bool /*visible*/) {}
  virtual void ShowStaminaTimeText(const std::string& /*text*/) {}
  // The stamina icon's spending animation object.
  virtual void SetStaminaAnimVisible(bool /*visible*/) {}
};
