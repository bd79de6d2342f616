/*
 * Keeps a list of registered assets and answers each request by posting a task to the engine, so
 * the caller receives a pending operation before anything is looked up. The task finds the entry,
 * takes a hold on it, fills in the operation and runs its callbacks through Complete. Holds are
 * counted per entry: the first makes the asset and the last one returned drops it.
 * ReleaseOperation gives a request's hold back, and a request released before its task runs does
 * nothing.
 */
#include "engine/assets/asset_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/runtime/engine.h"

namespace lb {
void AssetLoader::Defer(std::function<void()> fn) {
  Engine::Current().Post(std::move(fn), 1);
}

void AssetLoader::RegisterErased(std::string address, std::vector<std::string> labels,
                                 std::type_index type,
                                 std::function<std::shared_ptr<const void>()> factory) {
  Entry e;
  e.address = std::move(address);
  e.labels = std::move(labels);
  e.type = type;
  e.factory = std::move(factory);
  entries_.push_back(std::move(e));
}

void AssetLoader::RegisterTemplate(std::string address, std::string template_name,
                                   std::vector<std::string> labels) {
  Entry e;
  e.address = std::move(address);
  e.labels = std::move(labels);
  e.type = std::type_index(typeid(TemplateAsset));
  // The lambda takes its own copy of the name here, so the move into the entry further down must
  // stay after it.
  e.factory = [name = template_name]() -> std::shared_ptr<const void> {
    return std::make_shared<TemplateAsset>(TemplateAsset{name});
  };
  e.template_name = std::move(template_name);
  entries_.push_back(std::move(e));
}

// A linear search in which the first entry registered under an address wins. The pointer leads
// into a vector, so registering another asset can invalidate it.
AssetLoader::Entry* AssetLoader::FindEntry(std::string_view address) {
  for (Entry& e : entries_) {
    if (e.address == address) return &e;
  }
  return nullptr;
}

const AssetLoader::Entry* AssetLoader::FindEntry(std::string_view address) const {
  for (const Entry& e : entries_) {
    if (e.address == address) return &e;
  }
  return nullptr;
}

// The operation is marked done before its callbacks run, and they are swapped out first. A
// callback that calls OnCompleted on the same request therefore finds it done and is deferred,
// instead of growing the list being walked.
void AssetLoader::Complete(const std::shared_ptr<detail::AsyncOperation>& op, AsyncStatus status) {
  op->done = true;
  op->status = status;
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(op->callbacks);
  for (auto& cb : callbacks) cb();
}

// Runs the factory only when nothing is loaded. Two loads in a row give load_count 1 and holds 2;
// after both are released, a third load runs the factory again and load_count becomes 2. A factory
// that returns null still marks the entry as loaded, so it isn't retried while holds remain.
void AssetLoader::Hold(Entry& e) {
  if (!e.is_loaded) {
    e.is_loaded = true;
    ++e.load_count;
    if (e.factory) e.loaded = e.factory();
  }
  ++e.holds;
}

// Ignores an unknown address or an entry without holds, so the count can't go below zero.
// Resetting drops only the loader's own reference: a result someone still shares lives on.
void AssetLoader::LetGo(std::string_view address) {
  Entry* e = FindEntry(address);
  if (e == nullptr || e->holds <= 0) return;
  if (--e->holds == 0) {
    e->is_loaded = false;
    e->loaded.reset();
  }
}

std::shared_ptr<detail::AsyncOperation> AssetLoader::LoadErased(std::string_view address,
                                                                std::type_index type) {
  auto op = std::make_shared<detail::AsyncOperation>();
  op->address = std::string(address);
  Engine::Current().Post(
      [this, op, type] {
        if (!op->valid) return;
        Entry* e = FindEntry(op->address);
        // An asset registered under another type fails just like a missing address, because Result
        // casts the untyped pointer on the strength of this check.
        if (e == nullptr || e->type != type) {
          log::Error("AssetLoader: no asset of the requested type at '" + op->address + "'");
          Complete(op, AsyncStatus::kFailed);
          return;
        }
        Hold(*e);
        op->holds_asset = true;
        // The result must be in place before Complete, whose callbacks may read it straight away.
        op->result = e->loaded;
        Complete(op, e->loaded ? AsyncStatus::kSucceeded : AsyncStatus::kFailed);
      },
      latency_frames_);
  return op;
}

AsyncHandle<LocationList> AssetLoader::LoadResourceLocationsAsync(std::string_view label) {
  auto op = std::make_shared<detail::AsyncOperation>();
  const std::string wanted(label);
  Engine::Current().Post(
      [this, op, wanted] {
        if (!op->valid) return;
        auto list = std::make_shared<LocationList>();
        // The labels are searched when the task runs, so assets registered after the request are
        // found too. The list takes no hold on the assets, and an empty one still succeeds.
        for (const Entry& e : entries_) {
          if (std::find(e.labels.begin(), e.labels.end(), wanted) != e.labels.end()) {
            list->addresses.push_back(e.address);
          }
        }
        op->result = list;
        Complete(op, AsyncStatus::kSucceeded);
      },
      latency_frames_);
  return AsyncHandle<LocationList>(op);
}

std::shared_ptr<detail::AsyncOperation> AssetLoader::InstantiateAsync(std::string_view address,
                                                                      const Vec3& position,
                                                                      const Quat& rotation,
                                                                      GameObject* parent) {
  auto op = std::make_shared<detail::AsyncOperation>();
  op->address = std::string(address);
  // The parent is kept as a reference rather than a pointer because it may be destroyed before the
  // task runs. The flag tells that case from a request that never had a parent, which creates a
  // root object.
  ObjectRef parent_ref = parent != nullptr ? parent->ref() : ObjectRef();
  const bool wants_parent = parent != nullptr;
  Engine::Current().Post(
      [this, op, position, rotation, parent_ref, wants_parent] {
        if (!op->valid) return;
        Entry* e = FindEntry(op->address);
        if (e == nullptr || e->template_name.empty()) {
          log::Error("AssetLoader: no template at '" + op->address + "'");
          Complete(op, AsyncStatus::kFailed);
          return;
        }
        if (wants_parent && !parent_ref) {
          log::Warning("AssetLoader: the parent of '" + op->address +
                       "' was destroyed before it loaded");
          Complete(op, AsyncStatus::kFailed);
          return;
        }
        Hold(*e);
        op->holds_asset = true;
        GameObject* instance =
            World::Current().Instantiate(e->template_name, parent_ref.get(), position, rotation);
        if (instance == nullptr) {
          // Undoes the hold at once and clears the flag, so that releasing the failed operation
          // later doesn't give the same hold back twice.
          LetGo(op->address);
          op->holds_asset = false;
          Complete(op, AsyncStatus::kFailed);
          return;
        }
        op->instance = instance->ref();
        // The map keeps the operation, and with it the hold, even if the caller drops the one
        // returned. It is filled before Complete so that a callback can already release the
        // instance.
        instances_[instance->id().Packed()] = op;
        Complete(op, AsyncStatus::kSucceeded);
      },
      latency_frames_);
  return op;
}

bool AssetLoader::ReleaseInstance(GameObject* instance) {
  if (instance == nullptr) return false;
  auto it = instances_.find(instance->id().Packed());
  if (it == instances_.end()) return false;
  // This copy keeps the operation alive once its map entry is erased. Erasing before Destroy means
  // a nested release of the same object finds nothing and returns false.
  std::shared_ptr<detail::AsyncOperation> op = it->second;
  instances_.erase(it);
  World::Current().Destroy(instance);
  ReleaseOperation(op);
  return true;
}

void AssetLoader::ReleaseOperation(const std::shared_ptr<detail::AsyncOperation>& op) {
  if (!op || !op->valid) return;
  // Clearing the flag first makes a second release, through any copy of the handle, do nothing.
  op->valid = false;
  if (op->holds_asset) {
    op->holds_asset = false;
    LetGo(op->address);
  }
}

bool AssetLoader::IsLoaded(std::string_view address) const {
  const Entry* e = FindEntry(address);
  return e != nullptr && e->is_loaded;
}

int AssetLoader::LoadCount(std::string_view address) const {
  const Entry* e = FindEntry(address);
  return e != nullptr ? e->load_count : 0;
}

}  // namespace lb
