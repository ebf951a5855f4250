#pragma once
// Parts of the equipment screens found by name below a widget: a component of a widget
// (made when the layout only holds the object) and a child by path. Missing parts give null
// without a log: card templates may leave marks out.
#include <string>

#include "data/Constants.h"
#include "data/enums/Rarity.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace CardParts {
template <class T>
T* Own(GameObject* go) {
  if (go == nullptr) return nullptr;
  if (T* c = go->GetComponent<T>()) return c;
  return go->AddComponent<T>();
}

inline GameObject* Child(const GameObject* parent, const std::string& path) {
  if (parent == nullptr) return nullptr;
  Transform* t = parent->transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const GameObject* parent, const std::string& path) {
  GameObject* go = Child(parent, path);
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

// "x" and a count ("x12"); built by appending, which GCC 12 does not warn about falsely.
inline std::string CountText(const std::string& digits) {
  std::string text("x");
  text += digits;
  return text;
}

// The red of a count or price the player cannot meet.
inline constexpr Color kShort{1.f, 0.3f, 0.3f, 1.f};

// The rarity's colour of names and rarity words.
inline Color RarityColor(Rarity rarity) {
  const auto r = static_cast<size_t>(rarity);
  const std::string_view hex = r < Constants::RankColor.size() ? Constants::RankColor[r] : "ffffff";
  return Color::FromHex(hex).value_or(Color::White());
}
}  // namespace CardParts
