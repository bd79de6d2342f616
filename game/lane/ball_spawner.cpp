/*
 * Turns a request into a finished ball in two asynchronous steps: SpawnObject loads the template
 * for a reference, then CreateBall makes an instance and sets it up in a completion callback. The
 * callbacks hold a Ref instead of a bare pointer because the spawner can go before they run. Three
 * maps keyed by reference hold the load handles, the waiting requests and the balls made. A
 * destroyed ball comes back through its NotifyOnDestroy to Remove, which drops the handle with the
 * last ball, so a later request loads the template again.
 */
#include "game/lane/ball_spawner.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "game/lane/ball_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/notify_on_destroy.h"
#include "game/lane/scene_object_controller.h"

namespace lb {

void BallSpawner::SpawnObject(const std::string& assetReference, const ThemeItemClass& item) {
  AssetLoader& loader = AssetLoader::Current();
  auto it = _asyncOperationHandles.find(assetReference);
  if (it == _asyncOperationHandles.end()) {
    AsyncHandle<TemplateAsset> handle = loader.LoadAssetAsync<TemplateAsset>(assetReference);
    // Stored before the callback is attached, so another request for this reference finds the load
    // under way and queues instead of starting a second one.
    _asyncOperationHandles[assetReference] = handle;
    Ref<BallSpawner> self(this);
    handle.OnCompleted([self, assetReference, item](const AsyncHandle<TemplateAsset>&) {
      BallSpawner* spawner = self.get();
      if (spawner == nullptr) return;
      spawner->CreateBall(assetReference, item);
      // The request that started the load is served first, from the lambda's copy, and then the
      // queue: requests A, B and C made during one load give balls in that order.
      auto queued = spawner->_queuedSpawnRequests.find(assetReference);
      while (queued != spawner->_queuedSpawnRequests.end() && !queued->second.empty()) {
        const ThemeItemClass next = queued->second.front();
        // Removed before the ball is made, so the same request cannot be served twice. The queue
        // is then looked up again rather than trusting an iterator across CreateBall.
        queued->second.pop_front();
        spawner->CreateBall(assetReference, next);
        queued = spawner->_queuedSpawnRequests.find(assetReference);
      }
    });
    return;
  }
  if (it->second.IsDone()) {
    CreateBall(assetReference, item);
  } else {
    _queuedSpawnRequests[assetReference].push_back(item);
  }
}

// Goes from variant to material to texture, and does nothing if there is no render system, the
// index is out of range or the renderer does not know the material.
void BallSpawner::PaintCoverAhead(int variant) const {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr || variant < 0 || static_cast<size_t>(variant) >= ballMats.size()) return;
  render::Renderer& renderer = system->renderer();
  if (const std::optional<render::MaterialDesc> material =
          renderer.GetMaterial(ballMats[static_cast<size_t>(variant)]))
    renderer.PaintAhead(material->texture);
}

void BallSpawner::CreateBall(const std::string& reference, const ThemeItemClass& item) {
  auto op = AssetLoader::Current().InstantiateAsync(reference, Vec3(0.0f),
                                                    Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
  AsyncHandle<TemplateAsset> handle(op);
  Ref<BallSpawner> self(this);
  handle.OnCompleted([self, reference, item, op](const AsyncHandle<TemplateAsset>&) {
    BallSpawner* spawner = self.get();
    // Checked before the spawner, because with no instance there is nothing to hand back, whether
    // or not the spawner is still there.
    GameObject* instance = op->instance.get();
    if (instance == nullptr) {
      log::Error("ball spawner: no ball could be made from \"" + reference + "\"");
      return;
    }
    if (spawner == nullptr) {
      // The spawner went with its scene while the ball was being made.
      AssetLoader::Current().ReleaseInstance(instance);
      return;
    }
    spawner->_spawnedObjects[reference].push_back(instance->ref());
    // Starts as the requested mass and is replaced by the rigid body's own value after
    // SetBallMass, so the trace reports what physics uses.
    float mass = item.Mass;
    if (auto* ball = instance->GetComponent<BallController>())
      ball->SetBallMass(item.Mass, item.BallIndex);
    if (auto* rb = instance->GetComponent<RigidBody>()) mass = rb->mass();
    // A variant without a material still gives a playable ball: it is logged, and the rest of the
    // setup goes on.
    if (item.BallNumber >= 0 && static_cast<size_t>(item.BallNumber) < spawner->ballMats.size()) {
      if (auto* renderer = instance->GetComponentInChildren<MeshRenderer>()) {
        renderer->material = spawner->ballMats[static_cast<size_t>(item.BallNumber)];
      }
    } else {
      log::Warning("ball spawner: ball variant " + std::to_string(item.BallNumber) +
                   " has no material; the ball keeps its template's cover");
    }
    if (SceneObjectController* scene = SceneObjectController::Inst()) scene->SetBall(instance);
    auto* notifier = instance->AddComponent<NotifyOnDestroy>();
    notifier->SubscribeDestroyed([self](const std::string& ref, NotifyOnDestroy& n) {
      if (BallSpawner* s = self.get()) {
        s->Remove(ref, n);
      } else if (AssetLoader::HasCurrent()) {
        // The spawner is gone (its scene is closing): still hand the instance back, so the
        // loader lets go of the template.
        AssetLoader::Current().ReleaseInstance(&n.gameObject());
      }
    });
    notifier->SetAssetReference(reference);
    Trace::Emit("ball", Json{{"slot", item.BallIndex},
                             {"variant", item.BallNumber},
                             {"mass", mass},
                             {"by", GamePlayManager::IsBallThrowAutomatic ? "auto" : "player"}});
  });
}

// The instance is released even when its reference is not in the map. With two balls listed, the
// first removal leaves the template loaded and the second releases it.
void BallSpawner::Remove(const std::string& assetReference, NotifyOnDestroy& notifier) {
  GameObject* instance = &notifier.gameObject();
  AssetLoader::Current().ReleaseInstance(instance);
  auto list = _spawnedObjects.find(assetReference);
  if (list == _spawnedObjects.end()) return;
  // Entries whose object has already gone are dropped too, since a dead one would keep the list
  // from emptying and the template loaded.
  std::erase_if(list->second, [instance](const ObjectRef& r) { return !r || r.get() == instance; });
  if (!list->second.empty()) return;
  auto handle = _asyncOperationHandles.find(assetReference);
  if (handle != _asyncOperationHandles.end()) {
    if (handle->second.IsValid()) AssetLoader::Current().Release(handle->second);
    _asyncOperationHandles.erase(handle);
  }
}

// Counts the references that still resolve, because a list may hold dead entries until the next
// Remove.
size_t BallSpawner::LiveCount(const std::string& assetReference) const {
  auto list = _spawnedObjects.find(assetReference);
  if (list == _spawnedObjects.end()) return 0;
  size_t n = 0;
  for (const ObjectRef& r : list->second) n += r ? 1 : 0;
  return n;
}

}  // namespace lb
