// A loaded scene: its name, the resource path it came from and its root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gx {

class GameObject;

class Scene {
 public:
  Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // Seconds of game time since this scene was loaded.
  float loadedAt() const { return loadedAt_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_, path_;
  int handle_ = 0;
  bool loaded_ = true;
  float loadedAt_ = 0;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace gx
