/*
 * Places a group's children one after another along a main axis, and aligns or stretches them on
 * the cross axis. vertical_ picks which axis is which, so one body of code serves rows and
 * columns. Arrange measures the children first, then hands out spare room, then places them.
 * PreferredSize reports the room the same children would like, using the same control flags, so
 * that an enclosing layout can size this group.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {
float Axis(Vec2 v, bool y) { return y ? v.y : v.x; }
}  // namespace

void LinearLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (self == nullptr) return;
  const std::vector<RectTransform*> kids = LaidOutChildren();
  if (kids.empty()) return;
  const Rect r = self->rect();
  const bool v = vertical_;
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const float mainInner = v ? innerH : innerW;
  const float crossInner = v ? innerW : innerH;
  const bool controlMain = v ? controlChildHeight : controlChildWidth;
  const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
  const bool controlCross = v ? controlChildWidth : controlChildHeight;
  const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;
  const float alignMain = v ? AlignY() : AlignX();
  const float alignCross = v ? AlignX() : AlignY();

  const size_t n = kids.size();
  static std::vector<float> mainSize, flex, crossSize;
  mainSize.assign(n, 0);
  flex.assign(n, 0);
  crossSize.assign(n, 0);
  // The early return on an empty list keeps n at 1 or more, so the unsigned n - 1 cannot wrap
  // around.
  float total = spacing * static_cast<float>(n - 1);
  float flexSum = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 cur = kids[i]->size();
    const Vec2 pref = controlMain || controlCross ? UiLayout::PreferredSize(*kids[i]) : cur;
    mainSize[i] = controlMain ? Axis(pref, v) : Axis(cur, v);
    if (controlMain) {
      flex[i] = Axis(UiLayout::FlexibleSize(*kids[i]), v);
      // Forced expansion gives a child with no flexible size a weight of 1, so such children share
      // the spare room equally; a larger weight is kept.
      if (expandMain) flex[i] = std::max(flex[i], 1.0f);
      flexSum += flex[i];
    }
    if (controlCross) {
      const bool grows = expandCross || Axis(UiLayout::FlexibleSize(*kids[i]), !v) > 0;
      crossSize[i] = grows ? crossInner : std::min(Axis(pref, !v), crossInner);
      // The minimum is applied last, so it wins over the cap at crossInner and a child may stick
      // out of the group.
      crossSize[i] = std::max(crossSize[i], Axis(UiLayout::MinSize(*kids[i]), !v));
    } else {
      crossSize[i] = Axis(cur, !v);
    }
    total += mainSize[i];
  }
  float extra = mainInner - total;
  float slotAdd = 0;
  if (extra > 0 && controlMain && flexSum > 0) {
    // Spare room is split by weight. With 300 inside, children of 80 and 100 and spacing 20, extra
    // is 100; weights 1 and 3 make them 105 and 175, which fills the group exactly.
    for (size_t i = 0; i < n; ++i) mainSize[i] += extra * flex[i] / flexSum;
    extra = 0;
  } else if (extra > 0 && expandMain && !controlMain) {
    // Children whose size is not controlled keep it and get a wider slot instead: 60 spare over
    // three children adds 20 to each slot, and alignMain places the child within it.
    slotAdd = extra / static_cast<float>(n);
    extra = 0;
  }
  // Only room not handed out above shifts the whole run. It is negative when the children
  // overflow: -40 with an alignment of 0.5 starts at -20, so both ends stick out equally.
  float pos = extra * alignMain;
  for (size_t i = 0; i < n; ++i) {
    const float slot = mainSize[i] + slotAdd;
    const float mainOffset = pos + (slot - mainSize[i]) * alignMain;
    const float crossOffset = (crossInner - crossSize[i]) * alignCross;
    if (v) {
      Place(*kids[i], {padding.left + crossOffset, padding.top + mainOffset}, {crossSize[i], mainSize[i]});
    } else {
      Place(*kids[i], {padding.left + mainOffset, padding.top + crossOffset}, {mainSize[i], crossSize[i]});
    }
    pos += slot + spacing;
  }
}

// With no children the result is the padding alone. Expansion is left out because it only concerns
// spare room.
Vec2 LinearLayoutGroup::PreferredSize() const {
  const std::vector<RectTransform*> kids = LaidOutChildren();
  const bool v = vertical_;
  const bool controlMain = v ? controlChildHeight : controlChildWidth;
  const bool controlCross = v ? controlChildWidth : controlChildHeight;
  float main = kids.empty() ? 0 : spacing * static_cast<float>(kids.size() - 1);
  float cross = 0;
  for (RectTransform* k : kids) {
    const Vec2 cur = k->size();
    const Vec2 pref = controlMain || controlCross ? UiLayout::PreferredSize(*k) : cur;
    main += controlMain ? Axis(pref, v) : Axis(cur, v);
    cross = std::max(cross, controlCross ? Axis(pref, !v) : Axis(cur, !v));
  }
  const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return v ? Vec2{cross + padX, main + padY} : Vec2{main + padX, cross + padY};
}
