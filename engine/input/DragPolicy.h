// Lets a pointer handler pass drags on to a parent (a button inside a scroll view lets the view scroll).
#pragma once

namespace gx {

// Components that receive the pointer take drags too unless they also derive from this and say no.
class DragPolicy {
 public:
  virtual ~DragPolicy() = default;
  virtual bool handlesDrag() const = 0;
};

}  // namespace gx
