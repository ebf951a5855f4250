/*
 * Records the order of lifecycle callbacks as text, so that a test can compare a whole sequence at
 * once. Instances append to one shared log, while frame callbacks only raise counters on the
 * instance, which keeps the log short.
 */
#pragma once
// A component that writes down every callback it receives.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// A function-local static in an inline function gives one log per program. It keeps its entries
// between tests, so a test that reads it must clear it first.
inline std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public Component {
 public:
  explicit Probe(std::string label = "p") : label(std::move(label)) {}
  std::string label;
  int updates = 0;
  int fixedUpdates = 0;
  int value = 0;
  void Awake() override { ProbeLog().push_back(label + ":Awake"); }
  void OnEnable() override { ProbeLog().push_back(label + ":OnEnable"); }
  void Start() override { ProbeLog().push_back(label + ":Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { ProbeLog().push_back(label + ":OnDisable"); }
  void OnDestroy() override { ProbeLog().push_back(label + ":OnDestroy"); }
  void OnApplicationPause(bool paused) override { ProbeLog().push_back(label + (paused ? ":Pause" : ":Resume")); }
  void OnApplicationQuit() override { ProbeLog().push_back(label + ":Quit"); }
};
