/*
 * Gives scripts commands to tap, drag and inspect the interface. Register ties the command names
 * to handlers, which return a ScriptStep carrying an error, an output text or the number of frames
 * the action needs. Taps and drags are queued as pointer events for coming frames, so they go
 * through the input system instead of calling widgets directly. Widgets are found by path through
 * FindByPaths, and ScreenCenter turns one into a screen point.
 */
#include "platform/ui/UiCommands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Screen.h"
#include "platform/sys/Log.h"
#include "platform/sys/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ISuspendable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr int kDragMoveFrames = 10;
// Turns a drag's hold from seconds into frames, counting 60 frames to the second whatever the real
// rate.
constexpr double kFrameSeconds = 1.0 / 60.0;

ScriptStep Fail(const std::string& message) {
  ScriptStep s;
  s.error = message;
  return s;
}

// All four borders count as inside, so a point at exactly the screen's width or height is
// accepted.
bool InsideScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) && p.y <= static_cast<float>(Screen::height());
}

std::string PointText(Vec2 p) {
  std::string out = "(";
  out += TextFormat::Float(p.x);
  out += ", ";
  out += TextFormat::Float(p.y);
  out += ")";
  return out;
}

ScriptStep Click(const std::vector<std::string>& args) {
  const std::string& path = args[0];
  GameObject* go = UiCommands::FindByPath(path);
  if (go == nullptr) return Fail("click: no widget '" + path + "'");
  if (!go->activeInHierarchy()) return Fail("click: widget '" + path + "' is inactive");
  // The centre is read from the rectangles just below, so pending layout changes have to be
  // applied first.
  UiSystem::UpdateLayoutNow();
  Vec2 p;
  if (!UiCommands::ScreenCenter(go, p)) return Fail("click: widget '" + path + "' is not on a canvas");
  if (!InsideScreen(p)) return Fail("click: widget '" + path + "' is off the screen at " + PointText(p));
  // Say so when something else takes the tap (a covering popup, a suspended layer).
  if (const auto hit = UiRaycaster::Raycast(p); !hit || !hit->gameObject->transform()->IsChildOf(go->transform())) {
    // Only a note: the tap is still sent, and whatever lies on top receives it, as it would from a
    // real finger. A hit on a descendant of the widget counts as the widget itself.
    Log::Info("click " + path + ": the tap at " + PointText(p) + " lands on " +
              (hit ? "'" + hit->gameObject->transform()->Path() + "'" : std::string("nothing")));
  }
  // Press and release fall on separate frames, so the step lasts two.
  Input::QueueAfterFrames(0, {PointerEvent::Type::Down, p});
  Input::QueueAfterFrames(1, {PointerEvent::Type::Up, p});
  ScriptStep s;
  s.frames = 2;
  return s;
}

// The drag's five numbers, or why they are not (the screen's size is known before a frame).
std::string ReadDrag(const std::vector<std::string>& args, double (&v)[5]) {
  // The returned text is the error; an empty one means that all five numbers are filled in and
  // usable.
  if (args.size() != 5) return "drag wants X1 Y1 X2 Y2 HOLD";
  for (int i = 0; i < 5; ++i)
    if (!TextFormat::ParseDouble(args[static_cast<size_t>(i)], v[i]) || !std::isfinite(v[i]))
      return "drag: '" + args[static_cast<size_t>(i)] + "' is not a number";
  // Besides ruling out negative holds, the limit bounds the frame count computed in Drag: 3600
  // seconds are 216000 frames.
  if (v[4] < 0 || v[4] > 3600) return "drag: the hold must be 0 to 3600 seconds";
  if (!InsideScreen({static_cast<float>(v[0]), static_cast<float>(v[1])}) ||
      !InsideScreen({static_cast<float>(v[2]), static_cast<float>(v[3])}))
    return "drag: points must lie on the " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
           " screen";
  return {};
}

ScriptStep Drag(const std::vector<std::string>& args) {
  double v[5];
  // The result is not looked at, so this relies on the checker given to Register having accepted
  // the same arguments.
  ReadDrag(args, v);
  const Vec2 from{static_cast<float>(v[0]), static_cast<float>(v[1])};
  const Vec2 to{static_cast<float>(v[2]), static_cast<float>(v[3])};
  Input::QueueAfterFrames(0, {PointerEvent::Type::Down, from});
  // Starts at 1 because frame 0 holds the press, and ends exactly on the target in the last move
  // frame.
  for (int i = 1; i <= kDragMoveFrames; ++i)
    Input::QueueAfterFrames(i, {PointerEvent::Type::Move, Vec2::Lerp(from, to, static_cast<float>(i) / kDragMoveFrames)});
  const int holdFrames = static_cast<int>(std::llround(v[4] / kFrameSeconds));
  // The release comes at least one frame after the last move. A hold of 0.5 s is 30 frames, so the
  // release is at frame 40 and the step lasts 41; a hold of 0 releases at frame 11.
  const int upFrame = kDragMoveFrames + std::max(1, holdFrames);
  Input::QueueAfterFrames(upFrame, {PointerEvent::Type::Up, to});
  ScriptStep s;
  s.frames = upFrame + 1;
  return s;
}

ScriptStep Print(const std::vector<std::string>& args) {
  GameObject* go = UiCommands::FindByPath(args[0]);
  if (go == nullptr) return Fail("print: no widget '" + args[0] + "'");
  ScriptStep s;
  s.output = UiCommands::Describe(go, args[0]);
  return s;
}

ScriptStep Dump(const std::vector<std::string>&) {
  ScriptStep s;
  s.output = UiCommands::DumpScreens();
  return s;
}
}  // namespace

void UiCommands::Register() {
  ScriptCommands::Register("click", Click, ScriptCommands::Takes(1, "click wants a widget path"));
  ScriptCommands::Register("drag", Drag, [](const std::vector<std::string>& args) {
    // The numbers are thrown away; only the message matters to the check.
    double v[5];
    return ReadDrag(args, v);
  });
  ScriptCommands::Register("print", Print, ScriptCommands::Takes(1, "print wants a widget path"));
  ScriptCommands::Register("dump", Dump, ScriptCommands::Takes(0, "dump takes no arguments"));
}

// The result has one entry for each path asked for, found or not, so front always exists here.
GameObject* UiCommands::FindByPath(const std::string& path) { return FindByPaths({path}).front(); }

// Resolves many paths in one pass over the objects. Paths are grouped by their first part; an
// object with that name then looks up the rest below itself. Results keep the order of the
// request, repeated paths included, with null where nothing matched.
std::vector<GameObject*> UiCommands::FindByPaths(const std::vector<std::string>& paths) {
  struct Wanted {
    std::string rest;
    GameObject* active = nullptr;
    GameObject* inactive = nullptr;
  };
  std::vector<Wanted> wanted(paths.size());
  std::unordered_map<std::string, std::vector<size_t>> byFirst;  // first part -> paths
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    // An empty path or one with a slash at either end has no usable first or last part; it is
    // never looked up and stays null.
    if (path.empty() || path.front() == '/' || path.back() == '/') continue;
    const size_t slash = path.find('/');
    // For Popup/Close the first part is Popup and the rest is Close. Without a slash the rest
    // stays empty and the named object itself is the match.
    if (slash != std::string::npos) wanted[i].rest = path.substr(slash + 1);
    byFirst[path.substr(0, slash)].push_back(i);
  }
  // Most objects' names differ from every first part in length alone: no hash for them.
  std::vector<bool> lengths;
  for (const auto& [first, indices] : byFirst) {
    if (lengths.size() <= first.size()) lengths.resize(first.size() + 1, false);
    // For the first parts HUD and Popup, entries 3 and 5 are set and the vector has 6 entries.
    // Longer names fail the size test before they are used as an index.
    lengths[first.size()] = true;
  }
  if (!byFirst.empty()) {
    GameObject::ForEachFindable([&](GameObject* go) {
      if (go->name.size() >= lengths.size() || !lengths[go->name.size()]) return;
      const auto named = byFirst.find(go->name);
      if (named == byFirst.end() || go->isPendingDestroy()) return;
      for (const size_t i : named->second) {
        Wanted& w = wanted[i];
        // The first active match is final, while an inactive one is only kept as a fallback and
        // the search goes on. A hidden duplicate therefore never shadows a visible widget.
        if (w.active != nullptr) continue;
        Transform* t = w.rest.empty() ? go->transform() : go->transform()->Find(w.rest);
        if (t == nullptr) continue;
        if (t->gameObject()->activeInHierarchy()) w.active = t->gameObject();
        else if (w.inactive == nullptr) w.inactive = t->gameObject();
      }
    });
  }
  std::vector<GameObject*> found;
  found.reserve(wanted.size());
  for (const Wanted& w : wanted) found.push_back(w.active != nullptr ? w.active : w.inactive);
  return found;
}

// The widget must not be null. On failure out is left untouched, so callers have to test the
// result before using it.
bool UiCommands::ScreenCenter(const GameObject* widget, Vec2& out) {
  const Canvas* canvas = widget->GetComponentInParent<Canvas>(true);
  if (canvas == nullptr) return false;
  const auto* rt = dynamic_cast<const RectTransform*>(widget->transform());
  // A plain transform has no rectangle, so its position stands in for the centre.
  const Vec2 world = rt != nullptr ? rt->WorldCenter() : widget->transform()->position();
  out = canvas->WorldToScreen(world);
  return true;
}

std::string UiCommands::Describe(const GameObject* go, const std::string& path) {
  // The ordered variant keeps the keys in the order they are added here, so the printed line has a
  // stable layout.
  nlohmann::ordered_json j;
  j["path"] = path;
  const Text* text = go->GetComponent<Text>();
  // A widget without a text of its own, such as a button, is described by the label found below
  // it.
  if (text == nullptr) text = go->GetComponentInChildren<Text>(true);
  j["text"] = text != nullptr ? nlohmann::json(text->text()) : nlohmann::json(nullptr);
  j["active"] = go->activeInHierarchy();
  bool receives = false;
  // One enabled graphic that catches the pointer is enough; without one the widget cannot be hit
  // itself, whatever its groups allow.
  for (const Graphic* g : go->GetComponents<Graphic>()) receives = receives || (g->enabled() && g->raycastTarget);
  j["interactable"] = go->activeInHierarchy() && receives && CanvasGroup::EffectiveInteractable(go->transform()) &&
                      CanvasGroup::EffectiveBlocksRaycasts(go->transform());
  bool suspended = false;
  // Any component may implement the interface, so each is tested by cast, and one suspended
  // component marks the whole object.
  for (const auto& c : go->components())
    if (const auto* s = dynamic_cast<const ISuspendable*>(c.get())) suspended = suspended || s->IsSuspended();
  j["suspended"] = suspended;
  const Image* image = go->GetComponent<Image>();
  j["sprite"] = image != nullptr && image->sprite() ? nlohmann::json(image->sprite()->name()) : nlohmann::json(nullptr);
  if (image != nullptr) {
    // The float's shortest text, so 0.7 reads 0.7 and not 0.699999988.
    double fill = 0;
    TextFormat::ParseDouble(TextFormat::Float(image->fillAmount()), fill);
    j["fill"] = fill;
  } else {
    // Null tells a widget without an image from one whose fill is 0.
    j["fill"] = nullptr;
  }
  return j.dump();
}

std::string UiCommands::DumpScreens() {
  std::vector<const Canvas*> roots;
  for (const Canvas* c : Canvas::LiveCanvases())
    if (c->isActiveAndEnabled() && c->isRootCanvas() && !c->gameObject()->IsHidden()) roots.push_back(c);
  // Sorts by layer, then by order within the layer, then by registration, so canvases with equal
  // settings still print in a repeatable order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingLayerValue() != b->SortingLayerValue()) return a->SortingLayerValue() < b->SortingLayerValue();
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->registrationSequence() < b->registrationSequence();
  });
  std::string out;
  for (const Canvas* c : roots) {
    for (const Transform* child : c->transform()->children()) {
      // The root canvas is known to be active, so the child's own flag is enough to tell whether
      // it shows.
      if (!child->gameObject()->activeSelf() || child->gameObject()->isPendingDestroy()) continue;
      // The break goes between entries only, so there is no trailing newline, and no screens give
      // an empty text.
      if (!out.empty()) out += "\n";
      out += child->Path();
    }
  }
  return out;
}
