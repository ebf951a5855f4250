#pragma once
// How an image fills its rectangle.
//   Simple  the sprite stretched (or fitted, with preserveAspect)
//   Sliced  nine patches: corners keep their size, edges and centre stretch
//   Filled  a part of the sprite shown by fillAmount and fillMethod
enum class ImageType { Simple, Sliced, Filled };
