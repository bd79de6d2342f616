// An ad network for tests: every load and show is recorded and the test answers them. Answers,
// like a real network's, reach the game at the start of the next frame (through the running
// engine).
//
// Rules: initialisation completes in the next frame unless `hold_initialize` is set (then the test
// calls CompleteInitialize). A show presents at once unless `present_fails` is set; the test then
// plays the viewer: EarnReward, Close. Answering an id that is not waiting for that answer does
// nothing, as the base class ignores it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ad_network.h"

namespace lb {

class FakeAdNetwork : public AdNetwork {
 public:
  struct Request {
    AdId id;
    AdFormat format;
    std::string unit;
  };

  explicit FakeAdNetwork(std::string name = "primary") : AdNetwork(std::move(name)) {}

  // ---- What the game asked for ----
  std::vector<Request> requests;    // every load, in order
  std::vector<AdId> presented;      // every full-screen ad put on screen
  std::vector<AdId> dismissed;      // taken off screen by Destroy or Shutdown
  std::vector<AdId> banners_shown;  // every ShowBanner that showed
  int initialize_calls = 0;
  AdNetworkSetup last_setup;

  bool hold_initialize = false;
  bool present_fails = false;

  // The latest load of `format` (kNoAd when none), and how many there were.
  AdId LastRequest(AdFormat format) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->format == format) return it->id;
    return kNoAd;
  }
  int RequestCount(AdFormat format) const {
    int count = 0;
    for (const Request& r : requests) count += r.format == format ? 1 : 0;
    return count;
  }

  // ---- The test's answers, each reaching the game in the next frame ----
  void CompleteInitialize(std::optional<AdError> error = std::nullopt) {
    Defer([this, error] { FinishInitialize(error); });
  }
  void Fill(AdId id, AdContent content = {}) {
    Defer([this, id, content = std::move(content)]() mutable {
      LoadSucceeded(id, std::move(content));
    });
  }
  void Fail(AdId id, AdErrorKind kind = AdErrorKind::kNoFill) {
    Defer([this, id, kind] { LoadFailed(id, {kind, "answered by the test"}); });
  }
  void EarnReward(AdId id) {
    Defer([this, id] { ReportRewardEarned(id); });
  }
  void Close(AdId id, AdShowEnd end = AdShowEnd::kCompleted) {
    Defer([this, id, end] { ReportClosed(id, end); });
  }

 protected:
  void DoInitialize(const AdNetworkSetup& setup) override {
    ++initialize_calls;
    last_setup = setup;
    if (!hold_initialize) CompleteInitialize();
  }
  void DoLoad(AdId id, AdFormat format, const std::string& unit) override {
    requests.push_back({id, format, unit});
  }
  void DoPresent(AdId id, AdFormat /*format*/, const AdContent& /*content*/) override {
    if (present_fails) {
      Defer([this, id] { ReportShowFailed(id, {AdErrorKind::kNotReady, "failed to present"}); });
      return;
    }
    presented.push_back(id);
    Defer([this, id] { ReportShown(id); });
  }
  void DoDismiss(AdId id) override { dismissed.push_back(id); }
  void DoShowBanner(AdId id, const AdContent& /*content*/) override { banners_shown.push_back(id); }
  void DoHideBanner(AdId /*id*/) override {}
};

}  // namespace lb
