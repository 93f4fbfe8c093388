// The live world renderers (sprites, particles), so the visibility check of each frame need not walk every object.
#pragma once

#include <algorithm>
#include <vector>

namespace gx {

class Graphic;

class WorldRenderers {
 public:
  // In no particular order.
  static const std::vector<Graphic*>& all() { return list(); }

  // A member of each world renderer for its lifetime. Not copyable, so a renderer made as a copy cannot
  // be left out of the list.
  class Entry {
   public:
    explicit Entry(Graphic* g) : g_(g) { list().push_back(g); }
    ~Entry() {
      auto& l = list();
      l.erase(std::remove(l.begin(), l.end(), g_), l.end());
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    Graphic* g_;
  };

 private:
  // Never freed: renderers still alive when the program ends leave the list after any static would be gone.
  static std::vector<Graphic*>& list() {
    static auto* l = new std::vector<Graphic*>;
    return *l;
  }
};

}  // namespace gx
