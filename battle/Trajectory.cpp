/*
 * Places the preview dots by the closed formula for flight under gravity, so no body is simulated,
 * and colours them one by one as the aim charges. Awake must fill DotsSR before the colour calls
 * have an effect.
 */
#include "battle/Trajectory.h"

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

void Trajectory::Awake() {
  DotsSR.clear();
  for (const Ref<GameObject>& dot : Dots) {
    GameObject* go = dot.Get();
    // A missing dot still gets an empty entry, so an index means the same dot in both lists.
    DotsSR.push_back(go != nullptr ? go->GetComponent<SpriteRenderer>() : nullptr);
  }
}

Vec2 Trajectory::Draw(Vec2 force, int dots) {
  const Vec2 velocity{shootingPowerX * force.x, shootingPowerY * force.y};
  const Vec2 start = transform()->position();
  const float gravity = Physics2D::gravity().y;
  for (int i = 0; i < dots && i < static_cast<int>(Dots.size()); ++i) {
    GameObject* dot = Dots[static_cast<size_t>(i)].Get();
    if (dot == nullptr) continue;
    // With separation 3 and shift 2 the dots stand at 2, 5, 8 ... physics steps; at 0.02 s a step
    // that is 0.04, 0.10 and 0.16 s of flight.
    const float t = (dotSeparation * static_cast<float>(i) + dotShift) * Time::fixedDeltaTime;
    dot->transform()->SetPosition({start.x + velocity.x * t, start.y + velocity.y * t + 0.5f * gravity * t * t});
  }
  return velocity;
}

void Trajectory::ResetColor() {
  for (size_t i = 0; i < DotsSR.size(); ++i) SetDotColor(static_cast<int>(i), false);
}

void Trajectory::SetDotColor(int index, bool charged) {
  if (index < 0 || index >= static_cast<int>(DotsSR.size())) return;
  if (SpriteRenderer* sr = DotsSR[static_cast<size_t>(index)].Get()) sr->color = charged ? Color(1.f, 0.f, 0.f, 1.f) : Color::White();
}

void Trajectory::Show(bool shown) {
  if (GameObject* container = DotContainer.Get()) container->SetActive(shown);
}
