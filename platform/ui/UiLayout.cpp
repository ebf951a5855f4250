/*
 * Keeps one list of layout components and, on each Update, runs the live ones from the top of the
 * hierarchy down, so a size set on a parent is in place before anything inside it is arranged.
 * Update works in stages: collect, sort, run, then drop dead entries. The size queries below don't
 * touch that list; they read the components on one object and answer what it wants.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
// A local static is built on first use, so a component can register however early it starts. A Ref
// reads as null once its component is gone.
std::vector<Ref<Component>>& Controllers() {
  static std::vector<Ref<Component>> list;
  return list;
}

struct Pending {
  Component* controller;
  int depth;
  int kind;  // fitters before groups on one object: the group arranges inside the fitted size
  size_t order;
};

// A disabled LayoutElement counts as none, which makes all the size queries fall back together.
const LayoutElement* ElementOf(const RectTransform& rt) {
  const LayoutElement* le = rt.gameObject()->GetComponent<LayoutElement>();
  return le != nullptr && le->enabled() ? le : nullptr;
}
}  // namespace

// Adding twice changes nothing: the first position stays, and Update uses it to break ties.
void UiLayout::Add(Component* controller) {
  auto& list = Controllers();
  for (const Ref<Component>& r : list)
    if (r.Get() == controller) return;
  list.emplace_back(controller);
}

void UiLayout::Remove(Component* controller) {
  auto& list = Controllers();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<Component>& r) { return r.Get() == controller || !r; }),
             list.end());
}

// The due list is filled before anything runs, so a component registered during Apply or Arrange
// can't upset the walk over the list; it waits for the next Update.
void UiLayout::Update() {
  auto& list = Controllers();
  static std::vector<Pending> due;
  due.clear();
  size_t order = 0;
  for (const Ref<Component>& r : list) {
    Component* c = r.Get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    int depth = 0;
    // Depth is the number of ancestors: 0 for a root, 2 for its grandchild.
    for (const Transform* t = c->transform()->parent(); t != nullptr; t = t->parent()) ++depth;
    due.push_back({c, depth, dynamic_cast<ContentSizeFitter*>(c) != nullptr ? 0 : 1, order++});
  }
  // std::sort isn't stable, so the registration order settles ties and keeps the result the same
  // every frame.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.order < b.order;
  });
  for (const Pending& p : due) {
    if (auto* f = dynamic_cast<ContentSizeFitter*>(p.controller)) f->Apply();
    else if (auto* g = dynamic_cast<LayoutGroup*>(p.controller)) g->Arrange();
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r; }), list.end());
}

Vec2 UiLayout::PreferredSize(const RectTransform& rt) {
  Vec2 out = rt.size();
  bool hasX = false, hasY = false;
  const LayoutElement* le = ElementOf(rt);
  if (le != nullptr) {
    // A negative value means unset; 0 is a real wish for no width.
    if (le->preferredWidth >= 0) out.x = le->preferredWidth, hasX = true;
    if (le->preferredHeight >= 0) out.y = le->preferredHeight, hasY = true;
  }
  // Each axis falls back alone: with preferredWidth 200 and no height set, x stays 200 and y comes
  // from the group or graphic.
  if (!hasX || !hasY) {
    Vec2 want;
    bool found = false;
    const LayoutGroup* g = rt.gameObject()->GetComponent<LayoutGroup>();
    if (g != nullptr && g->enabled()) {
      want = g->PreferredSize();
      found = true;
    } else {
      // Reached only without an enabled group; the first enabled graphic that reports a size wins.
      for (const Graphic* gr : rt.gameObject()->GetComponents<Graphic>()) {
        if (gr->enabled() && gr->PreferredSize(want)) {
          found = true;
          break;
        }
      }
    }
    if (found) {
      if (!hasX) out.x = want.x;
      if (!hasY) out.y = want.y;
    }
  }
  // The minimum beats even an explicit preference: preferred 80 with minimum 100 gives 100.
  if (le != nullptr) {
    out.x = std::max(out.x, le->minWidth);
    out.y = std::max(out.y, le->minHeight);
  }
  return out;
}

Vec2 UiLayout::MinSize(const RectTransform& rt) {
  const LayoutElement* le = ElementOf(rt);
  if (le == nullptr) return {};
  return {std::max(0.0f, le->minWidth), std::max(0.0f, le->minHeight)};
}

Vec2 UiLayout::FlexibleSize(const RectTransform& rt) {
  const LayoutElement* le = ElementOf(rt);
  if (le == nullptr) return {};
  return {std::max(0.0f, le->flexibleWidth), std::max(0.0f, le->flexibleHeight)};
}

bool UiLayout::Ignored(const RectTransform& rt) {
  const LayoutElement* le = ElementOf(rt);
  return le != nullptr && le->ignoreLayout;
}
