#pragma once
// Implemented by components that can be told to ignore presses and clicks while keeping their
// look (the game's buttons); `print` reports it.
class ISuspendable {
 public:
  virtual ~ISuspendable() = default;
  virtual bool IsSuspended() const = 0;
};
