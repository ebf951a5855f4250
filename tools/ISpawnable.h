#pragma once
// A component that wants to know each time a pool hands its object out.
class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void OnSpawn() = 0;
};
