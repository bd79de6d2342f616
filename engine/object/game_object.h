// GameObject: a named node of a scene, with a transform, a parent, ordered children and components.
//
// Objects are created and destroyed only through the World (World::CreateObject, templates and
// scenes), which owns them. Active state follows the hierarchy: an object is active in the
// hierarchy when it and all its parents are active. Children keep their order (the sibling index),
// which also decides drawing order in the user interface. Code outside the engine keeps
// ObjectRef (Ref<GameObject>) across frames, never GameObject*.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ids.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace lb {

class Scene;
class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root of its scene), as the last child. With
  // `world_position_stays` the world pose is kept, otherwise the local one.
  void SetParent(GameObject* parent, bool world_position_stays = true);
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by path of names joined by '/', e.g. "Panel/Button".
  GameObject* Find(std::string_view path) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

  Scene* scene() const { return scene_; }
  SlotId id() const { return id_; }
  ObjectRef ref() { return ObjectRef(this); }
  bool IsDestroyed() const { return destroyed_; }
  // The template this object was instantiated from, or empty.
  const std::string& templateName() const { return template_name_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  // This object first, then descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(include_inactive, out);
    return out;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;

  GameObject(World* world, std::string name);
  void Attach(std::unique_ptr<Component> component);

  template <class T>
  void CollectInChildren(bool include_inactive, std::vector<T*>& out) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (GameObject* child : children_) child->CollectInChildren<T>(include_inactive, out);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string template_name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  SlotId id_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  bool destroy_pending_ = false;
};

}  // namespace lb
