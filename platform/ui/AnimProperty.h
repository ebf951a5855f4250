#pragma once
// What a clip track animates on its target object.
//   Position  anchored position of a rect transform (local position otherwise); 2 values
//   Scale     local scale; 2 values
//   Rotation  local rotation, degrees; 1 value
//   Alpha     the canvas group's alpha when the object has one, else its graphic's colour alpha
//   Color     its graphic's colour; 4 values
//   Active    the object's active flag (steps: on at 0.5 and above)
//   Size      sizeDelta of a rect transform; 2 values
//   Fill      an image's fill amount; 1 value
enum class AnimProperty { Position, Scale, Rotation, Alpha, Color, Active, Size, Fill };
