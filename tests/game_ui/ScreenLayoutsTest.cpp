// Every screen layout of the game binds with its controller: a path its controller asks for
// that the layout lacks (moved, renamed, mistyped), a layout problem, a screen layout without
// a registered controller or a controller without its layout fails here, for each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScreens.h"
#include "platform/io/Assets.h"
#include "platform/ui/Screens.h"
#include "tests/support/EngineLoop.h"

namespace {

std::vector<std::string> LayoutFiles() {
  std::vector<std::string> names;
  for (const std::string& file : Assets::List("layouts")) {
    const std::string ext = ".xml";
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
      names.push_back(file.substr(0, file.size() - ext.size()));
  }
  return names;
}

TEST(ScreenLayouts, EveryScreenOfTheGameBindsWithItsController) {
  EngineLoop loop;
  GameScreens::RegisterAll();
  const std::vector<std::string> files = LayoutFiles();
  std::vector<std::string> screens;
  for (const std::string& layout : files) {
    if (Screens::RoleOf(layout) == Screens::Role::Screen) screens.push_back(layout);
    for (const std::string& problem : Screens::Check(layout)) ADD_FAILURE() << layout << ": " << problem;
  }
  // A controller whose layout file is gone.
  for (const std::string& layout : Screens::RegisteredLayouts())
    if (std::find(files.begin(), files.end(), layout) == files.end())
      ADD_FAILURE() << "a controller is registered for " << layout << ", which has no file";

  // The screens there are today; later ones are covered by the loop above as they land.
  for (const char* known :
       {"ad_overlay", "currency", "loading", "notice", "purchase_sheet", "tutorial_controls", "ui_controller"})
    EXPECT_NE(std::find(screens.begin(), screens.end(), known), screens.end()) << known << " was not checked";
}

}  // namespace
