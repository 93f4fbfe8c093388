// Anything with an opacity that tweens and animation clips can drive (images, texts, groups, sprites).
#pragma once

namespace gx {

class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float a) = 0;
};

}  // namespace gx
