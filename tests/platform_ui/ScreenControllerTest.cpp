// The screen base: one call builds a layout with its controller bound before it wakes, the
// Bind step reaches every kind of widget and button, every missing or mistyped path is
// reported at once, and the check tells screens from the rest and wants a controller for each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/Assets.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Screens.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {

// Widget paths leave out the canvas, which is the root: the gold text is Window/Top/TxtGold. The
// animator sits on the root itself and is therefore bound with an empty path. The text "100" and
// the fill 0.5 are read back by the first test.
const char* kShop = R"(<layout name="test_shop">
  <canvas name="ShopUI" mode="overlay" reference="1920 1080" match="1" layer="UI" order="40">
    <animator entry="Idle"><state name="Idle"/></animator>
    <panel name="Window" size="1200 800">
      <group name="Top" anchor="top-stretch" size="0 120">
        <text name="TxtGold" text="100"/>
        <image name="Icon" size="80 80"/>
      </group>
      <image name="Bar" anchor="bottom" pos="0 40" size="800 20" fill="0.5" fillMethod="horizontal"/>
      <scroll name="List" size="1000 400"/>
      <button name="BtnClose" anchor="top-right" size="110 110" text="X"/>
    </panel>
  </canvas>
</layout>)";

// Holds Top/TxtGold and BtnPlay but neither a TxtGem nor a BtnPaly, which is what MistypedMenu
// trips over.
const char* kMenu = R"(<layout name="test_menu">
  <canvas name="MenuUI" mode="overlay" layer="UI" order="41">
    <group name="Top"><text name="TxtGold" text="0"/></group>
    <button name="BtnPlay" text="PLAY"/>
  </canvas>
</layout>)";

const char* kPopup = R"(<layout name="test_popup">
  <canvas name="PopupUI" mode="overlay" layer="UI" order="42"><text name="TxtTitle" text="Hi"/></canvas>
</layout>)";

// Binds one of each kind of widget and records what was bound at the moment it woke.
class ShopScreen : public ScreenController {
 public:
  // Register and Load are given only the type, so this constant is what ties a controller to its
  // layout. It must match the name the fixture writes the file under.
  static constexpr const char* kLayout = "test_shop";
  Ref<Animator> Anim;
  Ref<GameObject> Window;
  Ref<RectTransform> WindowRect;
  Ref<Text> TxtGold;
  Ref<Image> Icon;
  Ref<Image> Bar;
  Ref<ScrollRect> List;
  int closes = 0;
  bool boundWhenAwake = false;

  void OnBtnClose() { ++closes; }
  // The state is captured here because a check after Load could not tell whether binding came
  // before or after waking.
  void Awake() override { boundWhenAwake = IsBound() && TxtGold && Anim; }

 protected:
  void Bind(ScreenBinder& bind) override {
    bind.Widget("", Anim);
    // One path may fill several references: the same panel is taken as an object here and as its
    // rect on the next line.
    bind.Widget("Window", Window);
    bind.Widget("Window", WindowRect);
    bind.Widget("Window/Top/TxtGold", TxtGold);
    bind.Widget("Window/Top/Icon", Icon);
    bind.Widget("Window/Bar", Bar);
    bind.Widget("Window/List", List);
    bind.Button("Window/BtnClose", &ShopScreen::OnBtnClose);
  }
};

// Binds what test_menu has under wrong names and types.
class MistypedMenu : public ScreenController {
 public:
  static constexpr const char* kLayout = "test_menu";
  Ref<Text> TxtGold, TxtGem;
  Ref<Image> Plate;
  void OnPlay() {}

 protected:
  // The order of these calls fixes the order of the reported errors. The first succeeds and adds
  // none, so the other three become errors 0, 1 and 2.
  void Bind(ScreenBinder& bind) override {
    bind.Widget("Top/TxtGold", TxtGold);
    bind.Widget("Top/TxtGem", TxtGem);
    bind.Widget("Top/TxtGold", Plate);
    bind.Button("BtnPaly", &MistypedMenu::OnPlay);
  }
};

// Stays closed after loading, so binding and waking fall at different times and can be told apart.
class Popup : public ScreenController {
 public:
  static constexpr const char* kLayout = "test_popup";
  Ref<Text> TxtTitle;
  int binds = 0;
  bool awoken = false;
  bool OpenWhenLoaded() const override { return false; }
  void Awake() override { awoken = true; }

 protected:
  void Bind(ScreenBinder& bind) override {
    // Counted to show that loading binds exactly once, even while the object is hidden.
    ++binds;
    bind.Widget("TxtTitle", TxtTitle);
  }
};

// A screen whose layout was never written.
class Ghost : public ScreenController {
 public:
  static constexpr const char* kLayout = "test_ghost";
  // Must stay 0: without a layout there is no widget tree to hand to Bind.
  int binds = 0;

 protected:
  void Bind(ScreenBinder&) override { ++binds; }
};

// A second controller for the shop's layout.
class ShopImpostor : public ScreenController {
 public:
  static constexpr const char* kLayout = "test_shop";

 protected:
  void Bind(ScreenBinder&) override {}
};

// A controller registered for a layout that says it is no screen.
class SampleController : public ScreenController {
 public:
  static constexpr const char* kLayout = "test_sample";

 protected:
  void Bind(ScreenBinder&) override {}
};

// Looks for a substring in at least one line and gives false for an empty list. An empty part
// would match any line, which is why the table test handles "" separately.
bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// Ends each line with a newline for failure messages; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

class ScreenBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes googletest skip the test body, though TearDown still runs.
    ASSERT_TRUE(game.booted()) << game.bootError();
    dir = TempDir::Make("screens");
    std::filesystem::create_directories(dir + "/layouts");
    Write("test_shop", kShop);
    Write("test_menu", kMenu);
    Write("test_popup", kPopup);
    // These four cover the ways a file can stand to the check: marked as no screen yet given a
    // controller, marked as no screen, a theme without the mark, and a real layout that nobody
    // registered for.
    Write("test_sample", "<layout screen=\"false\"><group name=\"Card\"/></layout>");
    Write("test_palette", "<theme screen=\"false\"><color name=\"x\" value=\"#fff\"/></theme>");
    Write("test_unmarked", "<theme><color name=\"x\" value=\"#fff\"/></theme>");
    Write("test_orphan", "<layout><canvas name=\"OrphanUI\"/></layout>");
    std::vector<std::string> roots = Assets::Roots();
    // The temporary folder joins the existing roots instead of replacing them, because SetRoots
    // takes the whole list.
    roots.insert(roots.begin(), dir);
    Assets::SetRoots(roots);
    // Ghost and ShopImpostor are left out on purpose: one has no file, and the other is registered
    // inside the test that expects its refusal.
    Screens::Register<ShopScreen>();
    Screens::Register<MistypedMenu>();
    Screens::Register<Popup>();
    Screens::Register<SampleController>();
  }
  // Takes the temporary folder out of the roots again, so that a later test does not go on looking
  // for layouts there.
  void TearDown() override { Assets::SetRoots({}); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anything reads it.
    std::ofstream(dir + "/layouts/" + name + ".xml") << text;
  }

  GameHarness game;
  std::string dir;
};

TEST_F(ScreenBase, OneCallBuildsTheLayoutAndBindsEveryKindOfWidgetBeforeTheControllerWakes) {
  ShopScreen* shop = Screens::Load<ShopScreen>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->gameObject()->name, "ShopUI") << "the controller sits on the layout's root";
  EXPECT_EQ(shop->layoutName(), "test_shop");
  EXPECT_TRUE(shop->IsBound()) << Joined(shop->bindErrors());
  EXPECT_TRUE(shop->boundWhenAwake);
  // Controller and animator share the root object, so the empty path must give the very component
  // found beside the controller.
  EXPECT_EQ(shop->Anim.Get(), shop->GetComponent<Animator>());
  ASSERT_TRUE(shop->Window);
  EXPECT_EQ(shop->Window->name, "Window");
  EXPECT_EQ(shop->WindowRect.Get(), shop->Window->transform());
  ASSERT_TRUE(shop->TxtGold);
  EXPECT_EQ(shop->TxtGold->text(), "100");
  EXPECT_TRUE(shop->Icon);
  ASSERT_TRUE(shop->Bar);
  EXPECT_FLOAT_EQ(shop->Bar->fillAmount(), 0.5f);
  EXPECT_TRUE(shop->List);

  // The bound button answers a real tap, as scripts give it.
  game.Frames(1);
  // Script paths begin with the root's name, unlike the paths in Bind, which start below it.
  game.Run("click ShopUI/Window/BtnClose");
  EXPECT_EQ(shop->closes, 1);
}

TEST_F(ScreenBase, EveryMissingOrMistypedPathIsReportedAtOnce) {
  // Capture has to begin before Load, which is when the errors are logged.
  Log::StartCapture();
  MistypedMenu* menu = Screens::Load<MistypedMenu>();
  EXPECT_FALSE(menu->IsBound());
  const std::vector<std::string>& errors = menu->bindErrors();
  // Fatal, because the lines below index the list: four bindings were asked for and one of them
  // exists.
  ASSERT_EQ(errors.size(), 3u) << Joined(errors);
  EXPECT_EQ(errors[0], "Layout 'test_menu': no widget 'Top/TxtGem'");
  EXPECT_NE(errors[1].find("Layout 'test_menu': widget 'Top/TxtGold' has no Image"), std::string::npos) << errors[1];
  EXPECT_EQ(errors[2], "Layout 'test_menu': no widget 'BtnPaly'");
  for (const std::string& e : errors) EXPECT_TRUE(Log::CapturedContains(e)) << "logged: " << e;
  EXPECT_TRUE(menu->TxtGold) << "what is there is still bound";
  EXPECT_FALSE(menu->TxtGem);
  EXPECT_FALSE(menu->Plate);

  // The check finds the same, without leaving the screen behind.
  const auto checked = Screens::Check("test_menu");
  // Same messages in the same order, so the check can stand in for loading the screen.
  EXPECT_EQ(checked, errors);
  game.Frames(1);
  // The one left is the menu loaded at the top; a copy forgotten by the check would make it 2.
  // Passing true takes in inactive objects too.
  EXPECT_EQ(GameObject::FindObjectsOfType<MistypedMenu>(true).size(), 1u);
}

TEST_F(ScreenBase, APopupWaitsHiddenAndTheCheckWakesNothing) {
  Popup* popup = Screens::Load<Popup>();
  EXPECT_TRUE(popup->IsBound());
  EXPECT_EQ(popup->binds, 1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Binding has already happened, but Awake waits until OnOpen first activates the object.
  EXPECT_FALSE(popup->awoken);
  popup->OnOpen();
  EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
  EXPECT_TRUE(popup->awoken);
  EXPECT_EQ(popup->TxtTitle->text(), "Hi");
  popup->OnClose();
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  EXPECT_TRUE(Screens::Check("test_popup").empty());
  EXPECT_TRUE(Screens::Check("test_shop").empty());
  // This test never loads the shop, so any controller found here, active or not, must come from
  // the check above.
  for (const ShopScreen* shop : GameObject::FindObjectsOfType<ShopScreen>(true))
    ADD_FAILURE() << "the check left " << shop->gameObject()->name << " behind";
}

TEST_F(ScreenBase, WithoutItsLayoutTheControllerStillComesBackUnbound) {
  // A missing file does not give a null result. The controller sits on an object named after the
  // layout, and IsBound is what tells the caller that loading went wrong.
  Ghost* ghost = Screens::Load<Ghost>();
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->IsBound());
  EXPECT_EQ(ghost->binds, 0) << "nothing to bind";
  EXPECT_EQ(ghost->gameObject()->name, "test_ghost");
  EXPECT_EQ(ghost->layoutName(), "test_ghost");
  EXPECT_TRUE(Mentions(Screens::Check("test_ghost"), "layouts/test_ghost.xml: missing"));
}

TEST_F(ScreenBase, TheCheckTellsScreensFromTheRestAndWantsAControllerForEachScreen) {
  // One layout with the role it must be given and a part of the problem expected from the check.
  struct Case {
    const char* layout;
    Screens::Role role;
    const char* problem;  // "" when the check finds nothing
  };
  const Case cases[] = {
      {"test_shop", Screens::Role::Screen, ""},
      {"test_orphan", Screens::Role::Screen, "without a registered controller"},
      {"test_sample", Screens::Role::NotAScreen, "is registered for it"},
      {"test_palette", Screens::Role::NotAScreen, ""},
      {"test_unmarked", Screens::Role::Unreadable, "neither a <layout> nor marked"},
      {"test_nowhere", Screens::Role::Unreadable, "missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Screens::RoleOf(c.layout), c.role) << c.layout;
    const auto problems = Screens::Check(c.layout);
    // A row without a problem demands an empty list, not merely one that lacks a certain text.
    if (*c.problem == '\0') EXPECT_TRUE(problems.empty()) << c.layout << ": " << Joined(problems);
    else EXPECT_TRUE(Mentions(problems, c.problem)) << c.layout << ": " << Joined(problems);
  }

  // One controller per layout: a second type is refused.
  Log::StartCapture();
  // Runs after the table, since the rows above count on ShopScreen being the shop's only claimant.
  // The refusal must be logged and the first controller kept.
  Screens::Register<ShopImpostor>();
  EXPECT_TRUE(Log::CapturedContains("layout 'test_shop' already has the controller"));
  EXPECT_NE(Screens::ControllerOf("test_shop").find("ShopScreen"), std::string::npos);
}

}  // namespace
