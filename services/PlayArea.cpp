/*
 * Finds the scene's play area through a list that the constructors fill and the destructor clears.
 * A single live entry is checked directly, several are left to a scene search, and EdgesOrView
 * falls back to the battle view when no edges are known.
 */
#include "services/PlayArea.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

Vec2 PlayArea::BattleViewHalfExtent() {
  const float aspect = Screen::width() > 0 ? static_cast<float>(Screen::height()) / Screen::width() : 9.0f / 16.0f;
  // On a 16:9 screen this is 12 by 6.75.
  return {kBattleViewWidth / 2, kBattleViewWidth / 2 * aspect};
}

namespace {
std::vector<const PlayArea*>& Live() {
  static std::vector<const PlayArea*> live;
  return live;
}
}  // namespace

PlayArea::PlayArea() { Live().push_back(this); }

// A copy has its own address and its own destructor call, so it must register itself.
PlayArea::PlayArea(const PlayArea&) { Live().push_back(this); }

PlayArea::~PlayArea() { std::erase(Live(), this); }

const PlayArea* PlayArea::Find() {
  const std::vector<const PlayArea*>& live = Live();
  if (live.empty()) return nullptr;
  if (live.size() == 1) {
    // The one there is, if a scene search would reach it.
    const auto* component = dynamic_cast<const Component*>(live.front());
    if (component != nullptr && component->gameObject() != nullptr)
      return component->gameObject()->IsFindable() && !component->isPendingDestroy() ? live.front() : nullptr;
  }
  return GameObject::FindObjectOfType<PlayArea>(true);
}

bool PlayArea::EdgesOrView(Vec2& bottomLeft, Vec2& topRight) {
  const PlayArea* area = Find();
  if (area != nullptr && area->Edges(bottomLeft, topRight)) return true;
  topRight = BattleViewHalfExtent();
  // The fallback view is centred on the world origin.
  bottomLeft = Vec2(-topRight.x, -topRight.y);
  return false;
}
