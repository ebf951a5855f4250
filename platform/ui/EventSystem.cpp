/*
 * Turns pointer events into receiver calls for one gesture, kept in a single static object. A
 * press picks the receivers by raycast, moves go to the drag receiver chosen then, and a release
 * sends the closing calls and resets the state. Receivers get a reference to the shared
 * PointerInfo, so its fields are updated before each call.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"
#include "platform/ui/IInitializeDragReceiver.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"
#include "platform/ui/UiRaycaster.h"

namespace {
struct Gesture {
  PointerInfo info;
  bool pressed = false;
  Ref<GameObject> clickReceiver;  // the click receiver above the pressed element
  Ref<Canvas> canvas;             // the canvas of the pressed element (for the threshold)
};

Gesture& G() {
  static Gesture g;
  return g;
}

// The receiver-bearing object under the pointer, when the element there may receive events.
GameObject* Receivable(const std::optional<UiHit>& hit) {
  return hit && hit->interactable ? hit->gameObject : nullptr;
}

// Ends the gesture in a fixed order: up, click, end of drag, reset. The reset comes last because
// the calls before it still read the gesture.
void Release(Vec2 position, bool allowClick) {
  Gesture& g = G();
  PointerInfo& info = g.info;
  // Must be taken before the position is overwritten.
  info.delta = position - info.position;
  info.position = position;
  const std::optional<UiHit> hit = UiRaycaster::Raycast(position);
  info.hit = hit ? hit->gameObject : nullptr;
  GameObject* press = info.pointerPress.Get();
  if (press != nullptr) EventSystem::Send<IPointerUpReceiver>(press, [&](IPointerUpReceiver& r) { r.OnPointerUp(info); });
  GameObject* clickUnder = EventSystem::ReceiverAbove<IPointerClickReceiver>(Receivable(hit));
  // Press and release must resolve to the same click receiver, not the same element: pressing a
  // button's label and releasing on its icon still clicks if both lie below the button.
  if (allowClick && press != nullptr && info.eligibleForClick && clickUnder != nullptr &&
      clickUnder == g.clickReceiver.Get()) {
    EventSystem::Send<IPointerClickReceiver>(clickUnder, [&](IPointerClickReceiver& r) { r.OnPointerClick(info); });
  }
  if (GameObject* drag = info.pointerDrag.Get(); drag != nullptr && info.dragging)
    EventSystem::Send<IEndDragReceiver>(drag, [&](IEndDragReceiver& r) { r.OnEndDrag(info); });
  g = Gesture{};
}
}  // namespace

// Drops the gesture silently: no up or end-of-drag call goes out.
void EventSystem::Reset() { G() = Gesture{}; }

bool EventSystem::HasGesture() { return G().pressed; }

const PointerInfo& EventSystem::current() { return G().info; }

float EventSystem::DragThresholdPixels() {
  const Canvas* c = G().canvas.Get();
  // Without a canvas the screen height stands in for the scale: 720 pixels give 0.667, so the
  // threshold is about 6.7 pixels.
  const float scale = c != nullptr ? c->rootCanvas()->scaleFactor() : static_cast<float>(Screen::height()) / 1080.0f;
  return kDragThresholdAtReference * scale;
}

GameObject* EventSystem::ObjectUnder(Vec2 screen) {
  const std::optional<UiHit> hit = UiRaycaster::Raycast(screen);
  return hit ? hit->gameObject : nullptr;
}

void EventSystem::ProcessFrame() {
  for (const PointerEvent& e : Input::FrameEvents()) Process(e);
}

void EventSystem::Process(const PointerEvent& e) {
  Gesture& g = G();
  switch (e.type) {
    case PointerEvent::Type::Down: {
      // Passing the last known position makes the delta zero; the old receivers still get their up
      // and end-of-drag calls, but no click.
      if (g.pressed) Release(g.info.position, false);  // a lost release: end the old gesture quietly
      g.pressed = true;
      PointerInfo& info = g.info;
      info.position = info.pressPosition = e.position;
      info.delta = {};
      const std::optional<UiHit> hit = UiRaycaster::Raycast(e.position);
      info.hit = hit ? hit->gameObject : nullptr;
      GameObject* target = Receivable(hit);
      // The gesture stays pressed with no receivers, so its moves and release reach nobody, even
      // if the pointer slides onto a button.
      if (target == nullptr) return;
      g.canvas = hit->canvas;
      GameObject* down = ReceiverAbove<IPointerDownReceiver>(target);
      GameObject* click = ReceiverAbove<IPointerClickReceiver>(target);
      GameObject* drag = ReceiverAbove<IDragReceiver>(target);
      // The click receiver stands in when nothing takes the down event, since Release gives no
      // click while pointerPress is null.
      info.pointerPress = down != nullptr ? down : click;
      info.pointerDrag = drag;
      info.eligibleForClick = true;
      g.clickReceiver = click;
      if (drag != nullptr) Send<IInitializeDragReceiver>(drag, [&](IInitializeDragReceiver& r) { r.OnInitializeDrag(info); });
      if (down != nullptr) Send<IPointerDownReceiver>(down, [&](IPointerDownReceiver& r) { r.OnPointerDown(info); });
      return;
    }
    case PointerEvent::Type::Move: {
      if (!g.pressed) return;
      PointerInfo& info = g.info;
      info.delta = e.position - info.position;
      info.position = e.position;
      GameObject* drag = info.pointerDrag.Get();
      if (drag == nullptr) return;
      // Measured from the press point, not the last move, so small steps add up: with a threshold
      // of 10, a press at x 100 moving to 104, 108 and 111 starts the drag at 111.
      if (!info.dragging && (e.position - info.pressPosition).Magnitude() >= DragThresholdPixels()) {
        info.dragging = true;
        Send<IBeginDragReceiver>(drag, [&](IBeginDragReceiver& r) { r.OnBeginDrag(info); });
        GameObject* press = info.pointerPress.Get();
        // An object that takes both press and drag keeps its press and gets OnPointerUp at the
        // release instead.
        if (press != nullptr && press != drag) {
          Send<IPointerUpReceiver>(press, [&](IPointerUpReceiver& r) { r.OnPointerUp(info); });
          info.pointerPress = nullptr;
          info.eligibleForClick = false;
        }
      }
      // Read again because the callbacks above may have changed the gesture. The move that crosses
      // the threshold sends OnBeginDrag and then its first OnDrag.
      drag = info.pointerDrag.Get();
      if (info.dragging && drag != nullptr) Send<IDragReceiver>(drag, [&](IDragReceiver& r) { r.OnDrag(info); });
      return;
    }
    case PointerEvent::Type::Up:
      if (!g.pressed) return;
      Release(e.position, true);
      return;
  }
}
