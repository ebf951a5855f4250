/*
 * Looks up widgets below the screen's root and passes button actions to the screen's own
 * ConnectButton. Fail both logs a message and stores it in errors_, so binding carries on after a
 * missing path.
 */
#include "platform/ui/ScreenBinder.h"

#include <utility>

#include "platform/sys/Log.h"

GameObject* ScreenBinder::Find(const std::string& path) {
  Transform* t = screen_.transform()->Find(path);
  if (t == nullptr) {
    Fail(Where() + "no widget '" + path + "'");
    return nullptr;
  }
  return t->gameObject();
}

void ScreenBinder::Connect(GameObject& button, std::function<void()> action) {
  screen_.ConnectButton(button, std::move(action));
}

void ScreenBinder::Fail(const std::string& message) {
  Log::Error(message);
  errors_.push_back(message);
}

std::string ScreenBinder::Where() const { return "Layout '" + screen_.layoutName() + "': "; }
