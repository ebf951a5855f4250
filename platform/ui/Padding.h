#pragma once
// Space kept free inside a layout group's rectangle, in canvas units.
struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};
