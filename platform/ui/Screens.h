#pragma once
// The game's screens by layout name. A screen is registered once (one line in the game's list
// of screens) and loaded into the scene with one call, which builds its layout, puts the
// controller on the layout's root and binds it before anything wakes:
//
//   Screens::Register<NoticeUIController>();
//   NoticeUIController* notice = Screens::Load<NoticeUIController>();
//
// A missing layout is logged and the controller still comes back, on an empty object named
// after the layout: the screen's logic runs unseen and the game goes on.
//
// Every file of assets/layouts/ is a screen unless its root element says `screen="false"`
// (the theme, samples, parts that screens include). `Check` builds a screen on its own and
// reports everything wrong with it, for the test that covers every screen of the game.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"
#include "platform/ui/ScreenController.h"

class Transform;

class Screens {
 public:
  enum class Role { Screen, NotAScreen, Unreadable };

  // T names its layout in `static constexpr const char* kLayout`. Registering a type again
  // does nothing; a second type for the same layout is refused (logged).
  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<ScreenController, T>, "screens derive from ScreenController");
    Add(T::kLayout, TypeName<T>(), &Attach<T>);
  }
  static bool IsRegistered(const std::string& layout);
  // The registered layouts' names, sorted.
  static std::vector<std::string> RegisteredLayouts();
  // The registered controller's type name, "" when none.
  static std::string ControllerOf(const std::string& layout);

  // Builds T's layout under `parent` (or as a scene root) with T bound on its root. Never null.
  template <class T>
  static T* Load(Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<ScreenController, T>, "screens derive from ScreenController");
    return static_cast<T*>(Build(T::kLayout, parent, &Attach<T>, nullptr));
  }

  // What a file of assets/layouts/ holds (by name, without ".xml").
  static Role RoleOf(const std::string& layout);
  // Everything wrong with a layout as a screen, one message each: a screen without a
  // registered controller, a registered controller without a screen layout, the layout's own
  // problems and every path its controller's Bind found missing or mistyped. Empty when
  // sound, and for a layout that is marked as no screen and has no controller. The screen is
  // built under an inactive holder, so nothing of it wakes, and destroyed again.
  static std::vector<std::string> Check(const std::string& layout);

 private:
  using Attacher = ScreenController* (*)(GameObject& root);

  template <class T>
  static ScreenController* Attach(GameObject& root) {
    return root.AddComponent<T>();
  }
  static void Add(const std::string& layout, const std::string& typeName, Attacher attach);
  static ScreenController* Build(const std::string& layout, Transform* parent, Attacher attach,
                                 std::vector<std::string>* problems);
};
