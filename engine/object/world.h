// World: owns every GameObject and Component, the loaded scenes, the registered scenes and
// templates, and runs the lifecycle passes.
//
// Rules:
// - One current World per process (World::Current()); Refs resolve through it.
// - Collections are never changed while they are iterated: components added during a pass join the
//   next pass; destroyed ones are skipped at once and removed after the pass.
// - Building a scene or instantiating a template is a batch: every object is created first, then
//   every new component gets Awake (+ OnEnable), in creation order, before any Start.
// - Destroy is deferred to FlushDestroyed() at the end of the frame; DestroyImmediate runs the
//   callbacks and empties every Ref at once; memory is freed at the end of the frame either way.
// - Loading a scene in single mode destroys the objects of every loaded scene except those marked
// to
//   survive scene loads, then builds the new scene.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scoped_current.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace lb {

using SceneBuilder = std::function<void(World&, Scene&)>;
// Builds a template's object tree under `parent` (may be null) and returns its root.
using TemplateBuilder = std::function<GameObject*(World&, GameObject* parent)>;

enum class LoadSceneMode { kSingle, kAdditive };

class World : public ScopedCurrent<World, CurrentRule::kOnlyOne> {
 public:
  World();
  ~World();

  // ---- Objects ----
  // A new active object as the last child of `parent`, or a root of the scene being built / the
  // active scene.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  // Moves a root object (or the root of the given object) into the scene that survives loads.
  void DontDestroyOnLoad(GameObject* object);

  // Every live component of type T, in creation order; only those on objects active in the
  // hierarchy unless `include_inactive`. The components of each queried type are remembered and
  // the list is rebuilt only when components have been added or removed since, so a query a frame
  // costs a walk over that type's components, not over all of them.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const SlotId id : CachedOfType(&detail::kComponentTypeKey<T>, &MatchesType<T>)) {
      Component* c = ComponentAt(id);
      if (c == nullptr || c->destroyed_) continue;
      if (!include_inactive && !c->gameObject().activeInHierarchy()) continue;
      out.push_back(CastCached<T>(c));
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (const SlotId id : CachedOfType(&detail::kComponentTypeKey<T>, &MatchesType<T>)) {
      Component* c = ComponentAt(id);
      if (c == nullptr || c->destroyed_) continue;
      if (!include_inactive && !c->gameObject().activeInHierarchy()) continue;
      return CastCached<T>(c);
    }
    return nullptr;
  }
  // An active root-level object found by path ("Root/Child/Grandchild") in any loaded scene.
  GameObject* FindByPath(std::string_view path) const;

  // Changes whenever an object is created, destroyed, moved to another parent or among its
  // siblings, or a component is added or removed: what a cache of the tree's shape is keyed by.
  uint64_t structureVersion() const { return structure_version_; }

  Component* ComponentAt(SlotId id) const;
  GameObject* ObjectAt(SlotId id) const;
  size_t ObjectCount() const { return object_count_; }

  // ---- Scenes ----
  void RegisterScene(std::string name, int build_index, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::optional<std::string> SceneNameForIndex(int build_index) const;
  // Loads at once (no frame passes). Returns false (logged) for an unknown scene.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::kSingle);
  // Loads at the start of the next frame, then calls `on_loaded`.
  bool LoadSceneAsync(std::string_view name, LoadSceneMode mode, std::function<void()> on_loaded);
  // Destroys the scene's objects at the start of the next frame.
  void UnloadSceneAsync(std::string_view name);
  Scene* ActiveScene() const { return active_scene_; }
  Scene* GetSceneByName(std::string_view name) const;
  std::vector<Scene*> LoadedScenes() const;
  Scene& PersistentScene() { return *persistent_scene_; }
  // Called with the scene's name whenever a scene has finished loading.
  void SetSceneLoadedListener(std::function<void(const Scene&)> listener) {
    scene_loaded_listener_ = std::move(listener);
  }

  // ---- Templates ----
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  // A copy of the template under `parent`, its root placed at the given world pose before Awake.
  // Returns null (logged) for an unknown template.
  GameObject* Instantiate(std::string_view template_name, GameObject* parent = nullptr);
  GameObject* Instantiate(std::string_view template_name, GameObject* parent, const Vec3& position,
                          const Quat& rotation);
  // A copy of an object made from a template (rebuilt from that template); null (logged) otherwise.
  GameObject* Instantiate(const GameObject& original, GameObject* parent);

  // ---- Lifecycle passes (called by the frame loop) ----
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // Runs queued scene loads/unloads and their callbacks.
  void RunSceneOperations();
  // Destroys what Destroy queued and frees the memory of everything destroyed this frame.
  void FlushDestroyed();
  // Calls fn for each live, active-and-enabled component (used by systems for broadcasts).
  void ForEachActiveComponent(const std::function<void(Component&)>& fn);

  // Nesting batch: Awake/OnEnable of components added inside are deferred to the end of the batch.
  void BeginBatch() { ++batch_depth_; }
  void EndBatch();

 private:
  friend class GameObject;
  friend class Component;

  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  struct SceneEntry {
    std::string name;
    int build_index;
    SceneBuilder builder;
  };
  struct SceneOperation {
    enum class Kind { kLoad, kUnload } kind;
    std::string name;
    LoadSceneMode mode;
    std::function<void()> on_loaded;
  };

  void AttachComponent(GameObject* object, std::unique_ptr<Component> component);
  void WakeComponent(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  // Re-derives active_in_hierarchy for a subtree and sends OnEnable/OnDisable as it changes.
  void PropagateActive(GameObject* object);
  void DestroyTree(GameObject* object);
  void ReleaseTree(GameObject* object);
  void RemoveFromParentOrScene(GameObject* object);
  void AddRoot(Scene* scene, GameObject* object);
  void SetSceneRecursive(GameObject* object, Scene* scene);
  void UnloadSceneNow(Scene* scene);
  GameObject* InstantiateAt(std::string_view template_name, GameObject* parent,
                            const Vec3* position, const Quat* rotation);
  bool BuildScene(const SceneEntry& entry);
  const SceneEntry* FindSceneEntry(std::string_view name) const;
  // Calls fn for each live component of `ids` (taken as they are when the pass begins); components
  // added meanwhile join live_ after the outermost pass.
  template <class Fn>
  void RunPassOver(const std::vector<SlotId>& ids, Fn&& fn);
  template <class Fn>
  void RunPass(Fn&& fn);
  // FixedUpdate, Update or LateUpdate for every started, active and enabled component, walking
  // only the components whose class may override it (see PassList).
  template <class Fn>
  void RunOverridablePass(Component::Pass pass, Fn&& call);
  void NoteLiveChanged() { ++live_version_; }
  void NoteStructureChanged() { ++structure_version_; }
  // Something that decides whether a waiting component may start changed (see RunPendingStarts).
  void NoteStartConditionsChanged() { ++start_conditions_version_; }
  // A component the type cache listed for T: a plain cast when T is a component class (the cache
  // already checked it), a checked one for interfaces mixed into components.
  template <class T>
  static T* CastCached(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  template <class T>
  static bool MatchesType(const Component* c) {
    // The object's own query cache already knows its components of type T.
    const ComponentList<T> list = c->gameObject().ComponentsOfType<T>();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list.component(i) == c) return true;
    }
    return false;
  }
  // The ids of the live components for which `matches` holds, in creation order, from the cache.
  const std::vector<SlotId>& CachedOfType(const void* type_key,
                                          bool (*matches)(const Component*)) const;
  void CompactLive();

  uint32_t epoch_ = 1;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> free_objects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> free_components_;
  size_t object_count_ = 0;

  std::vector<SlotId> live_;          // components in creation order
  std::vector<SlotId> pending_live_;  // added during a pass
  uint64_t live_version_ = 1;         // bumped whenever live_ changes
  // The live components of one overridable pass, in creation order, less those already found to
  // have no override for it (calling them would do nothing). Rebuilt from live_ when live_ has
  // changed or more components were found out.
  struct PassList {
    std::vector<SlotId> ids;
    uint64_t live_version = 0;
    bool stale = true;
    bool running = false;
  };
  PassList pass_lists_[Component::kPassCount];
  std::vector<SlotId> pending_start_;
  // The components in pending_start_ that the last start pass left waiting (inactive, disabled or
  // not yet woken), and the start-conditions version that pass began at: while nothing was added
  // and nothing was woken, enabled or activated since, none of them can start and the pass is
  // skipped.
  size_t waiting_count_ = 0;
  uint64_t waiting_version_ = 0;
  uint64_t start_conditions_version_ = 1;
  std::vector<SlotId> batch_wake_;
  int pass_depth_ = 0;
  int batch_depth_ = 0;
  bool live_dirty_ = false;

  std::vector<SlotId> destroy_queue_objects_;
  std::vector<SlotId> destroy_queue_components_;
  std::vector<std::unique_ptr<GameObject>> graveyard_objects_;
  std::vector<std::unique_ptr<Component>> graveyard_components_;

  std::vector<SceneEntry> scene_entries_;
  std::vector<std::unique_ptr<Scene>> loaded_scenes_;
  std::unique_ptr<Scene> persistent_scene_;
  Scene* active_scene_ = nullptr;
  Scene* building_scene_ = nullptr;
  int next_scene_handle_ = 1;
  std::deque<SceneOperation> scene_operations_;
  std::function<void(const Scene&)> scene_loaded_listener_;

  std::unordered_map<std::string, TemplateBuilder> templates_;

  struct TypeCache {
    uint64_t version = 0;
    std::vector<SlotId> ids;
  };
  uint64_t components_version_ = 1;  // bumped when a component is added or removed
  uint64_t structure_version_ = 1;
  mutable std::unordered_map<const void*, TypeCache> type_cache_;  // by detail::kComponentTypeKey
};

// Shorthands for game code.
template <class T>
T* FindObjectOfType(bool include_inactive = false) {
  return World::Current().FindObjectOfType<T>(include_inactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
  return World::Current().FindObjectsOfType<T>(include_inactive);
}
inline void Destroy(GameObject* object) {
  World::Current().Destroy(object);
}
inline void DestroyImmediate(GameObject* object) {
  World::Current().DestroyImmediate(object);
}

}  // namespace lb
