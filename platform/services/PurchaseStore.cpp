/*
 * Runs one purchase at a time: Purchase fills current_ and done_, the answer comes from the sheet
 * or from a preset one, and Take either ends the purchase or starts the payment delay that
 * PumpFrame completes. Both endings move done_ out and clear current_ before Report posts the
 * result, so the store is free again by then.
 */
#include "platform/services/PurchaseStore.h"

#include "platform/core/MainThread.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"

PurchaseStore::PurchaseStore(ServiceSettings::PurchaseValues settings) : settings_(std::move(settings)) {}

const Product* PurchaseStore::Find(std::string_view productId) const {
  for (const Product& p : settings_.products)
    if (p.id == productId) return &p;
  return nullptr;
}

const Product* PurchaseStore::Current() const { return current_ ? &*current_ : nullptr; }

std::optional<PurchaseStore::Answer> PurchaseStore::ParseAnswer(std::string_view word) {
  if (word == "buy") return Answer::Buy;
  if (word == "cancel") return Answer::Cancel;
  return std::nullopt;
}

void PurchaseStore::Report(Result result, const Completion& done) {
  switch (result.outcome) {
    case Outcome::Purchased: Log::Info(Log::Line("Store: ", result.productId, " purchased")); break;
    case Outcome::Cancelled: Log::Info(Log::Line("Store: purchase of ", result.productId, " cancelled")); break;
    case Outcome::Failed:
      Log::Warning(Log::Line("Store: purchase of ", result.productId, " failed: ", result.message));
      break;
  }
  // The lambda holds its own callback and result, because the caller's are gone when it runs; an
  // empty callback is allowed.
  MainThread::Post([done, result = std::move(result)] {
    if (done) done(result);
  });
}

bool PurchaseStore::Purchase(const std::string& productId, Completion done) {
  const Product* product = Find(productId);
  if (product == nullptr) {
    Report({productId, Outcome::Failed, "no such product"}, done);
    return false;
  }
  // The refused request gets its own report; current_ and done_ still belong to the first
  // purchase.
  if (current_) {
    Report({productId, Outcome::Failed, "another purchase is under way"}, done);
    return false;
  }
  current_ = *product;
  done_ = std::move(done);
  Log::Info(Log::Line("Store: purchase sheet for ", product->id, " (", product->price, ")"));
  if (nextAnswer_) {
    const Answer answer = *nextAnswer_;
    nextAnswer_.reset();
    Take(answer);
    return true;
  }
  sheetOpen_ = true;
  if (presenter_ != nullptr) presenter_->Show(*current_);
  return true;
}

void PurchaseStore::AnswerSheet(Answer answer) {
  // A second click, or one during payment, stops here; Take would otherwise read an empty current_
  // or restart the delay.
  if (!sheetOpen_) return;
  sheetOpen_ = false;
  if (presenter_ != nullptr) presenter_->Hide();
  Take(answer);
}

void PurchaseStore::Take(Answer answer) {
  if (answer == Answer::Cancel) {
    Result result{current_->id, Outcome::Cancelled, {}};
    Completion done = std::move(done_);
    current_.reset();
    Report(std::move(result), done);
    return;
  }
  paying_ = true;
  payDueSeconds_ = Clock::SinceStart() + settings_.latencySeconds;
}

void PurchaseStore::PumpFrame() {
  // The small allowance absorbs rounding: with payment due at 2.0, a clock at 1.9999999999 already
  // counts.
  if (!paying_ || Clock::SinceStart() + 1e-9 < payDueSeconds_) return;
  paying_ = false;
  Result result{current_->id, Outcome::Purchased, {}};
  Completion done = std::move(done_);
  current_.reset();
  Report(std::move(result), done);
}
