#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/AnimatorSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"

void UiSystem::Install() {
  Engine::AddSystem(FramePhase::PointerInput, "ui.events", [] {
    if (Input::FrameEvents().empty() && !EventSystem::HasGesture()) return;
    UpdateLayoutNow();
    EventSystem::ProcessFrame();
  });
  Engine::AddSystem(FramePhase::Animation, "ui.animators", [] { AnimatorSystem::Update(); });
  Engine::AddSystem(FramePhase::PreRender, "ui.layout", [] { UpdateLayoutNow(); });
}

void UiSystem::UpdateLayoutNow() {
  Canvas::FitAll();
  UiLayout::Update();
  // A fitter or group may have resized what a canvas holds; the canvases themselves only
  // depend on the screen, so one pass is enough.
}
