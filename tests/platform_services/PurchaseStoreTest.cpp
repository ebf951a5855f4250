/*
 * Tests the purchase flow of PurchaseStore with a fake sheet in place of the real dialog. Purchase
 * opens the sheet, AnswerSheet or an answer set beforehand decides it, and the completion follows
 * in a later frame through the pump registered in SetUp. Recorder stores each completion with its
 * frame number and thread, so the tests can check when and where it ran as well as what it said.
 */
#include "platform/services/PurchaseStore.h"
#include "ServicesTestSupport.h"

namespace {
// Records the calls and answers nothing by itself, so a sheet stays open until the test calls
// AnswerSheet.
struct FakeSheet : PurchaseSheetPresenter {
  std::vector<Product> shown;
  int hides = 0;
  void Show(const Product& product) override { shown.push_back(product); }
  void Hide() override { ++hides; }
};

struct Answered {
  PurchaseStore::Result result;
  long long frame = 0;
  bool onMainThread = false;
};
}  // namespace

class PurchaseStoreTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Long enough that an answer held back by the latency cannot be mistaken for one that arrives
    // on the next frame.
    settings_.latencySeconds = 1.5;
    settings_.products = {{"gem_pack_1", "80 Gems", "$0.99"}, {"no_ads", "Remove Ads", "$2.99"}};
    store_ = std::make_unique<PurchaseStore>(settings_);
    store_->SetPresenter(&sheet_);
    AddPump([this] { store_->PumpFrame(); });
  }

  // Each completion appends one entry to answers_, so its size also shows whether a completion ran
  // twice or not at all.
  PurchaseStore::Completion Recorder() {
    return [this](const PurchaseStore::Result& r) { answers_.push_back({r, Time::frameCount(), MainThread::IsMainThread()}); };
  }

  ServiceSettings::PurchaseValues settings_;
  std::unique_ptr<PurchaseStore> store_;
  FakeSheet sheet_;
  std::vector<Answered> answers_;
};

TEST_F(PurchaseStoreTest, BuyOnTheSheetReportsSuccessAfterTheLatency) {
  Frame();
  ASSERT_TRUE(store_->Purchase("gem_pack_1", Recorder()));
  ASSERT_EQ(sheet_.shown.size(), 1u);
  EXPECT_EQ(sheet_.shown[0].title, "80 Gems");
  EXPECT_EQ(sheet_.shown[0].price, "$0.99");
  EXPECT_TRUE(store_->IsSheetOpen());
  Frames(30);  // the sheet waits for the player
  EXPECT_TRUE(answers_.empty());

  store_->AnswerSheet(PurchaseStore::Answer::Buy);
  EXPECT_EQ(sheet_.hides, 1);
  const double boughtAt = Clock::SinceStart();
  const long long boughtFrame = Time::frameCount();
  ASSERT_TRUE(FramesUntil([&] { return !answers_.empty(); }));
  EXPECT_EQ(answers_[0].result.outcome, PurchaseStore::Outcome::Purchased);
  EXPECT_EQ(answers_[0].result.productId, "gem_pack_1");
  EXPECT_TRUE(answers_[0].onMainThread);
  // The completion must not run inside AnswerSheet; it belongs to a later frame.
  EXPECT_GT(answers_[0].frame, boughtFrame);
  // The latency counts from the answer, not from the opening of the sheet, which had been up for
  // 30 frames by then. The 1e-6 absorbs rounding in the summed frame times.
  EXPECT_GE(Clock::SinceStart() + 1e-6, boughtAt + 1.5);
  EXPECT_EQ(store_->Current(), nullptr);
}

TEST_F(PurchaseStoreTest, CancelOnTheSheetReportsACancelOnTheNextFrame) {
  ASSERT_TRUE(store_->Purchase("no_ads", Recorder()));
  const long long frame = Time::frameCount();
  store_->AnswerSheet(PurchaseStore::Answer::Cancel);
  EXPECT_TRUE(answers_.empty());
  // A single frame is far less than the 1.5 s latency, so a cancel has to skip that wait.
  Frame();
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].result.outcome, PurchaseStore::Outcome::Cancelled);
  EXPECT_GT(answers_[0].frame, frame);
  EXPECT_FALSE(store_->IsSheetOpen());
}

TEST_F(PurchaseStoreTest, ScriptedAnswerTakesTheNextSheetAtOnce) {
  struct Case {
    const char* word;
    PurchaseStore::Outcome expected;
  };
  for (const Case& c : {Case{"buy", PurchaseStore::Outcome::Purchased}, Case{"cancel", PurchaseStore::Outcome::Cancelled}}) {
    SCOPED_TRACE(c.word);
    answers_.clear();
    const auto answer = PurchaseStore::ParseAnswer(c.word);
    ASSERT_TRUE(answer.has_value());
    store_->SetNextAnswer(*answer);
    ASSERT_TRUE(store_->Purchase("gem_pack_1", Recorder()));
    EXPECT_FALSE(store_->IsSheetOpen());
    // Also frees the store for the next round, as a second purchase is refused while one is
    // running.
    ASSERT_TRUE(FramesUntil([&] { return !answers_.empty(); }));
    EXPECT_EQ(answers_[0].result.outcome, c.expected);
  }
  EXPECT_TRUE(sheet_.shown.empty());
  // Used once: the next purchase shows the sheet again.
  ASSERT_TRUE(store_->Purchase("gem_pack_1", Recorder()));
  EXPECT_TRUE(store_->IsSheetOpen());
  EXPECT_EQ(PurchaseStore::ParseAnswer("maybe"), std::nullopt);
}

TEST_F(PurchaseStoreTest, UnknownProductsAndSecondPurchasesFail) {
  // A refusal is reported twice: by the false returned at once and by a Failed completion in the
  // next frame.
  EXPECT_FALSE(store_->Purchase("gem_pack_99", Recorder()));
  ASSERT_TRUE(store_->Purchase("gem_pack_1", Recorder()));
  EXPECT_FALSE(store_->Purchase("no_ads", Recorder()));
  Frame();
  // Two answers, in the order of the calls. The accepted purchase has none yet because its sheet
  // is still waiting.
  ASSERT_EQ(answers_.size(), 2u);
  EXPECT_EQ(answers_[0].result.outcome, PurchaseStore::Outcome::Failed);
  EXPECT_EQ(answers_[0].result.message, "no such product");
  EXPECT_EQ(answers_[1].result.outcome, PurchaseStore::Outcome::Failed);
  EXPECT_EQ(answers_[1].result.productId, "no_ads");
  // The first sheet is still the one on screen.
  ASSERT_NE(store_->Current(), nullptr);
  EXPECT_EQ(store_->Current()->id, "gem_pack_1");
  EXPECT_EQ(sheet_.shown.size(), 1u);
}
