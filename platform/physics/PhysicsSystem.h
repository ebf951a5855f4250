#pragma once
// Starts and stops the 2D simulation. Init creates the world and hooks the step into the
// engine's fixed step (after FixedUpdate): move bodies to their transforms, step, write the
// bodies' poses back, then deliver the contacts of that step. Init also resets the world
// settings (Physics2D::ResetSettings) and adopts bodies and colliders already in the scene.
class PhysicsSystem {
 public:
  static void Init();
  static void Shutdown();
  static bool IsRunning();
  // One step of the given length; the engine calls it with Time::fixedDeltaTime.
  static void Step(float dt);
};
