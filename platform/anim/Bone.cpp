/*
 * Copies the set-up values over the local pose only; the world transform stays as it was until
 * UpdateWorldTransform runs.
 */
#include "platform/anim/Bone.h"

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}
