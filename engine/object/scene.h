// Scene: a set of root objects loaded together, built by code from a registered builder.
//
// Scenes are registered with the World by name and build index. A scene's root objects are listed
// in creation order; children belong to the scene of their root. The "DontDestroyOnLoad" scene
// holds objects marked to survive scene loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lb {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int build_index, int handle)
      : name_(std::move(name)), build_index_(build_index), handle_(handle) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return build_index_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;

  std::string name_;
  int build_index_;
  int handle_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace lb
