#pragma once
// What a screen's Bind step is given: it binds members to the layout's widgets by path and
// methods to its buttons, and writes down every path the layout lacks, so a screen learns of
// all of them at once. Each is also logged as an error naming the layout and the widget.
//
//   bind.Widget("Top/TxtGold", TxtGold);          // Ref<Text>: any component, by its type
//   bind.Widget("Window", Window);                // Ref<GameObject>: the object itself
//   bind.Widget("", Anim);                        // "" is the layout's root
//   bind.Button("BtnClose", &ShopUIController::OnBtnClose);
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/ui/ScreenController.h"

class ScreenBinder {
 public:
  explicit ScreenBinder(ScreenController& screen) : screen_(screen) {}

  // The widget at `path` below the layout's root: the object for Ref<GameObject>, else its
  // component of that type (Text, Image, RectTransform, ScrollRect, Animator, ...). A missing
  // one leaves the member empty.
  template <class T>
  void Widget(const std::string& path, Ref<T>& member) {
    member = nullptr;
    GameObject* go = Find(path);
    if (go == nullptr) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      member = go;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "bind objects or components");
      T* component = go->GetComponent<T>();
      if (component == nullptr) Fail(Where() + "widget '" + path + "' has no " + TypeName<T>());
      member = component;
    }
  }

  // A tap on the button at `path` calls the screen's `method` (while the screen lives).
  template <class S>
  void Button(const std::string& path, void (S::*method)()) {
    static_assert(std::is_base_of_v<ScreenController, S>, "buttons call methods of the screen");
    GameObject* go = Find(path);
    if (go == nullptr) return;
    S* screen = dynamic_cast<S*>(&screen_);
    if (screen == nullptr) {
      Fail(Where() + "button '" + path + "' is bound to a method of " + TypeName<S>() + ", not of this screen");
      return;
    }
    const Ref<S> self(screen);
    Connect(*go, [self, method] {
      if (S* s = self.Get()) (s->*method)();
    });
  }

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  GameObject* Find(const std::string& path);
  void Connect(GameObject& button, std::function<void()> action);
  void Fail(const std::string& message);
  std::string Where() const;

  ScreenController& screen_;
  std::vector<std::string> errors_;
};
