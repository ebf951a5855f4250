#pragma once
// Small builders for interface tests: a screen-overlay canvas at one canvas unit per pixel,
// rectangles inside it, and a component that writes down the pointer events it gets.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

// Every recorder of a test appends "<name>:<event>" here.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class PressRecorder : public Component,
                      public IPointerDownReceiver,
                      public IPointerUpReceiver,
                      public IPointerClickReceiver {
 public:
  void OnPointerDown(const PointerInfo&) override { Events().push_back(name() + ":down"); }
  void OnPointerUp(const PointerInfo&) override { Events().push_back(name() + ":up"); }
  void OnPointerClick(const PointerInfo&) override { Events().push_back(name() + ":click"); }
};

class DragRecorder : public Component, public IBeginDragReceiver, public IDragReceiver, public IEndDragReceiver {
 public:
  void OnBeginDrag(const PointerInfo&) override { Events().push_back(name() + ":begin"); }
  void OnDrag(const PointerInfo&) override { Events().push_back(name() + ":drag"); }
  void OnEndDrag(const PointerInfo&) override { Events().push_back(name() + ":end"); }
};

// A root canvas in screen-overlay mode without a scaler: canvas units are pixels, and the
// canvas's origin is the screen centre (y up).
inline Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->renderMode = CanvasRenderMode::ScreenOverlay;
  c->sortingOrder = order;
  c->Fit();
  return c;
}

inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// A rectangle that catches the pointer.
inline RectTransform* MakeTarget(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  RectTransform* rt = MakeRect(name, parent, pos, size);
  rt->gameObject()->AddComponent<Image>();
  return rt;
}

// Screen point of a canvas position (overlay canvas at 1280 x 720, no scaler).
inline Vec2 ScreenOf(Vec2 canvasPos) { return {640 + canvasPos.x, 360 - canvasPos.y}; }

inline void Queue(PointerEvent::Type type, Vec2 screen, int framesAhead = 0) {
  Input::QueueAfterFrames(framesAhead, PointerEvent{type, screen});
}

}  // namespace uitest
