// Anything whose opacity a tween can drive: renderers, texts, canvas groups.
#pragma once

namespace gx {

class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float a) = 0;
};

}  // namespace gx
