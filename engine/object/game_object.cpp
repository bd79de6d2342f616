/*
 * Keeps a game object's place in the hierarchy and its cache of component queries. Changes that
 * concern more than this object, such as active state, scene membership and component attachment,
 * are passed to the World, while sibling order is edited directly in the parent's child list or
 * the scene's root list. Destroyed components and children can still be in their lists for a
 * while, so lookups here test for them.
 */
#include "engine/object/game_object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/object/world.h"

namespace lb {

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

// The counter is shared by the whole program, so a type has the same number on every object; it is
// atomic so that two threads never draw the same one.
size_t detail::NextQueriedTypeIndex() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

// An empty result is cached too, so asking again for a missing type walks nothing. The stored slot
// is one-based: if type 5 is the first one queried, the table grows to six entries and entry 5
// becomes 1, meaning typed_lookups_[0], while the zeros mean not asked yet.
const std::vector<ComponentMatch>& GameObject::BuildTypedLookup(size_t type,
                                                                void* (*cast)(Component*)) const {
  std::vector<ComponentMatch> found;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (void* typed = cast(c.get())) found.push_back({typed, c.get()});
  }
  typed_lookups_.push_back(std::move(found));
  if (lookup_of_type_.size() <= type) lookup_of_type_.resize(type + 1, 0);
  lookup_of_type_[type] = static_cast<uint32_t>(typed_lookups_.size());
  return typed_lookups_.back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  world_->AttachComponent(this, std::move(component));
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || active_self_ == active) return;
  active_self_ = active;
  world_->PropagateActive(this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int GameObject::GetSiblingIndex() const {
  const std::vector<GameObject*>* siblings = nullptr;
  if (parent_ != nullptr) {
    siblings = &parent_->children_;
  } else if (scene_ != nullptr) {
    siblings = &scene_->roots_;
  }
  if (siblings == nullptr) return 0;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

// The index counts places after this object has been taken out. With A, B, C, moving A to 1 leaves
// B, C and then gives B, A, C. Clamping after the erase makes the largest index the end of the
// list.
void GameObject::SetSiblingIndex(int index) {
  std::vector<GameObject*>* siblings = nullptr;
  if (parent_ != nullptr) {
    siblings = &parent_->children_;
  } else if (scene_ != nullptr) {
    siblings = &scene_->roots_;
  }
  if (siblings == nullptr) return;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  if (it == siblings->end()) return;
  siblings->erase(it);
  index = std::clamp(index, 0, static_cast<int>(siblings->size()));
  siblings->insert(siblings->begin() + index, this);
  world_->NoteStructureChanged();
}

void GameObject::SetAsLastSibling() {
  // Any index past the end is clamped to the last place.
  SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// Inactive children match as well, and the first in child order wins when names repeat. An empty
// path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const GameObject* child : current->children_) {
      if (!child->destroyed_ && child->name_ == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    // Needed to end the loop: npos + 1 wraps to 0, so the prefix removal would leave the path
    // unchanged.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  if (parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

void GameObject::SetParent(GameObject* parent, bool world_position_stays) {
  if (destroyed_ || parent == parent_) return;
  // The walk starts at the new parent itself, so this also refuses making an object its own
  // parent.
  for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      log::Error("SetParent: cannot make " + name_ + " a child of its own descendant");
      return;
    }
  }
  // Read before relinking, because afterwards these would be worked out from the new parent.
  const Vec3 world_position = transform_.position();
  const Quat world_rotation = transform_.rotation();
  const Vec3 world_scale = transform_.lossyScale();
  world_->RemoveFromParentOrScene(this);
  if (parent != nullptr) {
    parent_ = parent;
    Transform::HierarchyChanged();
    parent->children_.push_back(this);
    world_->NoteStructureChanged();
    // The whole subtree follows, as the new parent may belong to another scene.
    world_->SetSceneRecursive(this, parent->scene_);
  } else {
    world_->AddRoot(scene_, this);
  }
  if (world_position_stays) {
    transform_.SetPosition(world_position);
    transform_.SetRotation(world_rotation);
    const Vec3 parent_scale = parent != nullptr ? parent->transform().lossyScale() : Vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. The floor prevents
    // division by zero under a parent scaled to nothing.
    transform_.SetLocalScale(world_scale / glm::max(parent_scale, Vec3(1e-6f)));
  }
  // Comes after the new parent is set, since being active in the hierarchy depends on the parents.
  world_->PropagateActive(this);
}

}  // namespace lb
