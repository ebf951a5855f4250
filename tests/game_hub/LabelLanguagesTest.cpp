// Labels show the selected table's text of their key and follow a change of language.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LabelLanguages.h"
#include "services/Language.h"
#include "tests/support/EngineLoop.h"

namespace {
// Checks that a label looks up its KEY in the selected table on its first frame and again when the
// language changes. The first test puts this small table in place of the vn one, while the others
// use the tables the game comes with. Language keeps static state, so the fixture resets it before
// and after each test.
const char* kTable =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language>\n"
    "  <item key=\"LB_PLAY\">PLAY</item>\n"
    "  <item key=\"LB_TWO\">first\\nsecond</item>\n"
    "</language>\n";

class LabelLanguagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    Language::Reset();
  }
  void TearDown() override { Language::Reset(); }

  static LabelLanguages* Label(const std::string& key, bool withText = true) {
    GameObject* go = GameObject::Create("Label_" + key);
    go->AddComponent<RectTransform>();
    if (withText) go->AddComponent<Text>();
    auto* label = go->AddComponent<LabelLanguages>();
    // Set after the component is added, so the label has to read it later, by its first frame.
    label->KEY = key;
    return label;
  }
  static std::string Shown(const LabelLanguages* label) { return label->GetComponent<Text>()->text(); }
};
}  // namespace

TEST_F(LabelLanguagesTest, ALabelShowsItsTextOnItsFirstFrameAndItsKeyWhenTheTableLacksIt) {
  EngineLoop loop;
  Language::languageResource()[Languages::vn] = kTable;
  Language::ChangeLanguage(Languages::vn);
  LabelLanguages* play = Label("LB_PLAY");
  LabelLanguages* two = Label("LB_TWO");
  LabelLanguages* missing = Label("LB_NOT_THERE");
  loop.Frame();
  EXPECT_EQ(Shown(play), "PLAY");
  // The table holds a backslash and an n here, which the lookup turns into a real line break.
  EXPECT_EQ(Shown(two), "first\nsecond") << "two lines";
  EXPECT_EQ(Shown(missing), "LB_NOT_THERE");
}

TEST_F(LabelLanguagesTest, ChangingTheLanguageRefreshesEveryLabelStillThere) {
  EngineLoop loop;
  Language::ChangeLanguage(Languages::en);
  LabelLanguages* play = Label("LB_PLAY");
  LabelLanguages* gone = Label("LB_SHOP");
  loop.Frame();
  EXPECT_EQ(Shown(play), "PLAY");
  Object::Destroy(gone->gameObject());
  // Lets the destruction take effect, so the next change of language runs with one label gone.
  loop.Frame();

  Language::ChangeLanguage(Languages::vn);
  // No frame runs in between: the change itself must refresh the labels.
  EXPECT_EQ(Shown(play), "CHƠI");
  Language::ChangeLanguage(Languages::en);
  EXPECT_EQ(Shown(play), "PLAY");
}

TEST_F(LabelLanguagesTest, ALabelWithoutATextWidgetOnlyLogs) {
  EngineLoop loop;
  Language::ChangeLanguage(Languages::en);
  Label("LB_PLAY", false);
  loop.Frame();
  // The logged name is the object's, put together in Label() from "Label_" and the key.
  EXPECT_TRUE(Log::CapturedContains("Null Label_LB_PLAY"));
}
