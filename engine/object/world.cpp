/*
 * Holds the objects, components, scenes and templates of a running game and drives their life
 * callbacks. Objects and components sit in slots, and the work queues hold ids, so an entry whose
 * target is gone resolves to null and is skipped. A component is attached, woken at once or when
 * the outermost batch ends, started by RunPendingStarts, and only then takes part in the update
 * passes. Destruction runs callbacks first, then retires the slot, and parks the memory until
 * FlushDestroyed. Scene and template builders run inside a batch, so what they build does not wake
 * before they return.
 */
#include "engine/object/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace lb {
namespace {
uint32_t g_world_epoch = 0;

// A generation carries its world's epoch in the top 12 bits, so a Ref kept from an earlier World
// (a static singleton slot, say) never matches a slot of a later one.
constexpr uint32_t kCounterBits = 20;
constexpr uint32_t kCounterMask = (1u << kCounterBits) - 1;

// Advances the low 20 bits and keeps the epoch bits. 0x00100001 becomes 0x00100002, while a full
// counter, 0x001FFFFF, goes back to 0x00100001: skipping 0 keeps the counter part nonzero, so the
// result can't be mistaken for the null generation.
uint32_t NextGeneration(uint32_t g) {
  uint32_t counter = (g & kCounterMask) + 1;
  if (counter > kCounterMask) counter = 1;
  return (g & ~kCounterMask) | counter;
}
}  // namespace

namespace detail {
// With no current world the lookup gives null, so a Ref held in a static reads as empty between
// worlds instead of reaching into freed slots.
Component* LookupComponent(SlotId id) {
  const World* world = World::CurrentOrNull();
  return world != nullptr ? world->ComponentAt(id) : nullptr;
}
GameObject* LookupObject(SlotId id) {
  const World* world = World::CurrentOrNull();
  return world != nullptr ? world->ObjectAt(id) : nullptr;
}
SlotId IdOf(const Component* c) {
  return c->id();
}
SlotId IdOf(const GameObject* o) {
  return o->id();
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Component methods that need the world.

Transform& Component::transform() const {
  return object_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

// Before Awake, or while the object is inactive, only the flag changes; WakeComponent or
// PropagateActive reads it later. Called with false from inside Awake, it finds enable_called_
// still unset, so no OnDisable runs, and WakeComponent then skips OnEnable.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Told before the early return below, because RunPendingStarts also tests enabled_ and would
  // otherwise keep skipping its scan.
  if (World* world = World::CurrentOrNull()) world->NoteStartConditionsChanged();
  if (destroyed_ || !awoken_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    World::Current().EnableComponent(this);
  } else {
    World::Current().DisableComponent(this);
  }
}

// ---------------------------------------------------------------------------------------------

World::World() {
  // Gives 1 to 4095, which fits the 12 bits above the counter and is never 0. The count wraps, so
  // the 4096th world in a process gets epoch 1 again.
  epoch_ = (g_world_epoch++ % 4095u) + 1u;
  persistent_scene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, next_scene_handle_++);
  persistent_scene_->loaded_ = true;
}

World::~World() {
  // Tear down without callbacks into a half-destroyed world: every scene's roots are destroyed
  // with their usual callbacks first, then memory is freed.
  for (Scene* scene : LoadedScenes()) UnloadSceneNow(scene);
  // Iterates a copy, since DestroyImmediate erases each root from roots_ as it goes.
  for (GameObject* root : std::vector<GameObject*>(persistent_scene_->roots_))
    DestroyImmediate(root);
  // Also carries out destroys that the callbacks above queued, then frees the parked memory.
  FlushDestroyed();
}

Component* World::ComponentAt(SlotId id) const {
  if (id.generation == 0 || id.index >= components_.size()) return nullptr;
  const ComponentSlot& slot = components_[id.index];
  return slot.generation == id.generation ? slot.component : nullptr;
}

GameObject* World::ObjectAt(SlotId id) const {
  if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& slot = objects_[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

// ---- Objects -------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  uint32_t index = 0;
  // A freed slot is reused as it stands: its generation was advanced on release, so ids of the
  // former occupant already fail to match.
  if (!free_objects_.empty()) {
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
    // The first generation of a new slot is the epoch with counter 1; in epoch 3 that is
    // 0x00300001.
    objects_.back().generation = (epoch_ << kCounterBits) | 1u;
  }
  ObjectSlot& slot = objects_[index];
  slot.object.reset(new GameObject(this, std::move(name)));
  NoteStructureChanged();
  GameObject* object = slot.object.get();
  object->id_ = SlotId{index, slot.generation};
  ++object_count_;
  // A parent already being destroyed is not accepted, as its teardown may have passed its children
  // by; the object becomes a scene root instead.
  if (parent != nullptr && !parent->destroyed_) {
    object->parent_ = parent;
    Transform::HierarchyChanged();
    parent->children_.push_back(object);
    object->scene_ = parent->scene_;
    object->active_in_hierarchy_ = parent->active_in_hierarchy_;
    NoteStartConditionsChanged();
  } else {
    // The scene under construction wins over the active one, so objects stay with their builder
    // even if the active scene changes meanwhile.
    Scene* scene = building_scene_ != nullptr ? building_scene_ : active_scene_;
    if (scene == nullptr) {
      // Objects made before any scene was loaded (tests, tools) live in an implicit scene.
      loaded_scenes_.push_back(std::make_unique<Scene>("Untitled", -1, next_scene_handle_++));
      scene = loaded_scenes_.back().get();
      scene->loaded_ = true;
      active_scene_ = scene;
    }
    AddRoot(scene, object);
  }
  return object;
}

void World::AddRoot(Scene* scene, GameObject* object) {
  NoteStructureChanged();
  Transform::HierarchyChanged();
  object->parent_ = nullptr;
  if (scene != nullptr) scene->roots_.push_back(object);
  SetSceneRecursive(object, scene);
}

void World::SetSceneRecursive(GameObject* object, Scene* scene) {
  object->scene_ = scene;
  for (GameObject* child : object->children_) SetSceneRecursive(child, scene);
}

// Unlinks the object but leaves scene_ as it was. A caller that keeps the object must link it
// again, as DontDestroyOnLoad does through AddRoot, which rewrites scene_ for the whole subtree.
void World::RemoveFromParentOrScene(GameObject* object) {
  NoteStructureChanged();
  Transform::HierarchyChanged();
  if (object->parent_ != nullptr) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
  } else if (object->scene_ != nullptr) {
    auto& roots = object->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
  }
}

// Takes ownership, gives the component a slot and id, and queues it for Start. The links and the
// id are set before any waking, so Awake can already use its object and take Refs to itself.
void World::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
  uint32_t index = 0;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
    components_.back().generation = (epoch_ << kCounterBits) | 1u;
  }
  Component* c = component.get();
  components_[index].component = c;
  c->object_ = object;
  c->id_ = SlotId{index, components_[index].generation};
  object->components_.push_back(std::move(component));
  object->ForgetTypedLookups();
  // live_ must not change while a pass walks it. A component added during a pass waits in
  // pending_live_ and joins when the outermost pass ends.
  if (pass_depth_ > 0) {
    pending_live_.push_back(c->id_);
  } else {
    live_.push_back(c->id_);
    NoteLiveChanged();
  }
  ++components_version_;
  NoteStructureChanged();
  pending_start_.push_back(c->id_);
  // On an object being destroyed the component is still registered, so ReleaseTree can retire its
  // slot, but it never wakes.
  if (object->destroyed_) return;
  if (batch_depth_ > 0) {
    batch_wake_.push_back(c->id_);
  } else {
    WakeComponent(c);
  }
}

// Runs Awake once, then OnEnable if the component is still eligible. On an inactive object it does
// nothing, and PropagateActive tries again when the object becomes active.
void World::WakeComponent(Component* c) {
  if (c->destroyed_ || !c->object_->active_in_hierarchy_) return;
  if (!c->awoken_) {
    // Set before the callback, so a nested wake from inside Awake can't run it a second time.
    c->awoken_ = true;
    NoteStartConditionsChanged();
    c->Awake();
    // Awake may have destroyed the component or deactivated its object. In the latter case
    // OnEnable is left to the next activation.
    if (c->destroyed_ || !c->object_->active_in_hierarchy_) return;
  }
  if (c->enabled_ && !c->enable_called_) EnableComponent(c);
}

// enable_called_ pairs the callbacks: OnEnable and OnDisable alternate however often the state is
// set. The flag changes before the callback so that a nested call sees the new state.
void World::EnableComponent(Component* c) {
  if (c->enable_called_) return;
  c->enable_called_ = true;
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  if (!c->enable_called_) return;
  c->enable_called_ = false;
  c->OnDisable();
}

void World::EndBatch() {
  assert(batch_depth_ > 0);
  // Only the outermost batch wakes anything. A template instantiated inside a scene builder
  // therefore wakes together with the scene.
  if (--batch_depth_ > 0) return;
  // Wake in creation order. Waking may add components (outside any batch now: woken at once).
  std::vector<SlotId> wake;
  wake.swap(batch_wake_);
  // An id can be listed twice, by AttachComponent and by PropagateActive. The second wake finds
  // awoken_ and enable_called_ set and does nothing.
  for (const SlotId id : wake) {
    if (Component* c = ComponentAt(id)) WakeComponent(c);
  }
}

// Recomputes the effective active state and passes a change down the tree, components before
// children. It stops where the state stays the same: a child switched off itself stays inactive
// when its parent is activated, and its subtree is not visited.
void World::PropagateActive(GameObject* object) {
  const bool parent_active = object->parent_ == nullptr || object->parent_->active_in_hierarchy_;
  const bool now_active = object->active_self_ && parent_active && !object->destroyed_;
  if (now_active == object->active_in_hierarchy_) return;
  object->active_in_hierarchy_ = now_active;
  NoteStartConditionsChanged();
  // Components added by a callback lie beyond this count and are woken by AttachComponent. The
  // second bound covers a list that shrinks during the loop.
  const size_t count = object->components_.size();
  for (size_t i = 0; i < count && i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->destroyed_) continue;
    if (now_active) {
      if (!c->awoken_) {
        if (batch_depth_ > 0) {
          batch_wake_.push_back(c->id_);
        } else {
          WakeComponent(c);
        }
      } else if (c->enabled_) {
        EnableComponent(c);
      }
    } else {
      DisableComponent(c);
    }
    // A callback may have flipped the object again; the nested call has handled the rest.
    if (object->active_in_hierarchy_ != now_active) return;
  }
  // Callbacks may reparent or destroy children, so a copy is walked and each child is checked
  // again. A child destroyed meanwhile is still readable, as its memory is parked until
  // FlushDestroyed.
  const std::vector<GameObject*> children = object->children_;
  for (GameObject* child : children) {
    if (!child->destroyed_ && child->parent_ == object) PropagateActive(child);
  }
}

// Only queues the object; FlushDestroyed does the work, and callbacks keep reaching it until then.
// The pending flag keeps repeated calls from queuing it twice.
void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyed_ || object->destroy_pending_) return;
  object->destroy_pending_ = true;
  destroy_queue_objects_.push_back(object->id_);
}

void World::Destroy(Component* component) {
  if (component == nullptr || component->destroyed_ || component->destroy_pending_) return;
  component->destroy_pending_ = true;
  destroy_queue_components_.push_back(component->id_);
}

// Runs the destruction callbacks, parent before children and OnDisable before OnDestroy, without
// retiring any slot. Ids still resolve here, which PersistentSingleton::OnDestroy needs to
// recognise itself as the instance.
void World::DestroyTree(GameObject* object) {
  // Marked first, so a nested destroy of the same object returns at once and components attached
  // by the callbacks are not woken.
  object->destroyed_ = true;
  const size_t count = object->components_.size();
  for (size_t i = 0; i < count && i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->destroyed_) continue;
    if (c->enable_called_) {
      c->enable_called_ = false;
      c->OnDisable();
    }
    // A component that never woke gets no OnDestroy, so tear-down code can count on Awake having
    // run.
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    object->ForgetTypedLookups();
  }
  const std::vector<GameObject*> children = object->children_;
  for (GameObject* child : children) {
    if (!child->destroyed_) DestroyTree(child);
  }
}

// Retires the slots of the whole subtree after the callbacks have run. From here on Refs to it
// read empty, and the slots can be taken by new occupants.
void World::ReleaseTree(GameObject* object) {
  object->ForgetTypedLookups();
  for (auto& owned : object->components_) {
    Component* c = owned.get();
    c->destroyed_ = true;
    ComponentSlot& slot = components_[c->id_.index];
    if (slot.generation == c->id_.generation) {
      slot.component = nullptr;
      slot.generation = NextGeneration(slot.generation);
      free_components_.push_back(c->id_.index);
    }
  }
  live_dirty_ = true;
  ++components_version_;
  NoteStructureChanged();
  for (GameObject* child : object->children_) ReleaseTree(child);
  ObjectSlot& slot = objects_[object->id_.index];
  if (slot.generation == object->id_.generation && slot.object.get() == object) {
    // The object is parked, not freed, because the destroy call may come from one of its own
    // components, whose code is still running.
    graveyard_objects_.push_back(std::move(slot.object));
    slot.generation = NextGeneration(slot.generation);
    free_objects_.push_back(object->id_.index);
    --object_count_;
  }
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  // A slot that no longer holds this object means it was already released.
  if (ObjectAt(object->id_) != object) return;
  // The order matters: callbacks run while the tree is still linked and its ids resolve, then it
  // is unlinked, and only then are its slots retired.
  DestroyTree(object);
  RemoveFromParentOrScene(object);
  ReleaseTree(object);
}

void World::DestroyImmediate(Component* component) {
  if (component == nullptr || component->destroyed_) return;
  if (component->enable_called_) {
    component->enable_called_ = false;
    component->OnDisable();
  }
  if (component->awoken_) component->OnDestroy();
  component->destroyed_ = true;
  component->object_->ForgetTypedLookups();
  ComponentSlot& slot = components_[component->id_.index];
  if (slot.generation == component->id_.generation) {
    slot.component = nullptr;
    slot.generation = NextGeneration(slot.generation);
    free_components_.push_back(component->id_.index);
  }
  live_dirty_ = true;
  ++components_version_;
  NoteStructureChanged();
  auto& list = component->object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == component) {
      // Ownership moves to the graveyard before the entry is erased; erasing it directly would
      // free a component that may be destroying itself.
      graveyard_components_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

// Moves the whole tree that contains the object, since only roots belong to a scene's list.
// Marking a child therefore also keeps its parents and siblings.
void World::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->scene_ == persistent_scene_.get()) return;
  RemoveFromParentOrScene(root);
  AddRoot(persistent_scene_.get(), root);
}

// Splits off the root's name and leaves the rest to Find: "Canvas/Panel/Title" looks for a root
// "Canvas", then for "Panel/Title" under it. Loaded scenes are searched in load order and the
// persistent scene last.
GameObject* World::FindByPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  std::vector<const Scene*> scenes;
  for (const auto& s : loaded_scenes_) scenes.push_back(s.get());
  scenes.push_back(persistent_scene_.get());
  for (const Scene* scene : scenes) {
    for (GameObject* root : scene->roots_) {
      if (root->destroyed_ || root->name_ != first) continue;
      GameObject* found = rest.empty() ? root : root->Find(rest);
      // An inactive match does not end the search; a later root with the same name may hold an
      // active one.
      if (found != nullptr && found->active_in_hierarchy_) return found;
    }
  }
  return nullptr;
}

const std::vector<SlotId>& World::CachedOfType(const void* type_key,
                                               bool (*matches)(const Component*)) const {
  TypeCache& cache = type_cache_[type_key];
  // The list is rebuilt only after a component was added or removed. Enabling or deactivating
  // doesn't change the version, so the ids include inactive components.
  if (cache.version == components_version_) return cache.ids;
  cache.ids.clear();
  // Components added during a running pass are found too, although they are not yet in live_.
  for (const auto* list : {&live_, &pending_live_}) {
    for (const SlotId id : *list) {
      const Component* c = ComponentAt(id);
      if (c != nullptr && !c->destroyed_ && matches(c)) cache.ids.push_back(id);
    }
  }
  cache.version = components_version_;
  return cache.ids;
}

// ---- Passes --------------------------------------------------------------------------------

template <class Fn>
void World::RunPass(Fn&& fn) {
  RunPassOver(live_, fn);
}

// Visits the ids present at the start and resolves each just before its call, so one destroyed
// earlier in the pass is skipped. Passes can nest; only the outermost merges new components and
// compacts.
template <class Fn>
void World::RunPassOver(const std::vector<SlotId>& ids, Fn&& fn) {
  ++pass_depth_;
  const size_t count = ids.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = ComponentAt(ids[i]);
    if (c == nullptr || c->destroyed_) continue;
    fn(c);
  }
  if (--pass_depth_ == 0) {
    if (!pending_live_.empty()) {
      live_.insert(live_.end(), pending_live_.begin(), pending_live_.end());
      pending_live_.clear();
      NoteLiveChanged();
    }
    CompactLive();
  }
}

// Walks a per-pass list that leaves out components known to have no override. Each is called at
// least once: if the base version ran, no_override_ is set and the next run rebuilds the list
// without it.
template <class Fn>
void World::RunOverridablePass(Component::Pass pass, Fn&& call) {
  PassList& list = pass_lists_[pass];
  auto due = [&call, pass](Component* c) {
    // Requiring started_ keeps an update from reaching a component before its Start.
    if (!c->started_ || !c->isActiveAndEnabled()) return false;
    call(c);
    // The base version ran: the class has no override, so the list can drop it.
    return c->no_override_[pass];
  };
  if (list.running) {
    // Run again from inside itself: walk everything, as the list is being walked.
    RunPass([&due](Component* c) { due(c); });
    return;
  }
  if (list.stale || list.live_version != live_version_) {
    list.ids.clear();
    for (const SlotId id : live_) {
      const Component* c = ComponentAt(id);
      if (c != nullptr && !c->destroyed_ && !c->no_override_[pass]) list.ids.push_back(id);
    }
    list.live_version = live_version_;
    list.stale = false;
  }
  list.running = true;
  RunPassOver(list.ids, [&due, &list](Component* c) {
    // Only marks the list, because dropping the entry now would shift the ids being walked.
    if (due(c)) list.stale = true;
  });
  list.running = false;
}

// Removes ids that no longer resolve and keeps the others in order. During a pass it does nothing
// and leaves live_dirty_ set, so the outermost pass does it at its end.
void World::CompactLive() {
  if (!live_dirty_ || pass_depth_ > 0) return;
  std::erase_if(live_, [this](SlotId id) { return ComponentAt(id) == nullptr; });
  live_dirty_ = false;
  NoteLiveChanged();
}

void World::RunPendingStarts() {
  if (pending_start_.empty()) return;
  // Skips the scan when the same components are waiting and no start condition has changed. With 3
  // inactive ones waiting, attaching another makes the size 4 and the scan runs.
  if (pending_start_.size() == waiting_count_ && waiting_version_ == start_conditions_version_)
    return;
  // Taken before any Start runs, so a condition changed by a Start leaves waiting_version_ behind
  // and forces a new scan next time.
  const uint64_t version = start_conditions_version_;
  std::vector<SlotId> batch;
  // Components attached by a Start collect in the emptied list and start on the next call, not in
  // this one.
  batch.swap(pending_start_);
  std::vector<SlotId> keep;
  ++pass_depth_;
  for (const SlotId id : batch) {
    Component* c = ComponentAt(id);
    if (c == nullptr || c->destroyed_ || c->started_) continue;
    if (c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    } else {
      keep.push_back(id);
    }
  }
  --pass_depth_;
  waiting_count_ = keep.size();
  waiting_version_ = version;
  // Those still waiting go ahead of the newly attached ones, which preserves attachment order.
  keep.insert(keep.end(), pending_start_.begin(), pending_start_.end());
  pending_start_.swap(keep);
  if (pass_depth_ == 0 && !pending_live_.empty()) {
    live_.insert(live_.end(), pending_live_.begin(), pending_live_.end());
    pending_live_.clear();
    NoteLiveChanged();
  }
}

void World::RunFixedUpdate() {
  RunOverridablePass(Component::kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
  RunOverridablePass(Component::kUpdatePass, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  RunOverridablePass(Component::kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
}

// Needs only Awake, unlike the update passes, so a component that is awake but not yet started
// also hears of the pause.
void World::SendApplicationPause(bool paused) {
  RunPass([paused](Component* c) {
    if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  });
}

void World::SendApplicationQuit() {
  RunPass([](Component* c) {
    if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
  });
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
  RunPass([&fn](Component* c) {
    if (c->awoken_ && c->isActiveAndEnabled()) fn(*c);
  });
}

void World::FlushDestroyed() {
  // Repeats because destruction callbacks may queue more. Objects go first; a queued component
  // that went with its object no longer resolves and is skipped.
  while (!destroy_queue_objects_.empty() || !destroy_queue_components_.empty()) {
    std::vector<SlotId> objects;
    objects.swap(destroy_queue_objects_);
    for (const SlotId id : objects) {
      if (GameObject* o = ObjectAt(id)) DestroyImmediate(o);
    }
    std::vector<SlotId> components;
    components.swap(destroy_queue_components_);
    for (const SlotId id : components) {
      if (Component* c = ComponentAt(id)) DestroyImmediate(c);
    }
  }
  CompactLive();
  // Freeing runs destructors; a destructor must not touch the world, so move out first.
  std::vector<std::unique_ptr<GameObject>> objects;
  objects.swap(graveyard_objects_);
  std::vector<std::unique_ptr<Component>> components;
  components.swap(graveyard_components_);
}

// ---- Scenes --------------------------------------------------------------------------------

void World::RegisterScene(std::string name, int build_index, SceneBuilder builder) {
  // Registering a known name again replaces its entry in place, so it keeps its position, which
  // decides between equal build indices in SceneNameForIndex.
  for (SceneEntry& e : scene_entries_) {
    if (e.name == name) {
      e.build_index = build_index;
      e.builder = std::move(builder);
      return;
    }
  }
  scene_entries_.push_back({std::move(name), build_index, std::move(builder)});
}

const World::SceneEntry* World::FindSceneEntry(std::string_view name) const {
  for (const SceneEntry& e : scene_entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool World::HasScene(std::string_view name) const {
  return FindSceneEntry(name) != nullptr;
}

std::optional<std::string> World::SceneNameForIndex(int build_index) const {
  for (const SceneEntry& e : scene_entries_) {
    if (e.build_index == build_index) return e.name;
  }
  return std::nullopt;
}

// Returns the earliest loaded match when a scene was loaded more than once. A scene still being
// built is found as well, with isLoaded() false.
Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& s : loaded_scenes_) {
    if (s->name_ == name) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : loaded_scenes_) out.push_back(s.get());
  return out;
}

void World::UnloadSceneNow(Scene* scene) {
  const std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* root : roots) DestroyImmediate(root);
  scene->loaded_ = false;
  auto it = std::find_if(loaded_scenes_.begin(), loaded_scenes_.end(),
                         [scene](const auto& s) { return s.get() == scene; });
  if (it != loaded_scenes_.end()) loaded_scenes_.erase(it);
  // The erase above frees the Scene, so its pointer must not be dereferenced here. With A and B
  // loaded and B active, unloading B makes A active.
  if (active_scene_ == scene) {
    active_scene_ = loaded_scenes_.empty() ? nullptr : loaded_scenes_.front().get();
  }
}

bool World::BuildScene(const SceneEntry& entry) {
  loaded_scenes_.push_back(
      std::make_unique<Scene>(entry.name, entry.build_index, next_scene_handle_++));
  Scene* scene = loaded_scenes_.back().get();
  active_scene_ = scene;
  // Saved so that a load made from inside a builder gives the outer scene back its new objects
  // afterwards.
  Scene* previous = building_scene_;
  building_scene_ = scene;
  BeginBatch();
  if (entry.builder) entry.builder(*this, *scene);
  // Wakes the scene while building_scene_ still points to it, so objects created by an Awake
  // without a parent land in it too. Within an outer batch the waking waits for that batch.
  EndBatch();
  building_scene_ = previous;
  scene->loaded_ = true;
  if (scene_loaded_listener_) scene_loaded_listener_(*scene);
  return true;
}

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
  const SceneEntry* entry = FindSceneEntry(name);
  if (entry == nullptr) {
    log::Error("LoadScene: no scene named '" + std::string(name) + "'");
    return false;
  }
  const SceneEntry copy = *entry;  // a builder may register scenes
  if (mode == LoadSceneMode::kSingle) {
    // The persistent scene is not in this list and so survives. An unknown name has already
    // returned above, leaving the current scenes untouched.
    for (Scene* scene : LoadedScenes()) UnloadSceneNow(scene);
  }
  return BuildScene(copy);
}

bool World::LoadSceneAsync(std::string_view name, LoadSceneMode mode,
                           std::function<void()> on_loaded) {
  if (FindSceneEntry(name) == nullptr) {
    log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'");
    return false;
  }
  scene_operations_.push_back(
      {SceneOperation::Kind::kLoad, std::string(name), mode, std::move(on_loaded)});
  return true;
}

void World::UnloadSceneAsync(std::string_view name) {
  scene_operations_.push_back(
      {SceneOperation::Kind::kUnload, std::string(name), LoadSceneMode::kSingle, {}});
}

void World::RunSceneOperations() {
  // Only operations queued before this call are run. If the first of 2 queues a third from its
  // callback, the third waits for the next call; the empty check covers a nested call that drained
  // the queue.
  size_t count = scene_operations_.size();
  while (count-- > 0 && !scene_operations_.empty()) {
    SceneOperation op = std::move(scene_operations_.front());
    scene_operations_.pop_front();
    if (op.kind == SceneOperation::Kind::kUnload) {
      if (Scene* scene = GetSceneByName(op.name)) UnloadSceneNow(scene);
      continue;
    }
    if (LoadScene(op.name, op.mode) && op.on_loaded) op.on_loaded();
  }
}

// ---- Templates -----------------------------------------------------------------------------

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool World::HasTemplate(std::string_view name) const {
  return templates_.find(std::string(name)) != templates_.end();
}

GameObject* World::Instantiate(std::string_view template_name, GameObject* parent) {
  return InstantiateAt(template_name, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(std::string_view template_name, GameObject* parent,
                               const Vec3& position, const Quat& rotation) {
  return InstantiateAt(template_name, parent, &position, &rotation);
}

// Null position or rotation leaves that part of the pose as the builder made it.
GameObject* World::InstantiateAt(std::string_view template_name, GameObject* parent,
                                 const Vec3* position, const Quat* rotation) {
  auto it = templates_.find(std::string(template_name));
  if (it == templates_.end()) {
    log::Error("Instantiate: no template named '" + std::string(template_name) + "'");
    return nullptr;
  }
  const TemplateBuilder builder = it->second;  // a builder may register templates
  BeginBatch();
  GameObject* root = builder(*this, parent);
  if (root != nullptr) {
    root->template_name_ = std::string(template_name);
    // Done before the pose is set, because SetPosition and SetRotation convert world values
    // through the current parent.
    if (root->parent_ != parent) root->SetParent(parent, false);
    // The pose is set before the batch wakes the copy, so Awake sees it.
    if (position != nullptr) root->transform().SetPosition(*position);
    if (rotation != nullptr) root->transform().SetRotation(*rotation);
  }
  // Reached even when the builder returned null, so that batch_depth_ stays balanced.
  EndBatch();
  return root;
}

// Builds a fresh object from the original's template; changes made to the original since then are
// not carried over.
GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  if (original.template_name_.empty()) {
    log::Error("Instantiate: '" + original.name_ +
               "' was not made from a template and cannot be copied");
    return nullptr;
  }
  return Instantiate(original.template_name_, parent);
}

}  // namespace lb
