#pragma once
// The ragdoll of every character skeleton (hero, soldiers, minibosses, boss): bodies and
// hinge joints on the bones from the starting bone down, and the operations deaths use:
// Apply, Explose (burst), GetRigidByName (push one part), DestroyAllJoint, EditTag (untag
// the parts) and Remove (the hero's revive). A template that names no starting bone takes
// the skeleton's own suggestion (its "ragdoll" entry: start and stop bones).
#include "platform/anim/SkeletonRagdoll.h"

class CharacterRagdoll : public SkeletonRagdoll {
 public:
  CharacterRagdoll() = default;
  CharacterRagdoll(const CharacterRagdoll& other) = default;

  void Apply();

 protected:
  void Awake() override { TakeSkeletonSuggestion(); }

 private:
  void TakeSkeletonSuggestion();
};
