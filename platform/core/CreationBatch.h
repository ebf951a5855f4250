#pragma once
// A creation batch for the length of a scope: everything made inside wakes together at its end.
#include "platform/core/ObjectLifetime.h"

class CreationBatch {
 public:
  CreationBatch() { ObjectLifetime::BeginBatch(); }
  ~CreationBatch() { ObjectLifetime::EndBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};
