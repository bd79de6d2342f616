// DesktopAdService: the ad networks of the desktop, where no ad SDK exists. One simulated service
// stands in for both the primary and the second network and behaves as the real ones do as far as
// the game can see: loads that succeed or fail after a delay, ads that cover the screen until they
// are closed, videos that can be skipped, every answer on the main thread in a later frame.
//
// Rules:
// - Each network answers a load after a delay drawn from [min_load_seconds, max_load_seconds] of
//   game time. It fills when a draw from [0, 1] falls below its fill rate (a rate of 1 always
//   fills, 0 never), otherwise it answers "no fill". Offline (SetOffline, the --offline flag)
//   every load fails with a network error after its delay. An empty unit is an invalid request,
//   answered in the next frame.
// - Draws come from a random stream of each network's own, seeded from the run's seed: three per
//   load (fill, delay, promotion) in that order whatever the outcome, so a seed replays the same
//   ads and one network's traffic never changes the other's.
// - Initialising takes init_seconds; loads asked for before it completes are answered no sooner.
//   A load on a network never initialised fails as "not initialised".
// - A filled ad is one of the game's promotions (SetPromotions), picked at random; with none, a
//   plain house ad. Shows go to the presenter (SetPresenter); without one a full-screen ad fails
//   to present and a banner shows nothing.
// - Answers and the presenter's events are delivered at the start of a later frame
//   (OnFrameStart), in the order of their due times, ties in the order they were made.
// - When the app quits (OnApplicationQuit) both networks shut down: what is on screen goes and
//   outstanding loads are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/ad_network.h"
#include "engine/platform/ad_presenter.h"
#include "engine/runtime/engine_system.h"

namespace lb {

class DesktopAdService : public EngineSystem {
 public:
  struct NetworkSettings {
    float fill_rate = 0.9f;
    float min_load_seconds = 0.4f;
    float max_load_seconds = 1.8f;
    float init_seconds = 0.2f;
  };
  static constexpr NetworkSettings kPrimaryDefaults{0.9f, 0.4f, 1.8f, 0.2f};
  static constexpr NetworkSettings kSecondaryDefaults{0.75f, 0.6f, 2.5f, 0.3f};

  explicit DesktopAdService(uint64_t seed, NetworkSettings primary = kPrimaryDefaults,
                            NetworkSettings secondary = kSecondaryDefaults);
  ~DesktopAdService() override;
  DesktopAdService(const DesktopAdService&) = delete;
  DesktopAdService& operator=(const DesktopAdService&) = delete;

  AdNetwork& primary();
  AdNetwork& secondary();

  // Fill rates are clamped to [0, 1].
  void SetFillRates(float primary, float secondary);
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }
  void SetPromotions(std::vector<AdContent> promotions) { promotions_ = std::move(promotions); }
  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  AdPresenter* presenter() const { return presenter_; }

  void OnFrameStart() override;
  void OnApplicationQuit() override;

  // Answers and events waiting for their frame.
  size_t PendingCount() const { return queue_.size(); }

 private:
  class Network;
  friend class Network;

  // Runs `fn` at the start of the first later frame at least `delay` seconds of game time on.
  void Schedule(float delay, std::function<void()> fn);
  const AdContent& PickPromotion(int draw) const;
  int PromotionCount() const;

  struct Pending {
    uint64_t frame;  // the frame it was made in; it runs in a later one
    std::function<void()> fn;
  };

  std::unique_ptr<Network> primary_;
  std::unique_ptr<Network> secondary_;
  std::vector<AdContent> promotions_;
  AdPresenter* presenter_ = nullptr;
  bool offline_ = false;
  uint64_t next_serial_ = 0;
  std::map<std::pair<double, uint64_t>, Pending> queue_;  // by (due game time, serial)
};

}  // namespace lb
