/*
 * Plays two ad networks on one queue of callbacks. A load makes its draws, settles its outcome at
 * once and queues the answer; showing an ad goes to the presenter, whose events are queued the
 * same way. OnFrameStart takes out what is due and runs it, and only there do results reach the
 * AdNetwork base class. Both networks share the service's promotions, presenter, offline flag and
 * queue, while each has its own settings and random stream.
 */
#include "engine/platform/desktop_ad_service.h"

#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/time/clock.h"

namespace lb {
namespace {

// Each network's stream is the run's seed mixed with a constant of its own.
constexpr uint64_t kPrimarySalt = 0x5ad0'0001'a5a5'1e1eull;
constexpr uint64_t kSecondarySalt = 0x5ad0'0002'c3c3'7b7bull;

double GameNow() {
  return Clock::HasCurrent() ? Clock::Current().gameTime() : 0.0;
}

// With no current clock the frame reads 0, and OnFrameStart runs an entry only in a frame greater
// than its own, so entries then wait until a clock counts frames.
uint64_t FrameNow() {
  return Clock::HasCurrent() ? Clock::Current().frameCount() : 0;
}

const AdContent& HouseAd() {
  static const AdContent ad{"Lane Blitz", "Three frames. One champion.", "PLAY", "", {}, ""};
  return ad;
}

}  // namespace

class DesktopAdService::Network : public AdNetwork {
 public:
  Network(DesktopAdService& service, std::string name, const NetworkSettings& settings,
          uint64_t seed)
      : AdNetwork(std::move(name)), settings_(settings), service_(service), random_(seed) {}

  void SetFillRate(float rate) { settings_.fill_rate = std::clamp(rate, 0.0f, 1.0f); }

 protected:
  void DoInitialize(const AdNetworkSetup& /*setup*/) override {
    init_started_ = true;
    init_done_at_ = GameNow() + settings_.init_seconds;
    service_.Schedule(settings_.init_seconds, [this] { FinishInitialize(std::nullopt); });
  }

  void DoLoad(AdId id, AdFormat format, const std::string& unit) override {
    // The same three draws for every load, whatever it comes to.
    const float fill_draw = random_.Value01();
    const float delay = random_.Range(settings_.min_load_seconds, settings_.max_load_seconds);
    // The upper bound is at least 1, so the draw is made even with no promotions and the stream
    // keeps its step.
    const int pick = random_.Range(0, std::max(1, service_.PromotionCount()));
    if (unit.empty()) {
      Fail(id, 0.0f, {AdErrorKind::kInvalidRequest, "no unit given"});
      return;
    }
    if (!init_started_) {
      Fail(id, 0.0f, {AdErrorKind::kNotInitialized, "the network was never initialised"});
      return;
    }
    // A load made at 10.0 with initialising due to end at 10.3 and a drawn delay of 0.1 waits 0.3.
    const float wait =
        std::max(delay, static_cast<float>(std::max(0.0, init_done_at_ - GameNow())));
    if (service_.offline_) {
      Fail(id, wait, {AdErrorKind::kNetworkError, "the network is not reachable"});
      return;
    }
    // Should a draw be exactly 1, the strict comparison would refuse it even at a full rate, so
    // that rate is tested on its own.
    const bool filled = settings_.fill_rate >= 1.0f || fill_draw < settings_.fill_rate;
    if (!filled) {
      Fail(id, wait, {AdErrorKind::kNoFill, "no ad to show for " + unit});
      return;
    }
    // A copy, because SetPromotions may replace the list before the answer is due.
    AdContent content = service_.PickPromotion(pick);
    content.response =
        "desktop " + std::string(AdFormatName(format)) + " '" + content.headline + "' for " + unit;
    service_.Schedule(wait, [this, id, content = std::move(content)]() mutable {
      LoadSucceeded(id, std::move(content));
    });
  }

  void DoPresent(AdId id, AdFormat format, const AdContent& content) override {
    AdPresenter* presenter = service_.presenter_;
    AdPresenter::FullScreenEvents events;
    events.reward_earned = [this, id] {
      service_.Schedule(0.0f, [this, id] { ReportRewardEarned(id); });
    };
    events.closed = [this, id](AdShowEnd end) {
      service_.Schedule(0.0f, [this, id, end] { ReportClosed(id, end); });
    };
    if (presenter != nullptr && presenter->PresentFullScreen(id, format, content, events)) {
      service_.Schedule(0.0f, [this, id] { ReportShown(id); });
    } else {
      service_.Schedule(0.0f, [this, id] {
        ReportShowFailed(id, {AdErrorKind::kNotReady, "nothing can draw the ad"});
      });
    }
  }

  void DoDismiss(AdId id) override {
    if (AdPresenter* presenter = service_.presenter_) presenter->DismissFullScreen(id);
  }
  void DoShowBanner(AdId id, const AdContent& content) override {
    if (AdPresenter* presenter = service_.presenter_) presenter->ShowBanner(id, content);
  }
  void DoHideBanner(AdId id) override {
    if (AdPresenter* presenter = service_.presenter_) presenter->HideBanner(id);
  }
  void Defer(std::function<void()> fn) override { service_.Schedule(0.0f, std::move(fn)); }

 private:
  void Fail(AdId id, float delay, AdError error) {
    service_.Schedule(delay, [this, id, error = std::move(error)] { LoadFailed(id, error); });
  }

  NetworkSettings settings_;
  DesktopAdService& service_;
  Random random_;
  bool init_started_ = false;
  double init_done_at_ = 0.0;
};

// The networks are built before queue_ exists, as it is declared after them, so their constructors
// may keep the reference but must not schedule.
DesktopAdService::DesktopAdService(uint64_t seed, NetworkSettings primary,
                                   NetworkSettings secondary)
    : primary_(std::make_unique<Network>(*this, "primary", primary, seed ^ kPrimarySalt)),
      secondary_(std::make_unique<Network>(*this, "secondary", secondary, seed ^ kSecondarySalt)) {
  SetFillRates(primary.fill_rate, secondary.fill_rate);
}

// Defined here, where Network is complete, as unique_ptr needs to delete it. queue_ is destroyed
// before the networks its callbacks point to.
DesktopAdService::~DesktopAdService() = default;

AdNetwork& DesktopAdService::primary() {
  return *primary_;
}

AdNetwork& DesktopAdService::secondary() {
  return *secondary_;
}

void DesktopAdService::SetFillRates(float primary, float secondary) {
  primary_->SetFillRate(primary);
  secondary_->SetFillRate(secondary);
}

int DesktopAdService::PromotionCount() const {
  return static_cast<int>(promotions_.size());
}

// The remainder keeps a draw inside the list: with three promotions, 2 picks the last and 3 the
// first again.
const AdContent& DesktopAdService::PickPromotion(int draw) const {
  if (promotions_.empty()) return HouseAd();
  return promotions_[static_cast<size_t>(draw) % promotions_.size()];
}

void DesktopAdService::Schedule(float delay, std::function<void()> fn) {
  queue_.emplace(std::make_pair(GameNow() + std::max(0.0f, delay), next_serial_++),
                 Pending{FrameNow(), std::move(fn)});
}

void DesktopAdService::OnFrameStart() {
  const double now = GameNow() + 1e-9;
  const uint64_t frame = FrameNow();
  // What is due now runs; what it schedules waits for a later frame.
  std::vector<std::function<void()>> due;
  // The map is sorted by due time, so the first entry not yet due ends the search; a due one made
  // this frame is stepped over.
  for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now;) {
    if (it->second.frame < frame) {
      due.push_back(std::move(it->second.fn));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  for (std::function<void()>& fn : due) fn();
}

// Clearing last also drops anything the shutdowns queue.
void DesktopAdService::OnApplicationQuit() {
  primary_->Shutdown();
  secondary_->Shutdown();
  queue_.clear();
}

}  // namespace lb
