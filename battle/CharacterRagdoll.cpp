/*
 * Fills in ragdoll bone names from the skeleton's data, on waking and again before Apply in case
 * the data came later.
 */
#include "battle/CharacterRagdoll.h"

#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonData.h"

void CharacterRagdoll::TakeSkeletonSuggestion() {
  if (!startingBoneName.empty()) return;
  SkeletonComponent* sc = skeletonComponent();
  const SkeletonData* data = sc != nullptr ? sc->skeletonData() : nullptr;
  if (data == nullptr) return;
  startingBoneName = data->ragdollStartBone;
  // Stop bones already set are kept.
  if (stopBoneNames.empty()) stopBoneNames = data->ragdollStopBones;
}

void CharacterRagdoll::Apply() {
  TakeSkeletonSuggestion();
  SkeletonRagdoll::Apply();
}
