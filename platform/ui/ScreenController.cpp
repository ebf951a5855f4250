#include "platform/ui/ScreenController.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerCallbacks.h"
#include "platform/ui/ScreenBinder.h"

void ScreenController::OnOpen() { gameObject()->SetActive(true); }

void ScreenController::OnClose() { gameObject()->SetActive(false); }

void ScreenController::ConnectButton(GameObject& button, std::function<void()> action) {
  auto* callbacks = button.GetComponent<PointerCallbacks>();
  if (callbacks == nullptr) callbacks = button.AddComponent<PointerCallbacks>();
  callbacks->onPointerClick = [action = std::move(action)](const PointerInfo&) { action(); };
}

void ScreenController::BindLayout(const std::string& layoutName) {
  layoutName_ = layoutName;
  ScreenBinder binder(*this);
  Bind(binder);
  bindErrors_ = binder.errors();
  bound_ = bindErrors_.empty();
}

void ScreenController::MarkUnbound(const std::string& layoutName) {
  layoutName_ = layoutName;
  bound_ = false;
  bindErrors_ = {"Layout '" + layoutName + "': not built"};
}
