// AssetLoader: assets addressed by reference (an address string) or by label, loaded
// asynchronously.
//
// Rules:
// - Content registers each addressable asset with an address, labels and a factory that makes it;
//   templates (object trees) are registered by the name of a World template.
// - Every request completes on the main thread, at the start of a later frame (after the loader's
//   latency, 2 frames by default), never inside the call that made it. Completion callbacks added
//   after completion run at the next frame start too.
// - A loaded asset stays in memory while any handle to it is held (not released); releasing the
//   last one unloads it, so the next load makes it again (LoadCount counts the makings).
// - InstantiateAsync loads the template (holding it) and creates a copy; ReleaseInstance destroys
//   the copy and lets go of that hold. A released handle reads as not valid.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scoped_current.h"
#include "engine/object/ref.h"

namespace lb {

class GameObject;

enum class AsyncStatus { kNone, kSucceeded, kFailed };

namespace detail {
struct AsyncOperation {
  bool done = false;
  bool valid = true;
  AsyncStatus status = AsyncStatus::kNone;
  std::shared_ptr<const void> result;
  std::vector<std::string> locations;
  ObjectRef instance;
  std::string address;
  bool holds_asset = false;  // counts towards keeping `address` loaded
  std::vector<std::function<void()>> callbacks;
};
}  // namespace detail

// A handle to one request. Copies share the request.
template <class T>
class AsyncHandle {
 public:
  AsyncHandle() = default;
  explicit AsyncHandle(std::shared_ptr<detail::AsyncOperation> op) : op_(std::move(op)) {}

  bool IsValid() const { return op_ != nullptr && op_->valid; }
  bool IsDone() const { return IsValid() && op_->done; }
  AsyncStatus Status() const { return IsValid() ? op_->status : AsyncStatus::kNone; }
  std::shared_ptr<const T> Result() const {
    return IsDone() ? std::static_pointer_cast<const T>(op_->result) : nullptr;
  }
  // Called once when the request completes (at the next frame start if it already has).
  void OnCompleted(std::function<void(const AsyncHandle<T>&)> fn) const;

  const std::shared_ptr<detail::AsyncOperation>& operation() const { return op_; }

 private:
  std::shared_ptr<detail::AsyncOperation> op_;
};

// What loading a template's address gives: the World template to instantiate.
struct TemplateAsset {
  std::string template_name;
};

struct LocationList {
  std::vector<std::string> addresses;
};

// Current() is the most recently made loader that still exists.
class AssetLoader : public ScopedCurrent<AssetLoader> {
 public:
  template <class T>
  void RegisterAsset(std::string address, std::vector<std::string> labels,
                     std::function<std::shared_ptr<const T>()> factory) {
    RegisterErased(std::move(address), std::move(labels), std::type_index(typeid(T)),
                   [f = std::move(factory)]() -> std::shared_ptr<const void> { return f(); });
  }
  // An addressable object tree: the World template named `template_name`.
  void RegisterTemplate(std::string address, std::string template_name,
                        std::vector<std::string> labels = {});

  template <class T>
  AsyncHandle<T> LoadAssetAsync(std::string_view address) {
    return AsyncHandle<T>(LoadErased(address, std::type_index(typeid(T))));
  }
  // The addresses of every asset carrying `label`, in registration order.
  AsyncHandle<LocationList> LoadResourceLocationsAsync(std::string_view label);
  // Loads the template at `address` and creates a copy with the root at the given pose, under
  // `parent` (may be null). The handle's instance() is the copy once done.
  std::shared_ptr<detail::AsyncOperation> InstantiateAsync(std::string_view address,
                                                           const Vec3& position,
                                                           const Quat& rotation,
                                                           GameObject* parent);
  // Destroys an instance made by InstantiateAsync and lets go of its template. False (and nothing
  // happens) for objects the loader did not make.
  bool ReleaseInstance(GameObject* instance);

  template <class T>
  void Release(AsyncHandle<T>& handle) {
    ReleaseOperation(handle.operation());
  }
  void ReleaseOperation(const std::shared_ptr<detail::AsyncOperation>& op);

  bool IsLoaded(std::string_view address) const;
  int LoadCount(std::string_view address) const;
  void SetLatencyFrames(int frames) { latency_frames_ = frames < 1 ? 1 : frames; }

  // Runs `fn` at the start of a later frame (used by handles).
  void Defer(std::function<void()> fn);

 private:
  struct Entry {
    std::string address;
    std::vector<std::string> labels;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<const void>()> factory;
    std::string template_name;  // non-empty for templates
    std::shared_ptr<const void> loaded;
    bool is_loaded = false;
    int holds = 0;
    int load_count = 0;
  };

  void RegisterErased(std::string address, std::vector<std::string> labels, std::type_index type,
                      std::function<std::shared_ptr<const void>()> factory);
  std::shared_ptr<detail::AsyncOperation> LoadErased(std::string_view address,
                                                     std::type_index type);
  Entry* FindEntry(std::string_view address);
  const Entry* FindEntry(std::string_view address) const;
  void Complete(const std::shared_ptr<detail::AsyncOperation>& op, AsyncStatus status);
  void Hold(Entry& e);
  void LetGo(std::string_view address);

  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, std::shared_ptr<detail::AsyncOperation>> instances_;  // by object id
  int latency_frames_ = 2;
};

template <class T>
void AsyncHandle<T>::OnCompleted(std::function<void(const AsyncHandle<T>&)> fn) const {
  if (!op_) return;
  if (op_->done) {
    AssetLoader::Current().Defer([op = op_, fn = std::move(fn)] { fn(AsyncHandle<T>(op)); });
    return;
  }
  // The request keeps its callbacks; they hold it weakly so a request that never completes (its
  // world torn down first) is not kept alive by its own callback.
  std::weak_ptr<detail::AsyncOperation> weak = op_;
  op_->callbacks.push_back([weak, fn = std::move(fn)] {
    if (std::shared_ptr<detail::AsyncOperation> op = weak.lock()) fn(AsyncHandle<T>(op));
  });
}

}  // namespace lb
