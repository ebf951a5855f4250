/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain, so moving a parent needs no update of its children. World setters convert their argument
 * to parent space and by default end in the local setters, which drop the cached matrix and
 * advance the pose stamp before calling the virtual hook. Reparenting has to keep the child's
 * parent pointer, the parent's child list and the scene's root list in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Log.h"

// Copies the local pose only: the copy starts without parent or children and with a stamp of its
// own.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      localZ_(other.localZ_) {}

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  PoseChanged();
  OnLocalPoseChanged();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  PoseChanged();
  OnLocalPoseChanged();
}

void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  PoseChanged();
  OnLocalPoseChanged();
}

const Affine2D& Transform::PoseMatrix() const {
  if (!poseMatrixKnown_) {
    poseMatrix_ = Affine2D::FromTRS(localPosition_, localRotation_, localScale_);
    poseMatrixKnown_ = true;
  }
  return poseMatrix_;
}

Affine2D Transform::LocalMatrix() const { return PoseMatrix(); }

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  // Parents multiply from the left, so a point goes through the object's own matrix first and the
  // root's last.
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec2 Transform::position() const { return LocalToWorld().Translation(); }

void Transform::SetPosition(Vec2 world) {
  SetParentSpacePosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

// Two mirrored levels cancel out. Scale (-1, -1) on one object does not count either, since it is
// a half turn.
bool Transform::IsMirrored() const {
  bool mirrored = false;
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t->localScale_.x * t->localScale_.y < 0) mirrored = !mirrored;
  }
  return mirrored;
}

float Transform::rotation() const {
  if (parent_ == nullptr) return localRotation_;
  // Under an unrotated parent mirrored on one axis, a local 30 reads as -30 in the world;
  // SetRotation applies the same flip in reverse.
  return parent_->rotation() + (parent_->IsMirrored() ? -localRotation_ : localRotation_);
}

void Transform::SetRotation(float worldDegrees) {
  if (parent_ == nullptr) {
    SetLocalRotation(worldDegrees);
    return;
  }
  const float rel = worldDegrees - parent_->rotation();
  SetLocalRotation(parent_->IsMirrored() ? -rel : rel);
}

void Transform::SetPositionAndRotation(Vec2 world, float worldDegrees) {
  SetRotation(worldDegrees);
  SetPosition(world);
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1), a child of scale 1
// turned by 90 degrees still reads (2, 1).
Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) s = Vec2::Scale(s, p->localScale_);
  return s;
}

// Built from the angle alone, so it has length 1 at any scale, and a negative scale on the object
// itself does not turn it.
Vec2 Transform::right() const {
  const float r = rotation() * 3.14159265358979f / 180.0f;
  return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
  const float r = rotation() * 3.14159265358979f / 180.0f;
  return {-std::sin(r), std::cos(r)};
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ != nullptr) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  if (Scene* s = gameObject()->scene()) {
    auto it = std::find(s->roots_.begin(), s->roots_.end(), gameObject());
    return static_cast<int>(it - s->roots_.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places with the item already taken out: moving A to 1 in [A, B, C] gives
    // [B, A, C]. SetAsLastSibling relies on this clamp.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (parent_ != nullptr) {
    move(parent_->children_, this);
    parent_->OnHierarchyChanged();
  } else if (Scene* s = gameObject()->scene()) {
    move(s->roots_, gameObject());
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" finds the same as "a/b"; an empty path gives the
    // transform itself.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->gameObject()->name == part && !child->gameObject()->isPendingDestroy()) {
        next = child;
        break;
      }
    }
    // The first child of a matching name was taken for good: if it lacks the rest of the path, a
    // later sibling of the same name is not tried.
    if (next == nullptr) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

std::string Transform::Path() const {
  std::string out = gameObject()->name;
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) out = p->gameObject()->name + "/" + out;
  return out;
}

// Only unlinks: the child is left without a parent and is not added to a scene's roots, which is
// up to the caller.
void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  child->PoseChanged();
  OnHierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent != nullptr && newParent->IsChildOf(this)) return;  // no cycles
  GameObject* go = gameObject();
  if (newParent != nullptr && newParent->gameObject()->destroying_) {
    // It would be freed with that object without its callbacks.
    Log::Warning(Log::Line("'", go->name, "' not moved under '", newParent->gameObject()->name,
                           "': that object is being destroyed"));
    return;
  }
  // The world pose and the scene have to be read while the object still hangs in its old place;
  // the unlinking below changes what they would give.
  const Vec2 worldPos = position();
  const float worldRot = rotation();
  const Vec2 worldScale = lossyScale();
  Scene* scene = go->scene();
  if (parent_ != nullptr) {
    parent_->RemoveChild(this);
  } else if (scene != nullptr) {
    scene->RemoveRoot(go);
  }
  parent_ = newParent;
  PoseChanged();
  if (newParent != nullptr) {
    newParent->children_.push_back(this);
    // Only a root keeps scene_ set; it is cleared when the object goes under a parent.
    go->scene_ = nullptr;
    newParent->OnHierarchyChanged();
  } else {
    go->scene_ = scene != nullptr ? scene : SceneManager::GetActiveScene();
    go->scene_->AddRoot(go);
  }
  if (worldPositionStays) {
    Vec2 parentScale = newParent != nullptr ? newParent->lossyScale() : Vec2{1, 1};
    // A parent scale near zero cannot be divided out, so the world scale is then used as it is.
    // Otherwise a world scale of 6 under a parent of 2 becomes 3.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y)};
    // The scale was written straight to the field, so the cached matrix must be dropped by hand.
    PoseChanged();
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  OnHierarchyChanged();
  if (go->destroying_) ObjectLifetime::Reprieve(go);  // taken out of a dying subtree
  go->RefreshActivation();
}

void Transform::AdoptFrom(Transform& old, bool takePose) {
  if (takePose) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    localZ_ = old.localZ_;
    PoseChanged();
  }
  parent_ = old.parent_;
  // Needed even if the pose was not taken over, since a change of parent alone moves the object in
  // the world.
  PoseChanged();
  children_ = std::move(old.children_);
  old.children_.clear();
  old.parent_ = nullptr;
  // Swaps the pointer in place, which keeps the sibling order.
  if (parent_ != nullptr) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
  for (Transform* child : children_) child->parent_ = this;
}
