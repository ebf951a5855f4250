#pragma once
// Steps every live animator once a frame, in the Animation phase.
class Animator;

class AnimatorSystem {
 public:
  static void Add(Animator* animator);
  static void Remove(Animator* animator);
  static void Update();
};
