// BallSpawner: creates balls from the ball template, loaded on demand through the asset loader,
// gives each its mass, launch-force choice and material, and releases the template when no ball of
// it is left.
//
// Requests made while the template is still loading wait in a queue and are served in arrival
// order once it has loaded. Every ball gets a NotifyOnDestroy whose event hands the instance back.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/render/render_handles.h"
#include "game/lane/singleton_component.h"

namespace lb {

class NotifyOnDestroy;

class BallSpawner : public SingletonComponent<BallSpawner> {
 public:
  struct ThemeItemClass {
    int BallNumber = 0;  // the variant: index into ballMats
    int BallIndex = 0;   // the panel's slot 0, 1, 2: selects the launch force
    float Mass = 5.0f;
  };

  std::string ballItem;  // the ball template's address
  std::vector<render::MaterialHandle> ballMats;

  void SpawnItem(const ThemeItemClass& item) { SpawnObject(ballItem, item); }
  // Starts painting a variant's cover in the background, for a ball likely to be made soon (the
  // ball panel's three), so that the frame which first shows it need not paint it. Unknown
  // variants, and runs whose renderer paints nothing, are left alone.
  void PaintCoverAhead(int variant) const;
  void SpawnObject(const std::string& assetReference, const ThemeItemClass& item);
  void Remove(const std::string& assetReference, NotifyOnDestroy& notifier);

  // For tests and the trace: live balls made from a reference.
  size_t LiveCount(const std::string& assetReference) const;

 private:
  void CreateBall(const std::string& reference, const ThemeItemClass& item);

  std::map<std::string, std::vector<ObjectRef>> _spawnedObjects;
  std::map<std::string, std::deque<ThemeItemClass>> _queuedSpawnRequests;
  std::map<std::string, AsyncHandle<TemplateAsset>> _asyncOperationHandles;
};

}  // namespace lb
