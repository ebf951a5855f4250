#pragma once
// How a scene object stands apart from the scene's own content.
//   Hide: kept out of scene searches (Find, FindWithTag, FindObjectOfType, the scripts'
//         widget paths) and of `dump`, with everything under it. It still runs, draws and
//         receives every event.
//   DontSave: never part of a copy: Instantiate of a live object leaves such a child out.
#include <cstdint>

enum class HideFlags : uint8_t { None = 0, Hide = 1, DontSave = 2, HideAndDontSave = 3 };

constexpr bool HasFlag(HideFlags flags, HideFlags flag) {
  return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}
