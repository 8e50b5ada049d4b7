#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0.f) return v;  // most of the scene never turns
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 SafeDivide(Vec3 v, Vec3 s) {
  // Nearly every scale is 1, and a / 1 is a exactly: the division's wait is skipped.
  auto d = [](float a, float b) { return b == 1.f ? a : b == 0.f ? 0.f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

Vec3 Transform::ToParent(const Transform& t, Vec3 p) {
  Vec3 scaled{p.x * t.localScale_.x, p.y * t.localScale_.y, p.z * t.localScale_.z};
  return t.localPosition_ + Rotate(scaled, t.localEulerAngles_.z);
}

// Physics and drawing ask for world positions many times a frame: walk the chain
// once instead of asking each parent for its position, rotation and scale.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_) p = ToParent(*t, p);
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // One walk gives the same position, turn and scale as three (placement's arithmetic).
  const Placement w = placement();
  Vec3 d = Rotate(world - w.position, -w.angle);
  return SafeDivide(d, w.scale);
}

void Transform::MarkChanged() {
  if (allMarked_) return;
  if (!changed_ && watchList_) watchList_->push_back(watchTag_);
  changed_ = true;
  for (Transform* child : children_) child->MarkChanged();
  allMarked_ = true;
}

void Transform::ClearChanged() const {
  changed_ = false;
  for (const Transform* t = this; t; t = t->parent_) t->allMarked_ = false;
}

void Transform::UiLayoutChanged() const {
  const Transform* top = this;
  const Transform* branch = this;  // the top's child on the way up (the top itself if none)
  while (top->parent_ && top->parent_->uiLayout_) {
    branch = top;
    top = top->parent_;
  }
  top->uiTreeVersion_ = ++owner_->scene().uiLayoutVersion_;
  branch->uiBranchVersion_ = top->uiTreeVersion_;
}

void Transform::SetLocalPosition(Vec3 local) {
  if (uiLayout_ && !(local == localPosition_)) UiLayoutChanged();
  localPosition_ = local;
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 local) {
  if (uiLayout_ && !(local == localScale_)) UiLayoutChanged();
  localScale_ = local;
  MarkChanged();
}

void Transform::SetLocalEulerAngles(Vec3 local) {
  localEulerAngles_ = local;
  MarkChanged();
}

Vec3 Transform::position() const {
  Vec3 p = localPosition_;
  for (const Transform* t = parent_; t; t = t->parent_) p = ToParent(*t, p);
  return p;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEulerAngles_;
  for (const Transform* t = parent_; t; t = t->parent_) e += t->localEulerAngles_;
  return e;
}

void Transform::SetEulerAngles(Vec3 world) {
  SetLocalEulerAngles(parent_ ? world - parent_->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_)
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  return s;
}

Transform::Placement Transform::placement() const {
  Placement w{localPosition_, localEulerAngles_.z, localScale_};
  for (const Transform* t = parent_; t; t = t->parent_) {
    w.position = ToParent(*t, w.position);
    w.angle += t->localEulerAngles_.z;
    w.scale = {w.scale.x * t->localScale_.x, w.scale.y * t->localScale_.y,
               w.scale.z * t->localScale_.z};
  }
  return w;
}

Vec3 Transform::up() const { return Rotate({0, 1, 0}, eulerAngles().z); }

Vec3 Transform::Placement::up() const { return Rotate({0, 1, 0}, angle); }

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  owner_->RefreshShown();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
  if (uiLayout_ || (parent_ && parent_->uiLayout_) || (newParent && newParent->uiLayout_))
    UiLayoutChanged();
  Vec3 worldPos = position();
  Vec3 worldRot = eulerAngles();
  Vec3 worldScale = lossyScale();
  Detach();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  owner_->RefreshShown();
  // The tree it joins changed too (the one it left was counted above).
  if (uiLayout_ || (newParent && newParent->uiLayout_)) UiLayoutChanged();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldRot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    SetLocalScale(SafeDivide(worldScale, ps));
  }
  MarkChanged();
}

}  // namespace arena
