#pragma once
// Internal to the physics room: conversions between our types and Box2D's. Never include
// this (or any Box2D header) from outside platform/physics.
#include <box2d/box2d.h>

#include "platform/core/Vec2.h"

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }
inline constexpr float kDegToRad = 3.14159265358979f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
