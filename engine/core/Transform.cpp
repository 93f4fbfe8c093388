// World placement is derived from the parent chain on demand, so moving a parent moves its subtree.
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace gx {

Affine Transform::localToWorld() const {
  Affine m = Affine::trs(localPos_, localRot_, localScale_);
  for (GameObject* p = go_.parent(); p; p = p->parent()) {
    const Transform& t = p->transform();
    m = Affine::trs(t.localPos_, t.localRot_, t.localScale_) * m;
  }
  return m;
}

Vec3 Transform::position() const {
  GameObject* p = go_.parent();
  return p ? p->transform().localToWorld().apply(localPos_) : localPos_;
}

void Transform::setPosition(Vec3 world) {
  GameObject* p = go_.parent();
  localPos_ = p ? p->transform().worldToLocal().apply(world) : world;
}

float Transform::rotation() const {
  float r = localRot_;
  for (GameObject* p = go_.parent(); p; p = p->parent()) r += p->transform().localRot_;
  return r;
}

void Transform::setRotation(float worldDeg) {
  GameObject* p = go_.parent();
  localRot_ = p ? worldDeg - p->transform().rotation() : worldDeg;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = go_.parent(); p; p = p->parent()) s = Vec3::scaleBy(s, p->transform().localScale_);
  return s;
}

Transform* Transform::parent() const { return go_.parent() ? &go_.parent()->transform() : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  go_.setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return go_.childCount(); }

Transform* Transform::GetChild(int i) const {
  GameObject* c = go_.child(i);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* c = go_.findChild(path);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return go_.siblingIndex(); }
void Transform::SetSiblingIndex(int i) { go_.setSiblingIndex(i); }
void Transform::SetAsLastSibling() { go_.setSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { go_.setSiblingIndex(0); }

Transform* Transform::root() const {
  GameObject* g = &go_;
  while (g->parent()) g = g->parent();
  return &g->transform();
}

}  // namespace gx
