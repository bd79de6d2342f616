// GameObject: a named node of a scene, with a transform, a parent, ordered children and components.
//
// Objects are created and destroyed only through the World (World::CreateObject, templates and
// scenes), which owns them. Active state follows the hierarchy: an object is active in the
// hierarchy when it and all its parents are active. Children keep their order (the sibling index),
// which also decides drawing order in the user interface. Code outside the engine keeps
// ObjectRef (Ref<GameObject>) across frames, never GameObject*.
//
// Component queries by type (GetComponent, ComponentsOfType and the rest) read a per-object cache:
// the first query for a type walks the components once with a checked cast and remembers the
// matches; the cache is dropped whenever a component is added to or destroyed on the object, so a
// query always sees exactly the live components, in the order they were added. Each queried type
// has a small number of its own, so a later query finds its matches with one indexed read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ids.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace lb {

class Scene;
class World;

namespace detail {
// One address per component type: the key of the world's query cache.
template <class T>
inline constexpr char kComponentTypeKey = 0;

// Numbers the types queried on objects 0, 1, 2... in the order they are first asked for.
size_t NextQueriedTypeIndex();
template <class T>
size_t QueriedTypeIndex() {
  static const size_t index = NextQueriedTypeIndex();
  return index;
}
}  // namespace detail

// One match of a type query: the component seen as the queried type, and as a Component.
struct ComponentMatch {
  void* typed;
  Component* component;
};

// The live components of one type on one object, in the order they were added. A view into the
// object's query cache: valid until a component is next added to or destroyed on that object, so a
// loop whose body may do either asks the object again at each step instead of keeping the view.
template <class T>
class ComponentList {
 public:
  ComponentList(const ComponentMatch* items, size_t count) : items_(items), count_(count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T* operator[](size_t i) const { return static_cast<T*>(items_[i].typed); }
  // The same match as a Component (for types that are interfaces mixed into components).
  Component* component(size_t i) const { return items_[i].component; }
  T* front() const { return count_ > 0 ? (*this)[0] : nullptr; }
  T* back() const { return count_ > 0 ? (*this)[count_ - 1] : nullptr; }

  class Iterator {
   public:
    explicit Iterator(const ComponentMatch* p) : p_(p) {}
    T* operator*() const { return static_cast<T*>(p_->typed); }
    Iterator& operator++() {
      ++p_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const ComponentMatch* p_;
  };
  Iterator begin() const { return Iterator(items_); }
  Iterator end() const { return Iterator(items_ + count_); }

 private:
  const ComponentMatch* items_;
  size_t count_;
};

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
    NoteOverrides<T>(*raw);
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    return ComponentsOfType<T>().front();
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    const ComponentList<T> list = ComponentsOfType<T>();
    std::vector<T*> out;
    out.reserve(list.size());
    for (T* t : list) out.push_back(t);
    return out;
  }

  // The live components of type T (see ComponentList for how long the view holds).
  template <class T>
  ComponentList<T> ComponentsOfType() const {
    using Plain = std::remove_cv_t<T>;
    const size_t type = detail::QueriedTypeIndex<Plain>();
    if (type < lookup_of_type_.size()) {
      if (const uint32_t slot = lookup_of_type_[type]; slot != 0) {
        const std::vector<ComponentMatch>& found = typed_lookups_[slot - 1];
        return ComponentList<T>(found.data(), found.size());
      }
    }
    const std::vector<ComponentMatch>& found = BuildTypedLookup(
        type, [](Component* c) { return static_cast<void*>(dynamic_cast<Plain*>(c)); });
    return ComponentList<T>(found.data(), found.size());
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
    for (T* t : ComponentsOfType<T>()) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren<T>(include_inactive, out);
  }

  // Marks the per-frame passes T does not override, so the world never walks this component in
  // them (otherwise it is left out only after the base version first runs, which an inactive
  // component never does). `&T::Update` names the base's own only when T and its bases between
  // leave it alone; an override at any access level, or one that cannot be named here, counts.
  template <class T>
  static void NoteOverrides(Component& c) {
    using Pass = void (Component::*)();
    if constexpr (requires { &T::FixedUpdate; })
      c.no_override_[Component::kFixedUpdatePass] = std::is_same_v<decltype(&T::FixedUpdate), Pass>;
    if constexpr (requires { &T::Update; })
      c.no_override_[Component::kUpdatePass] = std::is_same_v<decltype(&T::Update), Pass>;
    if constexpr (requires { &T::LateUpdate; })
      c.no_override_[Component::kLateUpdatePass] = std::is_same_v<decltype(&T::LateUpdate), Pass>;
  }

  // Finds and caches the matches for the queried type `type` with `cast` (null for a component of
  // another type): the first query since the components last changed.
  const std::vector<ComponentMatch>& BuildTypedLookup(size_t type, void* (*cast)(Component*)) const;
  // Called whenever a component is added or destroyed.
  void ForgetTypedLookups() {
    typed_lookups_.clear();
    lookup_of_type_.clear();
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string template_name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The matches of each type queried since the components last changed (the lists' storage does
  // not move as more are added, so earlier views stay valid), and for each queried type's number,
  // one more than the place of its matches (0: not asked for yet).
  mutable std::vector<std::vector<ComponentMatch>> typed_lookups_;
  mutable std::vector<uint32_t> lookup_of_type_;
  Scene* scene_ = nullptr;
  SlotId id_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  bool destroy_pending_ = false;
};

}  // namespace lb
