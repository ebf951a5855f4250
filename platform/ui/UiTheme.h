#pragma once
// The game's one look, as data (assets/layouts/theme.xml): the palette that layouts name
// colours by, the button styles (plate sprite, fallback colour, label colour) and the
// defaults of texts and panels. Built-in values stand in when the file is missing or damaged.
#include "platform/ui/ButtonStyle.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"


class UiTheme {
 public:
  static std::optional<Color> NamedColor(std::string_view name);
  static const ButtonStyle* Button(std::string_view style);
  static const ButtonStyle& DefaultButton();
  static int TextSize();
  static Color TextColor();
  static Color OutlineColor();
  static float PanelRadius();
  static float ButtonRadius();
  static std::vector<std::string> ColorNames();
  // Drops the cache; the file is read again on next use.
  static void Reload();
};
