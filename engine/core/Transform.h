// Placement of a scene object in its parent's space: position, rotation about z and scale.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace gx {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& go) : go_(go) {}

  GameObject& gameObject() const { return go_; }

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  // Rotation about z, in degrees.
  float localRotation() const { return localRot_; }
  void setLocalRotation(float deg) { localRot_ = deg; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDeg);
  // World scale, ignoring skew.
  Vec3 lossyScale() const;

  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }
  Vec3 TransformVector(Vec3 v) const { return localToWorld().applyVector(v); }

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int i) const;
  // A child by name, or a descendant by a path of names joined by "/" ("bg/lb_notip").
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root() const;

 private:
  GameObject& go_;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace gx
