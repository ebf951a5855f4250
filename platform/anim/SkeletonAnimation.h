#pragma once
// A skeleton in the world: stepped on scaled time and drawn with the world's renderers,
// sorted by sorting layer and order together with canvases (order 7 draws over a canvas at
// 6 and under one at 8).
#include <string>

#include "platform/anim/SkeletonComponent.h"
#include "platform/core/Color.h"
#include "platform/render/IDrawable.h"

class SkeletonAnimation : public SkeletonComponent, public IDrawable {
 public:
  SkeletonAnimation() = default;
  SkeletonAnimation(const SkeletonAnimation& other) = default;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color = Color::White();

  int SortingLayerValue() const override;
  int SortingOrder() const override { return sortingOrder; }
  bool IsVisible() const override;
  void Draw() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
