#pragma once
// The store: products and prices from the settings, and purchases. A purchase opens the
// purchase sheet; Buy reports success latencySeconds later on the run clock, Cancel
// reports a cancel; every report arrives on the main thread on a later frame. One
// purchase at a time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Product.h"
#include "platform/services/PurchaseSheetPresenter.h"
#include "platform/services/ServiceSettings.h"

class PurchaseStore {
 public:
  enum class Answer { Buy, Cancel };
  enum class Outcome { Purchased, Cancelled, Failed };
  struct Result {
    std::string productId;
    Outcome outcome = Outcome::Failed;
    std::string message;  // why it failed
  };
  using Completion = std::function<void(const Result&)>;

  explicit PurchaseStore(ServiceSettings::PurchaseValues settings);

  const std::vector<Product>& Products() const { return settings_.products; }
  const Product* Find(std::string_view productId) const;

  void SetPresenter(PurchaseSheetPresenter* presenter) { presenter_ = presenter; }

  // Opens the sheet (or takes the answer set by SetNextAnswer); false when the product is
  // unknown or another purchase is under way (the completion then gets Failed).
  bool Purchase(const std::string& productId, Completion done);
  // The sheet's Buy and Cancel buttons.
  void AnswerSheet(Answer answer);
  bool IsSheetOpen() const { return sheetOpen_; }
  // The product on the sheet or being paid for.
  const Product* Current() const;

  // Answers the next sheet at once (tests, "purchase next buy|cancel").
  void SetNextAnswer(Answer answer) { nextAnswer_ = answer; }
  static std::optional<Answer> ParseAnswer(std::string_view word);

  // Main thread, once per frame.
  void PumpFrame();

 private:
  void Report(Result result, const Completion& done);
  void Take(Answer answer);

  ServiceSettings::PurchaseValues settings_;
  PurchaseSheetPresenter* presenter_ = nullptr;
  std::optional<Answer> nextAnswer_;
  std::optional<Product> current_;
  Completion done_;
  bool sheetOpen_ = false;
  bool paying_ = false;
  double payDueSeconds_ = 0;
};
