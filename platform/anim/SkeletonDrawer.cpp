/*
 * Walks the slots in order and draws each visible attachment after carrying it from bone space to
 * screen pixels, so later slots cover earlier ones. Positions go through the full matrix, while
 * line widths and radii are multiplied by a single scale taken from its determinant, so a circle
 * on a stretched bone stays round. The bones' world matrices must be current before the call.
 */
#include "platform/anim/SkeletonDrawer.h"

#include <cmath>
#include <vector>

#include "platform/anim/CircleAttachment.h"
#include "platform/anim/ShapeAttachment.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SpriteAttachment.h"
#include "platform/anim/StrokeAttachment.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace {
// How many screen pixels one unit of the bone's space covers (uniform scales; for a
// stretched bone the mean of both axes).
float PixelsPerUnit(const Affine2D& m) { return std::sqrt(std::fabs(m.Determinant())); }

Color Tinted(Color c, Color slot, Color tint) { return c * slot * tint; }
}  // namespace

void SkeletonDrawer::Draw(const Skeleton& skeleton, const Affine2D& skeletonToScreen, Color tint) {
  std::vector<Vec2> points;
  for (const Slot& slot : skeleton.slots()) {
    const Attachment* a = slot.attachment();
    if (a == nullptr || slot.color.a <= 0) continue;
    const Affine2D m = skeletonToScreen * slot.bone().world();
    switch (a->type()) {
      case AttachmentType::Stroke: {
        const auto& s = static_cast<const StrokeAttachment&>(*a);
        const Vec2 p0 = m.Apply(s.from), p1 = m.Apply(s.to);
        const float ppu = PixelsPerUnit(m);
        // The outline is a wider line under the limb: thickness 10 with outline 2 gives a line of
        // 14 below one of 10, so 2 show on each side.
        if (s.outlineWidth > 0)
          Graphics::DrawLine(p0, p1, (s.thickness + 2 * s.outlineWidth) * ppu, Tinted(s.outlineColor, slot.color, tint));
        Graphics::DrawLine(p0, p1, s.thickness * ppu, Tinted(s.color, slot.color, tint));
        break;
      }
      case AttachmentType::Circle: {
        const auto& c = static_cast<const CircleAttachment&>(*a);
        const Vec2 center = m.Apply(c.center);
        const float ppu = PixelsPerUnit(m);
        if (c.outlineWidth > 0) {
          // A radius already measures one side, so the width is added once: radius 5 and outline 1
          // give a disc of 6.
          Graphics::DrawCircle(center, (c.radius + c.outlineWidth) * ppu, Tinted(c.outlineColor, slot.color, tint));
        }
        Graphics::DrawCircle(center, c.radius * ppu, Tinted(c.color, slot.color, tint));
        break;
      }
      case AttachmentType::Shape: {
        const auto& s = static_cast<const ShapeAttachment&>(*a);
        points.clear();
        for (const Vec2& p : s.points) points.push_back(m.Apply(p));
        Graphics::DrawConvexPolygon(points, Tinted(s.color, slot.color, tint));
        if (s.outlineWidth > 0) {
          // Repeats the first point to close the outline; it is added after the fill, which takes
          // the corners without a repeat.
          points.push_back(points.front());
          Graphics::DrawPolyline(points, s.outlineWidth * PixelsPerUnit(m), Tinted(s.outlineColor, slot.color, tint));
        }
        break;
      }
      case AttachmentType::Sprite: {
        const auto& s = static_cast<const SpriteAttachment&>(*a);
        const auto& sprite = s.sprite();
        if (!sprite) break;
        const float unit = 1.0f / sprite->pixelsPerUnit();
        // Read from right to left: sprite pixels become units (at 100 pixels per unit, 200 pixels
        // are 2 units), the attachment places them in the bone, and the bone's matrix takes them
        // to the screen.
        const Affine2D spriteToScreen = m * s.LocalMatrix() * Affine2D::FromTRS({0, 0}, 0, {unit, unit});
        Graphics::DrawSprite(*sprite, spriteToScreen, Tinted(s.color, slot.color, tint));
        break;
      }
      case AttachmentType::BoundingBox: break;
    }
  }
}
