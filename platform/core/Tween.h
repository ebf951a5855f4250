#pragma once
// Value tweens and sequences. A Tween is a handle: calls on one that has ended or been
// killed do nothing. Tweens follow unscaled time unless SetUpdate(TimeMode::Scaled); they
// belong to an owner (chosen by the caller) and are killed, unfinished, once it is destroyed.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Ease.h"
#include "platform/core/TimeMode.h"

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;
  explicit Tween(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool IsActive() const;
  bool IsPlaying() const;
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops -1 repeats forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(TimeMode mode);
  Tween& SetId(std::string id);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);
  void Pause();
  void Play();
  // complete = true jumps to the end (and runs OnComplete) first.
  void Kill(bool complete = false);
  void Complete();
  // One loop, without the delay.
  float Duration() const;

 protected:
  uint64_t id_ = 0;
};

