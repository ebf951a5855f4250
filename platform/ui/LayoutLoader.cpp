/*
 * Turns layout XML into a tree of game objects with their components. Load and LoadText lead to
 * Build, which parses the text and gives the root element to a Builder. BuildDocument reads clips
 * and controllers before the widgets that may use them; Widget then picks a method by tag, which
 * makes the object, sets its geometry, adds components and recurses into the children. An include
 * runs a further Builder sharing the error list and the include stack. Most bad input is recorded
 * while building goes on, so a caller can receive a tree and errors together.
 */
#include "platform/ui/LayoutLoader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/io/Assets.h"
#include "platform/io/Xml.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Log.h"
#include "platform/ui/AnimationLibrary.h"
#include "platform/ui/AnimationXml.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ButtonLook.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/DragRegion.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutInfo.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/UiValues.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/XmlSource.h"

namespace {

// The include stack already holds the outermost layout, so 8 entries mean that layout plus at most
// 7 nested includes.
constexpr int kMaxIncludeDepth = 8;
// Deeper trees are refused (each level is a recursion of the builder).
constexpr int kMaxDepth = 64;

// Attributes CheckKnown accepts on any widget it is called for. A new shared attribute has to be
// added here as well as read somewhere, or layouts using it report an error. Includes keep a
// shorter list of their own.
const std::vector<std::string> kCommon = {
    "name",     "active",     "anchor",      "anchorMin",     "anchorMax",     "pivot",        "pos",
    "size",     "inset",      "scale",       "rotation",      "alpha",         "interactable", "blocksRaycasts",
    "ignoreParentGroups", "clip", "prefWidth", "prefHeight",  "minWidth",      "minHeight",    "flexWidth",
    "flexHeight", "ignoreLayout", "fitWidth", "fitHeight",    "layout",        "padding",      "spacing",
    "childAlign", "controlWidth", "controlHeight", "expandWidth", "expandHeight", "cell",      "startCorner",
    "startAxis", "columns",   "rows"};

// An axis whose min and max differ is stretched with the parent; equal values pin it to one point.
// "top-stretch" goes from (0, 1) to (1, 1), so it follows the parent's width, and its pivot y of 1
// hangs it from the top edge.
struct AnchorPreset {
  const char* name;
  Vec2 min, max, pivot;
};
constexpr AnchorPreset kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},   {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},                {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},               {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},                 {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},                {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},              {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},           {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},  {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

struct AlignName {
  const char* name;
  TextAlign align;
};
// The short names are aliases: "left" means the middle of the left side and "top" the centre of
// the upper side. Matching is exact, including case.
constexpr AlignName kAligns[] = {
    {"upper-left", TextAlign::UpperLeft},     {"upper-center", TextAlign::UpperCenter},
    {"upper-right", TextAlign::UpperRight},   {"middle-left", TextAlign::MiddleLeft},
    {"center", TextAlign::MiddleCenter},      {"middle-center", TextAlign::MiddleCenter},
    {"middle-right", TextAlign::MiddleRight}, {"lower-left", TextAlign::LowerLeft},
    {"lower-center", TextAlign::LowerCenter}, {"lower-right", TextAlign::LowerRight},
    {"left", TextAlign::MiddleLeft},          {"right", TextAlign::MiddleRight},
    {"top", TextAlign::UpperCenter},          {"bottom", TextAlign::LowerCenter},
};

std::string Unescape(const std::string& s) {
  // "\n" in an attribute is a line break (attributes cannot hold one readably).
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The bound check comes before looking at the next character, so a backslash at the very end
    // is copied. Backslashes before other letters are copied too.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Builds one document. Clips and controllers belong to this instance, while the source, error list
// and include stack are references owned by the caller and have to outlive it.
class Builder {
 public:
  Builder(std::string layoutName, const XmlSource& src, std::vector<std::string>& errors,
          std::vector<std::string>& includeStack)
      : layout_(std::move(layoutName)), src_(src), errors_(errors), includes_(includeStack) {}

  // Returns null when the root element has the wrong name or no widget could be built. Other
  // problems are added to the error list and leave the result usable, so callers need to check
  // both.
  GameObject* BuildDocument(const pugi::xml_node& root, Transform* parent) {
    if (std::strcmp(root.name(), "layout") != 0) {
      Error(root, nullptr, "the root element must be <layout>");
      return nullptr;
    }
    for (pugi::xml_attribute a : root.attributes()) {
      // `screen="false"` marks a layout that is no screen of its own (Screens reads it).
      if (std::strcmp(a.name(), "screen") == 0) {
        // Flag yields an optional, so this catches unreadable text; a readable "false" passes.
        if (!UiValues::Flag(a.value())) Error(root, nullptr, "screen must be true or false");
      } else if (std::strcmp(a.name(), "name") != 0) {
        Error(root, nullptr, std::string("<layout> has no attribute '") + a.name() + "'");
      }
    }
    // Clips come first because parsing a controller is given the clip lookup. A repeated name
    // replaces the earlier entry, and one without a name is reported and not stored.
    for (pugi::xml_node n : root.children("clip")) {
      auto clip = AnimationXml::ParseClip(n, src_, errors_);
      if (clip->name.empty()) Error(n, nullptr, "a clip needs a name");
      else clips_[clip->name] = clip;
    }
    // Controllers are stored one by one in document order, so a lookup made while one is parsed
    // finds those above it in the same layout, or else the library's.
    for (pugi::xml_node n : root.children("controller")) {
      auto ctrl = AnimationXml::ParseController(n, src_, ClipLookup(), ControllerLookup(), errors_);
      if (ctrl->name.empty()) Error(n, nullptr, "a controller needs a name");
      else controllers_[ctrl->name] = ctrl;
    }
    GameObject* built = nullptr;
    for (pugi::xml_node n : root.children()) {
      if (n.type() != pugi::node_element) continue;
      const std::string tag = n.name();
      if (tag == "clip" || tag == "controller") continue;
      // A first element that failed leaves built null, so the next element is tried as the root
      // instead of being reported as a second one.
      if (built != nullptr) {
        Error(n, nullptr, "a layout has one root widget; <" + tag + "> is left out");
        continue;
      }
      built = Widget(n, parent);
    }
    if (built == nullptr) {
      Error(root, nullptr, "the layout has no widget");
      return nullptr;
    }
    // Marks where this layout starts. An included root gets its own mark, so LayoutNameOf names
    // the included layout for widgets inside it.
    built->AddComponent<LayoutInfo>()->layoutName = layout_;
    return built;
  }

 private:
  // The document's own clips hide library clips of the same name. The returned function holds this
  // builder's pointer, so it must not be kept longer than the builder.
  AnimationXml::ClipLookup ClipLookup() {
    return [this](const std::string& name) -> std::shared_ptr<const AnimationClip> {
      if (auto it = clips_.find(name); it != clips_.end()) return it->second;
      return AnimationLibrary::Clip(name);
    };
  }
  AnimationXml::ControllerLookup ControllerLookup() {
    return [this](const std::string& name) -> std::shared_ptr<const AnimatorController> {
      if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
      return AnimationLibrary::Controller(name);
    };
  }

  // Records without logging; Build logs the whole list once the tree is finished. Errors of
  // included layouts land in the same list, each with the position from its own source.
  void Error(const pugi::xml_node& n, const GameObject* go, const std::string& message) {
    std::string line = src_.Where(n) + ": ";
    if (go != nullptr) line += "widget '" + go->transform()->Path() + "': ";
    errors_.push_back(line + message);
  }
  // Logs at once and leaves the error list alone, so a missing picture or a repeated name does not
  // make the layout count as faulty for a caller that checks the errors.
  void Warn(const pugi::xml_node& n, const GameObject* go, const std::string& message) {
    std::string line = src_.Where(n) + ": ";
    if (go != nullptr) line += "widget '" + go->transform()->Path() + "': ";
    Log::Warning(line + message);
  }

  // Tests whether the attribute exists, not whether it has text: an attribute written with an
  // empty value counts as present. Str gives an empty string for an absent one.
  static bool Has(const pugi::xml_node& n, const char* attr) { return !n.attribute(attr).empty(); }
  static std::string Str(const pugi::xml_node& n, const char* attr) { return n.attribute(attr).value(); }

  // This and the readers below return nothing both for an absent and for a malformed value, and
  // report just the second. Callers can therefore set a default first and overwrite it when a
  // value comes back.
  std::optional<float> Float(const pugi::xml_node& n, const char* attr, const GameObject* go) {
    if (!Has(n, attr)) return std::nullopt;
    auto v = UiValues::Float(Str(n, attr));
    if (!v) Error(n, go, "bad number '" + Str(n, attr) + "' for " + attr);
    return v;
  }
  std::optional<Vec2> Pair(const pugi::xml_node& n, const char* attr, const GameObject* go) {
    if (!Has(n, attr)) return std::nullopt;
    auto v = UiValues::Pair(Str(n, attr));
    if (!v) Error(n, go, "bad pair '" + Str(n, attr) + "' for " + attr + " (want \"x y\")");
    return v;
  }
  // The result has two layers: whether a flag was given and what it says. Testing the optional
  // alone would take "false" for a yes, hence the "v && *v" at the call sites that act on true.
  std::optional<bool> Flag(const pugi::xml_node& n, const char* attr, const GameObject* go) {
    if (!Has(n, attr)) return std::nullopt;
    auto v = UiValues::Flag(Str(n, attr));
    if (!v) Error(n, go, "bad flag '" + Str(n, attr) + "' for " + attr + " (want true or false)");
    return v;
  }
  std::optional<Color> ColorAttr(const pugi::xml_node& n, const char* attr, const GameObject* go) {
    if (!Has(n, attr)) return std::nullopt;
    auto v = UiValues::ColorValue(Str(n, attr));
    if (!v) Error(n, go, "bad colour '" + Str(n, attr) + "' for " + attr);
    return v;
  }
  // Matches exact names from a table and collects them on the way, so that a failed search can
  // list the allowed values in its message. The table size is deduced from the array.
  template <class E, size_t N>
  std::optional<E> Choice(const pugi::xml_node& n, const char* attr, const GameObject* go,
                          const std::pair<const char*, E> (&options)[N]) {
    if (!Has(n, attr)) return std::nullopt;
    const std::string v = Str(n, attr);
    std::string allowed;
    for (const auto& [name, value] : options) {
      if (v == name) return value;
      allowed += allowed.empty() ? name : std::string(", ") + name;
    }
    Error(n, go, "bad value '" + v + "' for " + attr + " (one of " + allowed + ")");
    return std::nullopt;
  }
  std::optional<TextAlign> Align(const pugi::xml_node& n, const char* attr, const GameObject* go) {
    if (!Has(n, attr)) return std::nullopt;
    const std::string v = Str(n, attr);
    for (const auto& a : kAligns)
      if (v == a.name) return a.align;
    Error(n, go, "bad alignment '" + v + "' for " + attr);
    return std::nullopt;
  }

  // Null means no attribute, no such asset or a failed load. The last two warn, and the widget is
  // still built without the picture.
  std::shared_ptr<Sprite> SpriteAttr(const pugi::xml_node& n, const char* attr, const GameObject* go) {
    if (!Has(n, attr)) return nullptr;
    const std::string path = Str(n, attr);
    if (!Assets::Exists(path)) {
      Warn(n, go, "no sprite '" + path + "'");
      return nullptr;
    }
    auto s = Sprite::LoadAsset(path);
    if (!s) Warn(n, go, "sprite '" + path + "' did not load");
    return s;
  }

  // Reports unknown attributes so that misspelt ones are noticed, but removes nothing and does not
  // stop the widget. The specific names passed in have to match what the calling method reads.
  void CheckKnown(const pugi::xml_node& n, const GameObject* go, std::initializer_list<const char*> specific) {
    for (pugi::xml_attribute a : n.attributes()) {
      const std::string name = a.name();
      bool ok = std::find(kCommon.begin(), kCommon.end(), name) != kCommon.end();
      for (const char* s : specific) ok = ok || name == s;
      if (!ok) {
        std::string message = "<";
        message += n.name();
        message += "> has no attribute '";
        message += name;
        message += "'";
        Error(n, go, message);
      }
    }
  }

  GameObject* Make(const pugi::xml_node& n, Transform* parent, const char* fallbackName) {
    std::string name = Str(n, "name");
    if (name.empty()) name = fallbackName;
    // A slash separates the steps of a widget path such as "Top/TxtGold", so a name holding one
    // could not be looked up. It is reported and replaced: "a/b" becomes "a_b".
    if (name.find('/') != std::string::npos) {
      Error(n, nullptr, "widget name '" + name + "' may not hold '/'");
      std::replace(name.begin(), name.end(), '/', '_');
    }
    // Has to run before Create, or the search would find the new object itself. Fallback names
    // such as "Group" may repeat without a warning because nobody asked for them by name.
    if (parent != nullptr && parent->Find(name) != nullptr && Has(n, "name"))
      Warn(n, nullptr, "a second widget named '" + name + "' under '" + parent->Path() + "' (lookups find the first)");
    GameObject* go = GameObject::Create(name, parent);
    // Later steps cast the object's transform to RectTransform without checking, which relies on
    // this line.
    go->AddComponent<RectTransform>();
    return go;
  }

  // Sets the rectangle in the order its parts depend on each other: anchors and pivot, then size
  // and position, then insets that adjust both. Without anchor attributes the widget is pinned to
  // the parent's centre.
  void ApplyGeometry(const pugi::xml_node& n, GameObject* go, Vec2 defaultSize) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    Vec2 amin{0.5f, 0.5f}, amax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    if (Has(n, "anchor")) {
      const std::string a = Str(n, "anchor");
      bool found = false;
      for (const auto& p : kAnchors)
        if (a == p.name) amin = p.min, amax = p.max, pivot = p.pivot, found = true;
      if (!found) Error(n, go, "unknown anchor '" + a + "'");
    }
    // Explicit values come after the preset, so a layout can take a preset and change one part,
    // such as its pivot.
    if (auto v = Pair(n, "anchorMin", go)) amin = *v;
    if (auto v = Pair(n, "anchorMax", go)) amax = *v;
    if (auto v = Pair(n, "pivot", go)) pivot = *v;
    rt->SetAnchors(amin, amax);
    rt->SetPivot(pivot);
    const bool stretchX = amin.x != amax.x, stretchY = amin.y != amax.y;
    // On a stretched axis the size is the difference from the parent's span, so 0 fills it and the
    // default size is used for fixed axes alone. A given size sets both axes: "0 80" with
    // "top-stretch" is as wide as the parent and 80 high.
    Vec2 size{stretchX ? 0.0f : defaultSize.x, stretchY ? 0.0f : defaultSize.y};
    if (auto v = Pair(n, "size", go)) size = *v;
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(Pair(n, "pos", go).value_or(Vec2{}));
    if (Has(n, "inset")) {
      float in[4];
      if (!UiValues::Numbers(Str(n, "inset"), 4, in)) {
        Error(n, go, "bad inset '" + Str(n, "inset") + "' (want left top right bottom)");
      } else {
        // Stretched axes keep both edges away from the parent's; an axis anchored to one edge
        // moves away from that edge; a centred axis ignores its insets.
        Vec2 omin = rt->offsetMin(), omax = rt->offsetMax();
        // The list runs left, top, right, bottom while y points up, so the fourth number goes to
        // the lower offset and the right and top ones are negated. "10 20 30 40" stretched both
        // ways gives a lower corner of (10, 40) and an upper one of (-30, -20).
        if (stretchX) omin.x = in[0], omax.x = -in[2];
        if (stretchY) omin.y = in[3], omax.y = -in[1];
        rt->SetOffsetMin(omin);
        rt->SetOffsetMax(omax);
        // Read after the offsets are written, so a stretched axis keeps the position they gave it.
        // A fixed axis shifts on top of pos: anchored to the right edge, a right inset of 30 moves
        // it by -30.
        Vec2 pos = rt->anchoredPosition();
        if (!stretchX) pos.x += amin.x == 0 ? in[0] : amin.x == 1 ? -in[2] : 0.0f;
        if (!stretchY) pos.y += amin.y == 0 ? in[3] : amin.y == 1 ? -in[1] : 0.0f;
        rt->SetAnchoredPosition(pos);
      }
    }
    if (auto v = Pair(n, "scale", go)) rt->SetLocalScale(*v);
    if (auto v = Float(n, "rotation", go)) rt->SetLocalRotation(*v);
  }

  // Adds the optional components shared by the widgets, and just those an attribute asks for. Pass
  // false for withLayoutGroup when the caller has already added a layout group, as Group does, so
  // that the object does not get a second one.
  void ApplyGroupAndLayout(const pugi::xml_node& n, GameObject* go, bool withLayoutGroup = true) {
    // Mere presence creates the component, even when the value equals its default or cannot be
    // read; in the latter case the field keeps the component's own default.
    if (Has(n, "alpha") || Has(n, "interactable") || Has(n, "blocksRaycasts") || Has(n, "ignoreParentGroups")) {
      auto* g = go->AddComponent<CanvasGroup>();
      if (auto v = Float(n, "alpha", go)) g->alpha = std::clamp(*v, 0.0f, 1.0f);
      if (auto v = Flag(n, "interactable", go)) g->interactable = *v;
      if (auto v = Flag(n, "blocksRaycasts", go)) g->blocksRaycasts = *v;
      if (auto v = Flag(n, "ignoreParentGroups", go)) g->ignoreParentGroups = *v;
    }
    if (auto v = Flag(n, "clip", go); v && *v) go->AddComponent<RectMask2D>();
    if (Has(n, "prefWidth") || Has(n, "prefHeight") || Has(n, "minWidth") || Has(n, "minHeight") ||
        Has(n, "flexWidth") || Has(n, "flexHeight") || Has(n, "ignoreLayout")) {
      auto* le = go->AddComponent<LayoutElement>();
      if (auto v = Float(n, "prefWidth", go)) le->preferredWidth = *v;
      if (auto v = Float(n, "prefHeight", go)) le->preferredHeight = *v;
      if (auto v = Float(n, "minWidth", go)) le->minWidth = *v;
      if (auto v = Float(n, "minHeight", go)) le->minHeight = *v;
      if (auto v = Float(n, "flexWidth", go)) le->flexibleWidth = *v;
      if (auto v = Float(n, "flexHeight", go)) le->flexibleHeight = *v;
      if (auto v = Flag(n, "ignoreLayout", go)) le->ignoreLayout = *v;
    }
    static const std::pair<const char*, ContentSizeFitter::FitMode> kFits[] = {
        {"none", ContentSizeFitter::FitMode::Unconstrained},
        {"min", ContentSizeFitter::FitMode::MinSize},
        {"preferred", ContentSizeFitter::FitMode::PreferredSize}};
    // Naming one axis is enough to add the fitter, and the other axis then stays unconstrained. An
    // explicit "none" also adds it.
    const auto fitW = Choice(n, "fitWidth", go, kFits);
    const auto fitH = Choice(n, "fitHeight", go, kFits);
    if (fitW || fitH) {
      auto* f = go->AddComponent<ContentSizeFitter>();
      f->horizontalFit = fitW.value_or(ContentSizeFitter::FitMode::Unconstrained);
      f->verticalFit = fitH.value_or(ContentSizeFitter::FitMode::Unconstrained);
    }
    if (withLayoutGroup) ApplyLayoutGroup(n, go);
  }

  // Adds the layout group named by the layout attribute, or by forced when the tag itself decides.
  // Settings with no group to receive them are an error and not ignored, since they would
  // otherwise have no visible effect.
  void ApplyLayoutGroup(const pugi::xml_node& n, GameObject* go, const std::string& forced = {}) {
    const std::string kind = forced.empty() ? Str(n, "layout") : forced;
    const bool anyLayoutAttr = Has(n, "padding") || Has(n, "spacing") || Has(n, "childAlign") ||
                               Has(n, "controlWidth") || Has(n, "controlHeight") || Has(n, "expandWidth") ||
                               Has(n, "expandHeight") || Has(n, "cell") || Has(n, "startCorner") ||
                               Has(n, "startAxis") || Has(n, "columns") || Has(n, "rows");
    if (kind.empty()) {
      if (anyLayoutAttr) Error(n, go, "layout attributes without layout=\"horizontal|vertical|grid\"");
      return;
    }
    LayoutGroup* group = nullptr;
    if (kind == "horizontal" || kind == "vertical") {
      // Both kinds share their settings through the common base, so the casts give the conditional
      // one type. Spacing is a single number here and a pair in the grid branch.
      LinearLayoutGroup* g = kind == "horizontal" ? static_cast<LinearLayoutGroup*>(go->AddComponent<HorizontalLayoutGroup>())
                                                  : static_cast<LinearLayoutGroup*>(go->AddComponent<VerticalLayoutGroup>());
      if (auto v = Float(n, "spacing", go)) g->spacing = *v;
      if (auto v = Flag(n, "controlWidth", go)) g->controlChildWidth = *v;
      if (auto v = Flag(n, "controlHeight", go)) g->controlChildHeight = *v;
      if (auto v = Flag(n, "expandWidth", go)) g->childForceExpandWidth = *v;
      if (auto v = Flag(n, "expandHeight", go)) g->childForceExpandHeight = *v;
      for (const char* a : {"cell", "startCorner", "startAxis", "columns", "rows"})
        if (Has(n, a)) Error(n, go, std::string(a) + " is for grid layouts");
      group = g;
    } else if (kind == "grid") {
      auto* g = go->AddComponent<GridLayoutGroup>();
      if (auto v = Pair(n, "cell", go)) g->cellSize = *v;
      if (auto v = Pair(n, "spacing", go)) g->spacing = *v;
      static const std::pair<const char*, GridLayoutGroup::Corner> kCorners[] = {
          {"upper-left", GridLayoutGroup::Corner::UpperLeft},
          {"upper-right", GridLayoutGroup::Corner::UpperRight},
          {"lower-left", GridLayoutGroup::Corner::LowerLeft},
          {"lower-right", GridLayoutGroup::Corner::LowerRight}};
      static const std::pair<const char*, GridLayoutGroup::Axis> kAxes[] = {
          {"horizontal", GridLayoutGroup::Axis::Horizontal}, {"vertical", GridLayoutGroup::Axis::Vertical}};
      if (auto v = Choice(n, "startCorner", go, kCorners)) g->startCorner = *v;
      if (auto v = Choice(n, "startAxis", go, kAxes)) g->startAxis = *v;
      if (Has(n, "columns") && Has(n, "rows")) Error(n, go, "a grid takes columns or rows, not both");
      // Columns are tried first and win when both are given. A value below 1 or unreadable falls
      // through to rows, and with neither the grid stays flexible. Fractions are cut: 2.7 gives 2
      // columns.
      if (auto v = Float(n, "columns", go); v && *v >= 1) {
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = static_cast<int>(*v);
      } else if (auto r = Float(n, "rows", go); r && *r >= 1) {
        g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        g->constraintCount = static_cast<int>(*r);
      }
      for (const char* a : {"controlWidth", "controlHeight", "expandWidth", "expandHeight"})
        if (Has(n, a)) Error(n, go, std::string(a) + " is for horizontal and vertical layouts");
      group = g;
    } else {
      Error(n, go, "unknown layout '" + kind + "' (horizontal, vertical or grid)");
      return;
    }
    // The attribute order is left, top, right, bottom, while the two middle numbers change places
    // for Padding: "1 2 3 4" is stored as {1, 3, 2, 4}.
    if (Has(n, "padding")) {
      float p[4];
      if (!UiValues::Numbers(Str(n, "padding"), 4, p)) Error(n, go, "bad padding '" + Str(n, "padding") + "' (want left top right bottom)");
      else group->padding = Padding{p[0], p[2], p[1], p[3]};
    }
    if (auto a = Align(n, "childAlign", go)) group->childAlignment = *a;
  }

  // Theme values go in first and attributes overwrite them, so a plain text follows the theme. The
  // name of the content attribute is a parameter, and the element's own text is a fallback for
  // "text" alone; it is used without the line break translation.
  void ApplyText(const pugi::xml_node& n, GameObject* go, Text* t, const std::string& textAttr) {
    t->fontSize = UiTheme::TextSize();
    t->color = UiTheme::TextColor();
    std::string content = Unescape(Str(n, textAttr.c_str()));
    if (content.empty() && textAttr == "text") content = n.text().get();  // element text or CDATA
    t->SetText(content);
    // Sizes are cut to whole numbers, 24.9 to 24, and zero or negative ones leave the theme size.
    if (auto v = Float(n, "fontSize", go); v && *v > 0) t->fontSize = static_cast<int>(*v);
    if (auto v = Flag(n, "bold", go)) t->bold = *v;
    if (auto v = ColorAttr(n, "color", go)) t->color = *v;
    if (auto v = Align(n, "align", go)) t->alignment = *v;
    if (auto v = Flag(n, "wrap", go)) t->wrap = *v;
    if (auto v = Float(n, "lineSpacing", go)) t->lineSpacing = *v;
    if (auto v = Flag(n, "raycast", go)) t->raycastTarget = *v;
    ApplyOutline(n, go);
  }

  // An empty or absent value follows byDefault, "false" and "none" switch the outline off, and
  // "true" takes the theme colour. Anything else is a colour, optionally followed by a space and a
  // width.
  void ApplyOutline(const pugi::xml_node& n, GameObject* go, bool byDefault = false) {
    const std::string o = Str(n, "outline");
    if (o == "false" || o == "none" || (o.empty() && !byDefault)) return;
    auto* outline = go->AddComponent<Outline>();
    outline->effectColor = UiTheme::OutlineColor();
    if (o.empty() || o == "true") return;
    // Without a space, find gives npos and substr then takes the whole string as the colour. An
    // unreadable colour is reported and the theme's stays.
    const size_t space = o.find(' ');
    if (auto c = UiValues::ColorValue(o.substr(0, space))) outline->effectColor = *c;
    else Error(n, go, "bad outline '" + o + "' (want a colour and a width)");
    if (space != std::string::npos) {
      if (auto w = UiValues::Float(o.substr(space + 1))) outline->effectDistance = *w;
      else Error(n, go, "bad outline width in '" + o + "'");
    }
  }

  // Applies the picture attributes over whatever the caller has already set on the image. The
  // order counts: a fill comes after a slice and changes the type to Filled, so an element with
  // both is drawn as a fill.
  void ApplyImage(const pugi::xml_node& n, GameObject* go, Image* img) {
    img->SetSprite(SpriteAttr(n, "sprite", go));
    if (auto v = ColorAttr(n, "color", go)) img->color = *v;
    if (auto v = Float(n, "radius", go)) img->cornerRadius = std::max(0.0f, *v);
    if (auto v = Float(n, "slice", go)) {
      img->SetSliceBorder(std::max(0.0f, *v));
      img->type = ImageType::Sliced;
    }
    static const std::pair<const char*, FillMethod> kMethods[] = {{"horizontal", FillMethod::Horizontal},
                                                                  {"vertical", FillMethod::Vertical},
                                                                  {"radial90", FillMethod::Radial90},
                                                                  {"radial180", FillMethod::Radial180},
                                                                  {"radial360", FillMethod::Radial360}};
    if (auto m = Choice(n, "fillMethod", go, kMethods)) {
      img->fillMethod = *m;
      img->type = ImageType::Filled;
    }
    // The amount alone is enough to make a filled image; the method then stays at the image's
    // default, a full radial turn.
    if (auto v = Float(n, "fill", go)) {
      img->SetFillAmount(*v);
      img->type = ImageType::Filled;
    }
    // Has to follow fillMethod, because a name means a different number per method: "left" is 3
    // for radial360, 1 for radial180 and 0 for the rest. These numbers index the origin tables
    // used when the image is drawn.
    if (Has(n, "fillOrigin")) {
      const std::string o = Str(n, "fillOrigin");
      // Names by method; numbers are accepted as they are.
      static const std::map<std::string, int> kNames = {
          {"left", 0},  {"right", 1},     {"bottom", 0},   {"top", 1},  {"bottom-left", 0}, {"top-left", 1},
          {"top-right", 2}, {"bottom-right", 3}};
      static const std::map<std::string, int> kRadial180 = {{"bottom", 0}, {"left", 1}, {"top", 2}, {"right", 3}};
      static const std::map<std::string, int> kRadial360 = {{"bottom", 0}, {"right", 1}, {"top", 2}, {"left", 3}};
      const auto& names = img->fillMethod == FillMethod::Radial180   ? kRadial180
                          : img->fillMethod == FillMethod::Radial360 ? kRadial360
                                                                     : kNames;
      // Numbers from 0 to 3 are taken for any method, with fractions cut off; a name unknown to
      // the current method is an error.
      if (auto it = names.find(o); it != names.end()) img->fillOrigin = it->second;
      else if (auto f = UiValues::Float(o); f && *f >= 0 && *f <= 3) img->fillOrigin = static_cast<int>(*f);
      else Error(n, go, "bad fillOrigin '" + o + "'");
    }
    if (auto v = Flag(n, "clockwise", go)) img->fillClockwise = *v;
    if (auto v = Flag(n, "preserveAspect", go)) img->preserveAspect = *v;
    if (auto v = Flag(n, "raycast", go)) img->raycastTarget = *v;
    // Needs the sprite set above and replaces the size from ApplyGeometry. Without a sprite the
    // size stays as it was.
    if (auto v = Flag(n, "native", go); v && *v) img->SetNativeSize();
  }

  void ApplyAnimator(const pugi::xml_node& widget, GameObject* go) {
    for (pugi::xml_node a : widget.children("animator")) {
      for (pugi::xml_attribute at : a.attributes()) {
        const std::string name = at.name();
        if (name != "controller" && name != "entry" && name != "time" && name != "speed")
          Error(a, go, "<animator> has no attribute '" + name + "'");
      }
      // The animator element is itself parsed as a controller, with the lookups to resolve what it
      // refers to. Its errors join the common list and the component is added regardless.
      auto ctrl = AnimationXml::ParseController(a, src_, ClipLookup(), ControllerLookup(), errors_);
      auto* anim = go->AddComponent<Animator>();
      // Screens keep animating while the game is paused unless asked otherwise.
      anim->updateMode = Animator::UpdateMode::UnscaledTime;
      if (Has(a, "time")) {
        const std::string t = Str(a, "time");
        if (t == "scaled") anim->updateMode = Animator::UpdateMode::Normal;
        else if (t != "unscaled") Error(a, go, "bad time '" + t + "' (scaled or unscaled)");
      }
      // Zero or negative speeds are ignored. The controller is handed over last, when update mode
      // and speed are in place.
      if (auto v = Float(a, "speed", go); v && *v > 0) anim->speed = *v;
      anim->SetController(ctrl);
    }
  }

  // Builds the widget children of `n` under `parent`, skipping the elements that configure
  // `n` itself.
  void Children(const pugi::xml_node& n, Transform* parent) {
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      const std::string tag = c.name();
      // ApplyAnimator and ScrollWidget read these two; passed on to Widget they would be reported
      // as unknown elements.
      if (tag == "animator" || tag == "content") continue;
      // The result is not needed: a child that could not be built has reported itself, and its
      // siblings are still built.
      Widget(c, parent);
    }
  }

  // Chooses the method for a tag and guards the recursion. The check comes before the count goes
  // up, so 64 levels can be open at once and the next one is refused together with its whole
  // subtree.
  GameObject* Widget(const pugi::xml_node& n, Transform* parent) {
    if (depth_ >= kMaxDepth) {
      Error(n, nullptr, "widgets nested deeper than " + std::to_string(kMaxDepth) + " levels are left out");
      return nullptr;
    }
    // Lowers the count in its destructor, so each of the many returns below restores it. A missed
    // one would shrink the allowance for the siblings that follow.
    struct Deeper {
      int& d;
      explicit Deeper(int& depth) : d(depth) { ++d; }
      ~Deeper() { --d; }
    } deeper(depth_);
    const std::string tag = n.name();
    if (tag == "canvas") return CanvasWidget(n, parent);
    if (tag == "group" || tag == "hlayout" || tag == "vlayout" || tag == "grid" || tag == "mask") return Group(n, parent, tag);
    if (tag == "panel") return PanelWidget(n, parent);
    if (tag == "image") return ImageWidget(n, parent);
    if (tag == "text") return TextWidget(n, parent);
    if (tag == "button") return ButtonWidget(n, parent);
    if (tag == "scroll") return ScrollWidget(n, parent);
    if (tag == "drag") return DragWidget(n, parent);
    if (tag == "include") return IncludeWidget(n, parent);
    Error(n, nullptr, "unknown element <" + tag + ">");
    return nullptr;
  }

  // Closing steps for the widgets without special child handling. A null childParent puts the
  // children under the object itself.
  void Finish(const pugi::xml_node& n, GameObject* go, Transform* childParent) {
    ApplyGroupAndLayout(n, go);
    ApplyAnimator(n, go);
    Children(n, childParent != nullptr ? childParent : go->transform());
    // Comes after the subtree is built, so the object is switched off as a whole. An explicit
    // "true" needs no action here.
    if (auto v = Flag(n, "active", go); v && !*v) go->SetActive(false);
  }

  // A canvas below another canvas is treated as an ordinary rectangle in its parent, while a root
  // canvas can get a scaler. The widget's place among its ancestors decides this, not an
  // attribute.
  GameObject* CanvasWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "Canvas");
    CheckKnown(n, go, {"mode", "plane", "layer", "order", "override", "reference", "match", "scaler"});
    const bool nested = parent != nullptr && parent->gameObject()->GetComponentInParent<Canvas>(true) != nullptr;
    if (nested) {
      ApplyGeometry(n, go, {100, 100});
      // A nested canvas that says nothing about its place covers its parent, replacing the centred
      // 100 by 100 rectangle set just above.
      if (!Has(n, "anchor") && !Has(n, "anchorMin") && !Has(n, "size")) {
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({});
      }
    }
    auto* canvas = go->AddComponent<Canvas>();
    static const std::pair<const char*, CanvasRenderMode> kModes[] = {{"overlay", CanvasRenderMode::ScreenOverlay},
                                                                       {"camera", CanvasRenderMode::CameraSpace},
                                                                       {"world", CanvasRenderMode::WorldSpace}};
    if (auto m = Choice(n, "mode", go, kModes)) canvas->renderMode = *m;
    // Has to follow the mode, since a root canvas takes its geometry from the layout in world
    // space alone. A nested one has had its geometry applied already.
    if (canvas->renderMode == CanvasRenderMode::WorldSpace && !nested) ApplyGeometry(n, go, {100, 100});
    if (auto v = Float(n, "plane", go)) canvas->planeDistance = *v;
    if (Has(n, "layer")) canvas->sortingLayerName = Str(n, "layer");
    if (auto v = Float(n, "order", go)) canvas->sortingOrder = static_cast<int>(*v);
    if (auto v = Flag(n, "override", go)) canvas->overrideSorting = *v;
    // A root canvas gets a scaler unless the attribute says "none". Scaler settings given without
    // one are reported, as nothing would read them.
    if (!nested && Str(n, "scaler") != "none") {
      auto* scaler = go->AddComponent<CanvasScaler>();
      if (auto v = Pair(n, "reference", go)) scaler->referenceResolution = *v;
      if (auto v = Float(n, "match", go)) scaler->matchWidthOrHeight = std::clamp(*v, 0.0f, 1.0f);
    } else if (Has(n, "reference") || Has(n, "match")) {
      Error(n, go, "reference and match belong to a root canvas with a scaler");
    }
    Finish(n, go, nullptr);
    return go;
  }

  // Serves the five container tags, which differ in fallback name, clipping and layout kind. It
  // does not use Finish because the group forced by the tag must not be followed by another one
  // from the attributes.
  GameObject* Group(const pugi::xml_node& n, Transform* parent, const std::string& tag) {
    GameObject* go = Make(n, parent, tag == "mask" ? "Mask" : "Group");
    CheckKnown(n, go, {});
    ApplyGeometry(n, go, {100, 100});
    if (tag == "mask") go->AddComponent<RectMask2D>();
    const bool ownLayout = tag == "hlayout" || tag == "vlayout" || tag == "grid";
    if (ownLayout) {
      // Reported, and the tag wins: the forced kind below takes the place of the attribute.
      if (Has(n, "layout")) Error(n, go, "<" + tag + "> sets its own layout");
      // The last case can be nothing but "grid", since ownLayout admits three tags and the other
      // two are tested first.
      ApplyLayoutGroup(n, go, tag == "hlayout" ? "horizontal" : tag == "vlayout" ? "vertical" : "grid");
    }
    ApplyGroupAndLayout(n, go, !ownLayout);
    ApplyAnimator(n, go);
    Children(n, go->transform());
    if (auto v = Flag(n, "active", go); v && !*v) go->SetActive(false);
    return go;
  }

  GameObject* PanelWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "Panel");
    CheckKnown(n, go, {"color", "radius", "sprite", "slice", "raycast"});
    ApplyGeometry(n, go, {100, 100});
    auto* img = go->AddComponent<Image>();
    // Theme look first, then ApplyImage, so colour and radius attributes override it. A theme
    // without a "panel" colour falls back to white. Unlike pictures, a panel keeps the default of
    // catching the pointer.
    img->color = UiTheme::NamedColor("panel").value_or(Color::White());
    img->cornerRadius = UiTheme::PanelRadius();
    ApplyImage(n, go, img);
    Finish(n, go, nullptr);
    return go;
  }

  GameObject* ImageWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "Image");
    CheckKnown(n, go,
               {"sprite", "color", "radius", "slice", "fill", "fillMethod", "fillOrigin", "clockwise", "preserveAspect",
                "raycast", "native"});
    ApplyGeometry(n, go, {100, 100});
    auto* img = go->AddComponent<Image>();
    img->raycastTarget = false;  // pictures do not catch the pointer unless asked
    ApplyImage(n, go, img);
    Finish(n, go, nullptr);
    return go;
  }

  GameObject* TextWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "Text");
    CheckKnown(n, go, {"text", "fontSize", "bold", "color", "align", "wrap", "lineSpacing", "outline", "raycast"});
    ApplyGeometry(n, go, {300, 60});
    auto* t = go->AddComponent<Text>();
    ApplyText(n, go, t, "text");
    Finish(n, go, nullptr);
    return go;
  }

  // Builds the plate first, then optional "Icon" and "Text" children, then the starting look, and
  // finally the child widgets of the element. The two child names are fixed, so code can find a
  // button's label below it by path.
  GameObject* ButtonWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "Button");
    CheckKnown(n, go,
               {"text", "style", "sprite", "disabledSprite", "pressedSprite", "color", "textColor", "fontSize", "bold",
                "icon", "iconSize", "look", "radius", "slice", "outline"});
    ApplyGeometry(n, go, {320, 110});
    // Points at a usable style from here on: an unknown name is reported and the default button
    // takes over.
    const ButtonStyle* style = &UiTheme::DefaultButton();
    if (Has(n, "style")) {
      style = UiTheme::Button(Str(n, "style"));
      if (style == nullptr) {
        Error(n, go, "unknown button style '" + Str(n, "style") + "'");
        style = &UiTheme::DefaultButton();
      }
    }
    auto* look = go->AddComponent<ButtonLook>();
    auto* img = go->AddComponent<Image>();
    // The plate: the style's sprite when it is there, else a rounded plate in its colour.
    std::shared_ptr<Sprite> plate =
        Has(n, "sprite") ? SpriteAttr(n, "sprite", go)
                         : (Assets::Exists(style->sprite) ? Sprite::LoadAsset(style->sprite) : nullptr);
    look->normalSprite = plate;
    // White leaves a sprite in its own colours, while a plain plate needs the style's colour. A
    // colour attribute then overrides either, tinting the sprite.
    look->normalColor = plate ? Color::White() : style->color;
    if (auto c = ColorAttr(n, "color", go)) look->normalColor = *c;
    // An explicit sprite wins. The style's disabled picture is used just when the normal plate is
    // a sprite too, so a plain coloured plate does not turn into a picture when disabled.
    look->disabledSprite = Has(n, "disabledSprite") ? SpriteAttr(n, "disabledSprite", go)
                           : (plate && Assets::Exists(style->disabledSprite) ? Sprite::LoadAsset(style->disabledSprite)
                                                                            : nullptr);
    look->disabledColor = UiTheme::NamedColor("grey").value_or(look->disabledColor);
    look->pressedSprite = SpriteAttr(n, "pressedSprite", go);
    look->textColor = style->textColor;
    if (auto c = ColorAttr(n, "textColor", go)) look->textColor = *c;
    img->SetSprite(plate);
    img->color = look->normalColor;
    img->cornerRadius = UiTheme::ButtonRadius();
    if (auto v = Float(n, "radius", go)) img->cornerRadius = std::max(0.0f, *v);
    // A sprite named on the button itself is also cut with the style's border; the slice attribute
    // below can replace that.
    if (plate) {
      img->type = ImageType::Sliced;
      img->SetSliceBorder(style->slice);
    }
    // This may mark a plate without a sprite as sliced, which does no harm: Image slices when
    // there is a texture and otherwise draws the rounded plate.
    if (auto v = Float(n, "slice", go)) {
      img->type = ImageType::Sliced;
      img->SetSliceBorder(std::max(0.0f, *v));
    }

    const bool hasIcon = Has(n, "icon");
    const bool hasText = Has(n, "text");
    if (hasIcon) {
      GameObject* icon = GameObject::Create("Icon", go->transform());
      auto* irt = icon->AddComponent<RectTransform>();
      const Vec2 iconSize = Pair(n, "iconSize", go).value_or(Vec2{72, 72});
      // Next to a label the icon is pinned to the left edge, 28 units in and 4 above the middle.
      // At the default width of 72 it ends at 28 + 72 = 100, where the label starts.
      if (hasText) {
        irt->SetAnchors({0, 0.5f}, {0, 0.5f});
        irt->SetPivot({0, 0.5f});
        irt->SetAnchoredPosition({28, 4});
      } else {
        // Centred on the plate, whatever the plate's pivot (a new rect keeps the pose it was
        // made with, which is the parent's pivot).
        irt->SetAnchoredPosition({0, 0});
      }
      irt->SetSizeDelta(iconSize);
      auto* ii = icon->AddComponent<Image>();
      ii->raycastTarget = false;
      ii->preserveAspect = true;
      ii->SetSprite(SpriteAttr(n, "icon", go));
    } else if (Has(n, "iconSize")) {
      Error(n, go, "iconSize without an icon");
    }
    if (hasText) {
      GameObject* label = GameObject::Create("Text", go->transform());
      auto* lrt = label->AddComponent<RectTransform>();
      lrt->SetAnchors({0, 0}, {1, 1});
      lrt->SetSizeDelta({});
      // The label stretches over the plate with margins. The left one is a fixed 100 beside an
      // icon and does not follow iconSize, so a wider icon needs this number looked at. A bottom
      // margin of 10 and a top one of 4 put the text 3 units above the middle.
      lrt->SetOffsetMin({hasIcon ? 100.0f : 16.0f, 10});
      lrt->SetOffsetMax({-16, -4});
      auto* t = label->AddComponent<Text>();
      t->fontSize = UiTheme::TextSize();
      t->bold = true;
      t->wrap = false;
      t->color = look->textColor;
      t->SetText(Unescape(Str(n, "text")));
      if (auto v = Float(n, "fontSize", go); v && *v > 0) t->fontSize = static_cast<int>(*v);
      if (auto v = Flag(n, "bold", go)) t->bold = *v;
      // Button labels are outlined unless the attribute turns it off. The label is passed and not
      // the button, because the outline belongs on the object that holds the text.
      ApplyOutline(n, label, true);
    }
    static const std::pair<const char*, ButtonLook::State> kLooks[] = {{"normal", ButtonLook::State::Normal},
                                                                        {"pressed", ButtonLook::State::Pressed},
                                                                        {"disabled", ButtonLook::State::Disabled}};
    // The normal look needs no Apply, since the plate and label were given its sprite and colours
    // above.
    if (auto l = Choice(n, "look", go, kLooks); l && *l != ButtonLook::State::Normal) look->Apply(*l);
    Finish(n, go, nullptr);
    return go;
  }

  // Builds three levels: the view with its background, a "Viewport" that clips, and the content
  // that moves inside it. Items come from a content element if there is one, or else straight from
  // the scroll element into a content made here.
  GameObject* ScrollWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "Scroll");
    CheckKnown(n, go, {"horizontal", "vertical", "movement", "inertia", "deceleration", "elasticity", "color", "radius"});
    ApplyGeometry(n, go, {600, 400});
    // The view's own graphic catches drags that start between items.
    auto* bg = go->AddComponent<Image>();
    bg->color = Color::Clear();
    if (auto c = ColorAttr(n, "color", go)) bg->color = *c;
    if (auto v = Float(n, "radius", go)) bg->cornerRadius = *v;
    auto* scroll = go->AddComponent<ScrollRect>();
    // Vertical scrolling is the default, and the axes are set separately: turning horizontal on
    // without turning vertical off gives a view that scrolls both ways.
    scroll->horizontal = false;
    scroll->vertical = true;
    if (auto v = Flag(n, "horizontal", go)) scroll->horizontal = *v;
    if (auto v = Flag(n, "vertical", go)) scroll->vertical = *v;
    static const std::pair<const char*, ScrollRect::MovementType> kMoves[] = {
        {"elastic", ScrollRect::MovementType::Elastic},
        {"clamped", ScrollRect::MovementType::Clamped},
        {"unrestricted", ScrollRect::MovementType::Unrestricted}};
    if (auto m = Choice(n, "movement", go, kMoves)) scroll->movementType = *m;
    if (auto v = Flag(n, "inertia", go)) scroll->inertia = *v;
    if (auto v = Float(n, "deceleration", go)) scroll->decelerationRate = std::clamp(*v, 0.0f, 1.0f);
    if (auto v = Float(n, "elasticity", go)) scroll->elasticity = std::max(0.0f, *v);

    GameObject* viewport = GameObject::Create("Viewport", go->transform());
    auto* vrt = viewport->AddComponent<RectTransform>();
    vrt->SetAnchors({0, 0}, {1, 1});
    vrt->SetSizeDelta({});
    // Made at the view's pivot, which is not its middle for a view anchored to an edge: the
    // window fills the view wherever the pivot is.
    vrt->SetAnchoredPosition({});
    viewport->AddComponent<RectMask2D>();

    // Absent children come back as an empty node that tests false, which is what the checks on
    // contentNode below rely on.
    const pugi::xml_node contentNode = n.child("content");
    std::string contentName = "Content";
    if (contentNode && Has(contentNode, "name")) contentName = Str(contentNode, "name");
    GameObject* content = GameObject::Create(contentName, vrt);
    auto* crt = content->AddComponent<RectTransform>();
    // Content starts at the top-left and grows along the scrolling axes.
    if (scroll->vertical && !scroll->horizontal) {
      crt->SetAnchors({0, 1}, {1, 1});
      crt->SetPivot({0.5f, 1});
      crt->SetSizeDelta({0, 400});
    } else if (scroll->horizontal && !scroll->vertical) {
      crt->SetAnchors({0, 0}, {0, 1});
      crt->SetPivot({0, 0.5f});
      crt->SetSizeDelta({600, 0});
    } else {
      crt->SetAnchors({0, 1}, {0, 1});
      crt->SetPivot({0, 1});
      crt->SetSizeDelta({600, 400});
    }
    crt->SetAnchoredPosition({});
    if (contentNode) {
      CheckKnown(contentNode, content, {});
      // One of these attributes is enough to replace the geometry chosen above, anchors included:
      // with pos alone the content is pinned to the centre again. The current size goes along as
      // the default for fixed axes.
      if (Has(contentNode, "anchor") || Has(contentNode, "anchorMin") || Has(contentNode, "size") ||
          Has(contentNode, "pivot") || Has(contentNode, "pos"))
        ApplyGeometry(contentNode, content, crt->sizeDelta());
      ApplyGroupAndLayout(contentNode, content);
      ApplyAnimator(contentNode, content);
      Children(contentNode, crt);
      // A second content element and loose items beside the first are reported and not built,
      // since the children of the scroll element are visited just when there is no content
      // element.
      if (n.child("content").next_sibling("content")) Error(n, go, "a scroll view has one <content>");
      for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element && std::string(c.name()) != "content" && std::string(c.name()) != "animator")
          Error(c, go, "items of a scroll view with a <content> go inside the <content>");
    }
    scroll->content = crt;
    scroll->viewport = vrt;
    // Group and layout attributes on the scroll element act on the view itself. To arrange the
    // items, put them on the content element.
    ApplyGroupAndLayout(n, go);
    ApplyAnimator(n, go);
    // Runs after the view is fully set up; the items go into the implied content, not under the
    // view.
    if (!contentNode) Children(n, crt);
    if (auto v = Flag(n, "active", go); v && !*v) go->SetActive(false);
    return go;
  }

  GameObject* DragWidget(const pugi::xml_node& n, Transform* parent) {
    GameObject* go = Make(n, parent, "DragArea");
    CheckKnown(n, go, {});
    // A drag area without a place of its own covers its parent.
    if (!Has(n, "anchor") && !Has(n, "anchorMin") && !Has(n, "size")) {
      auto* rt = static_cast<RectTransform*>(go->transform());
      rt->SetAnchors({0, 0}, {1, 1});
      rt->SetSizeDelta({});
    } else {
      ApplyGeometry(n, go, {100, 100});
    }
    // The clear image draws nothing, as its alpha is 0, but gives the area a graphic that the
    // pointer can hit.
    auto* img = go->AddComponent<Image>();
    img->color = Color::Clear();
    go->AddComponent<DragRegion>();
    Finish(n, go, nullptr);
    return go;
  }

  // Builds another layout file in place and then adjusts its root. Failures to find, read or parse
  // the file are reported at the include element, and the rest of the outer layout is still built.
  GameObject* IncludeWidget(const pugi::xml_node& n, Transform* parent) {
    const std::string name = Str(n, "layout");
    for (pugi::xml_attribute a : n.attributes()) {
      const std::string an = a.name();
      if (an != "layout" && an != "name" && an != "anchor" && an != "anchorMin" && an != "anchorMax" && an != "pivot" &&
          an != "pos" && an != "size" && an != "scale" && an != "rotation" && an != "active" && an != "inset")
        Error(n, nullptr, "<include> has no attribute '" + an + "'");
    }
    // Checked before the name becomes part of a file path; an absent attribute gives an empty name
    // and fails here too.
    if (!LayoutLoader::IsValidName(name)) {
      Error(n, nullptr, "bad layout name '" + name + "' to include");
      return nullptr;
    }
    // Stops loops and overlong chains with the same message. When a includes b and b includes a,
    // the stack holds a and b, so the second a is refused.
    if (static_cast<int>(includes_.size()) >= kMaxIncludeDepth ||
        std::find(includes_.begin(), includes_.end(), name) != includes_.end()) {
      Error(n, nullptr, "layout '" + name + "' includes itself");
      return nullptr;
    }
    const std::string path = "layouts/" + name + ".xml";
    const auto text = Assets::ReadText(path);
    if (!text) {
      Error(n, nullptr, "no layout '" + name + "' to include");
      return nullptr;
    }
    // The document and its source are locals that the inner builder refers to, so they have to
    // stay in scope until BuildDocument returns.
    pugi::xml_document doc;
    std::string error;
    if (!Xml::Parse(*text, doc, path, &error)) {
      Error(n, nullptr, "included layout '" + name + "': " + error);
      return nullptr;
    }
    const XmlSource src(path, *text);
    // Held just while the included layout is built. Taking it off again lets one layout be
    // included several times side by side; only nesting inside itself is refused.
    includes_.push_back(name);
    Builder inner(name, src, errors_, includes_);
    GameObject* go = inner.BuildDocument(doc.document_element(), parent);
    includes_.pop_back();
    if (go == nullptr) return nullptr;
    // Renames after building, so messages recorded inside the included layout still show the
    // root's old name. The layout name stored on the root is unchanged.
    if (Has(n, "name")) go->name = Str(n, "name");
    // Geometry given on the include replaces the included root's own.
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    // One of these replaces the whole placement: a pos without an anchor pins the root to the
    // centre, whatever the included layout said. The root's own size is kept as the default on
    // fixed axes.
    if (rt != nullptr && (Has(n, "anchor") || Has(n, "anchorMin") || Has(n, "pos") || Has(n, "size") || Has(n, "pivot")))
      ApplyGeometry(n, go, rt->sizeDelta());
    else if (rt != nullptr) {
      // Scale and rotation by themselves leave the included placement alone. In the branch above,
      // ApplyGeometry reads them.
      if (auto v = Pair(n, "scale", go)) rt->SetLocalScale(*v);
      if (auto v = Float(n, "rotation", go)) rt->SetLocalRotation(*v);
    }
    // Applies "true" as well as "false", unlike Finish, so an include can switch on a root that
    // its own layout leaves inactive.
    if (auto v = Flag(n, "active", go); v) go->SetActive(*v);
    return go;
  }

  std::string layout_;
  const XmlSource& src_;
  std::vector<std::string>& errors_;
  // Names of the layouts being built right now, outermost first. It is shared with nested
  // builders, so pushes and pops have to stay paired.
  std::vector<std::string>& includes_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  // Counts open Widget calls in this document. An included layout starts again at 0 in its own
  // builder.
  int depth_ = 0;
};

// Common end of both ways to load. Returns null when parsing or building failed. The list given
// back replaces what the caller's vector held, so it is empty after a clean build.
GameObject* Build(const std::string& name, const std::string& sourceName, const std::string& text, Transform* parent,
                  std::vector<std::string>* errorsOut) {
  std::vector<std::string> errors;
  GameObject* root = nullptr;
  pugi::xml_document doc;
  std::string parseError;
  if (!Xml::Parse(text, doc, sourceName, &parseError)) {
    errors.push_back(parseError);  // the parser logged it
  } else {
    const XmlSource src(sourceName, text);
    // Starts with the layout's own name, so a direct include of itself is already caught.
    std::vector<std::string> includes{name};
    {
      // The inner block ends the batch before the check below. InBatch can then be true just for a
      // batch opened further out, in which case the immediate layout pass is skipped.
      CreationBatch batch;
      Builder b(name, src, errors, includes);
      root = b.BuildDocument(doc.document_element(), parent);
    }
    for (const std::string& e : errors) Log::Error(e);
    if (root != nullptr && !ObjectLifetime::InBatch()) UiSystem::UpdateLayoutNow();
  }
  // Moving empties the local list, so this follows the logging.
  if (errorsOut != nullptr) *errorsOut = std::move(errors);
  return root;
}

}  // namespace

// Allows 1 to 64 ASCII letters, digits, underscores and hyphens. With no slash or dot, a name
// cannot lead out of the layouts folder or change the file extension.
bool LayoutLoader::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// A bad name and a missing file are logged and returned as a single error, replacing earlier
// contents of the list. Both cases return null before anything is created.
GameObject* LayoutLoader::Load(const std::string& name, Transform* parent, std::vector<std::string>* errors) {
  if (!IsValidName(name)) {
    const std::string e = "Layout name '" + name + "' is not a plain file name";
    Log::Error(e);
    if (errors != nullptr) *errors = {e};
    return nullptr;
  }
  const std::string path = "layouts/" + name + ".xml";
  const auto text = Assets::ReadText(path);
  if (!text) {
    const std::string e = "Layout '" + name + "': no file " + path;
    Log::Error(e);
    if (errors != nullptr) *errors = {e};
    return nullptr;
  }
  return Build(name, path, *text, parent, errors);
}

// The name is not checked and no file of that name has to exist: it labels messages, marks the
// root and starts the include stack. Includes inside the text are still read from the assets.
GameObject* LayoutLoader::LoadText(const std::string& name, const std::string& xml, Transform* parent,
                                   std::vector<std::string>* errors) {
  return Build(name, "layouts/" + name + ".xml", xml, parent, errors);
}

// Walks up from the object and takes the nearest mark, so a widget of an included layout answers
// with that layout's name. A null object, or one outside a loaded layout, gives "?".
std::string LayoutLoader::LayoutNameOf(const GameObject* object) {
  for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent())
    if (const LayoutInfo* info = t->gameObject()->GetComponent<LayoutInfo>()) return info->layoutName;
  return "?";
}

// Looks up a widget by path and logs a failed search with the layout's name. Callers still have to
// handle null, which stands for a missing root as well as a missing widget.
GameObject* LayoutLoader::Find(const GameObject* root, const std::string& path) {
  if (root == nullptr) {
    Log::Error("No layout root to find widget '" + path + "' in");
    return nullptr;
  }
  Transform* t = root->transform()->Find(path);
  if (t == nullptr) {
    Log::Error("Layout '" + LayoutNameOf(root) + "': no widget '" + path + "'");
    return nullptr;
  }
  return t->gameObject();
}
