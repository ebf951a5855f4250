#pragma once
// How a key moves to the next one: straight, held until the next key, or eased in and out.
enum class CurveType { Linear, Stepped, Smooth };

// Progress 0..1 between two keys, shaped by the first key's curve.
inline float ShapeProgress(CurveType curve, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case CurveType::Stepped: return 0;
    case CurveType::Smooth: return t * t * (3 - 2 * t);
    case CurveType::Linear: break;
  }
  return t;
}
