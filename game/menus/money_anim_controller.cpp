/*
 * Moves one coin object with a delayed tween and reports its start and landing through two
 * actions. The payment itself lies in the landing action, so this code knows nothing of amounts.
 */
#include "game/menus/money_anim_controller.h"

#include <utility>

#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/audio/sound_manager.h"

namespace lb {

void MoneyAnimController::MoneyAnimation(const Vec3& position1, const Vec3& position2,
                                         std::function<void()> onStart,
                                         std::function<void()> onComplete) {
  GameObject& coin = gameObject();
  coin.transform().SetPosition(position1);
  const ObjectRef self = coin.ref();
  TweenPosition(coin, position2, MoveSeconds)
      .SetDelay(WaitSeconds)
      .OnStart([start = std::move(onStart)] {
        // Both actions may be left empty, and calling an empty std::function throws, hence the
        // test.
        if (start) start();
      })
      .OnComplete([self, landed = std::move(onComplete)] {
        if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Play("CoinSpend");
        if (landed) landed();
        // Comes last and goes through the ref, since the landing action may already have removed
        // the coin.
        if (GameObject* o = self.get()) World::Current().Destroy(o);
      });
}

}  // namespace lb
