/*
 * Tracks requested ads as entries in one map keyed by id and moves them through loading, loaded,
 * presenting and showing, tracing the steps. Public calls check an entry's state and hand the
 * platform work to the Do hooks; the implementation answers through FinishInitialize, the Load
 * results and the Report methods, which check the state again and ignore answers that no longer
 * fit. An entry goes away on a failed load, a failed or finished show, or Release, after which its
 * id finds nothing. Banners stay loaded while on screen and keep their visibility in a separate
 * flag.
 */
#include "engine/platform/ad_network.h"

#include <utility>

#include "engine/core/trace.h"
#include "engine/platform/services.h"
#include "engine/runtime/engine.h"

namespace lb {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::kInterstitial:
      return "interstitial";
    case AdFormat::kRewarded:
      return "rewarded";
    case AdFormat::kBanner:
      return "banner";
    case AdFormat::kNative:
      return "native";
  }
  return "?";
}

std::string_view AdErrorKindName(AdErrorKind kind) {
  switch (kind) {
    case AdErrorKind::kNoFill:
      return "no fill";
    case AdErrorKind::kNetworkError:
      return "network error";
    case AdErrorKind::kNotInitialized:
      return "not initialised";
    case AdErrorKind::kInvalidRequest:
      return "invalid request";
    case AdErrorKind::kNotReady:
      return "not ready";
  }
  return "?";
}

std::string AdError::Describe() const {
  std::string text(AdErrorKindName(kind));
  // A network error with message "timeout" reads "network error: timeout"; without a message the
  // kind name stands alone, with no colon.
  if (!message.empty()) text += ": " + message;
  return text;
}

namespace {

bool IsFullScreen(AdFormat format) {
  return format == AdFormat::kInterstitial || format == AdFormat::kRewarded;
}

}  // namespace

AdNetwork::AdNetwork(std::string name) : name_(std::move(name)) {}

// Entries still held go without a trace or a Do hook: the derived part is already destroyed here,
// so Shutdown has to run before destruction.
AdNetwork::~AdNetwork() {
  Services::Forget(this);
}

void AdNetwork::Emit(AdFormat format, std::string_view what) const {
  Trace::Emit("ad", Json{{"net", name_},
                         {"format", std::string(AdFormatName(format))},
                         {"what", std::string(what)}});
}

AdNetwork::Ad* AdNetwork::Find(AdId id) {
  const auto it = ads_.find(id);
  return it != ads_.end() ? &it->second : nullptr;
}

const AdNetwork::Ad* AdNetwork::Find(AdId id) const {
  const auto it = ads_.find(id);
  return it != ads_.end() ? &it->second : nullptr;
}

void AdNetwork::Defer(std::function<void()> fn) {
  if (Engine::HasCurrent()) Engine::Current().Post(std::move(fn));
}

void AdNetwork::Initialize(const AdNetworkSetup& setup, InitCallback done) {
  init_done_ = std::move(done);
  DoInitialize(setup);
}

void AdNetwork::FinishInitialize(const std::optional<AdError>& error) {
  initialized_ = !error.has_value();
  // Taken out of the member before the call, so a callback that starts Initialize again does not
  // have its new callback overwritten.
  InitCallback done = std::move(init_done_);
  init_done_ = nullptr;
  if (done) done(error);
}

AdId AdNetwork::Load(AdFormat format, std::string_view unit, LoadCallback done) {
  // Ids count up from 1 and are not reused, so kNoAd (0) is not handed out and a stale id cannot
  // reach a newer ad.
  const AdId id = next_id_++;
  Ad& ad = ads_[id];
  ad.format = format;
  ad.unit = std::string(unit);
  ad.done = std::move(done);
  Emit(format, "request");
  // The entry must be complete before this call, because the answering methods look the ad up by
  // id.
  DoLoad(id, format, ad.unit);
  return id;
}

void AdNetwork::LoadSucceeded(AdId id, AdContent content) {
  Ad* ad = Find(id);
  // A second answer, or one for an ad destroyed meanwhile, stops here, which keeps each load to a
  // single answer.
  if (ad == nullptr || ad->state != State::kLoading) return;
  ad->state = State::kLoaded;
  ad->content = std::move(content);
  Emit(ad->format, "loaded");
  // Moved to a local because the callback may destroy this ad, and its entry with it; `ad` is not
  // touched after the call.
  const LoadCallback done = std::move(ad->done);
  ad->done = nullptr;
  if (done) done(id, std::nullopt);
}

void AdNetwork::LoadFailed(AdId id, const AdError& error) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->state != State::kLoading) return;
  Emit(ad->format, "failed");
  const LoadCallback done = std::move(ad->done);
  // Erased before the callback runs, so the callback already sees the id as unknown and may start
  // a new load.
  ads_.erase(id);
  if (done) done(id, error);
}

bool AdNetwork::CanShow(AdId id) const {
  const Ad* ad = Find(id);
  return ad != nullptr && ad->state == State::kLoaded;
}

bool AdNetwork::IsLoading(AdId id) const {
  const Ad* ad = Find(id);
  return ad != nullptr && ad->state == State::kLoading;
}

std::string AdNetwork::UnitOf(AdId id) const {
  const Ad* ad = Find(id);
  return ad != nullptr ? ad->unit : std::string();
}

const AdContent* AdNetwork::Content(AdId id) const {
  const Ad* ad = Find(id);
  // Points into the map entry, so it is valid only until the ad is released, fails to show or
  // closes.
  return ad != nullptr && ad->state != State::kLoading ? &ad->content : nullptr;
}

std::optional<AdFormat> AdNetwork::FormatOf(AdId id) const {
  const Ad* ad = Find(id);
  if (ad == nullptr) return std::nullopt;
  return ad->format;
}

void AdNetwork::Show(AdId id, AdShowListener listener) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->state != State::kLoaded || !IsFullScreen(ad->format)) {
    const AdError error{AdErrorKind::kNotReady, "no loaded full-screen ad to show"};
    // An unknown id has no format to trace, so only the listener hears of that failure.
    if (ad != nullptr) Emit(ad->format, "failed");
    Defer([failed = std::move(listener.on_show_failed), error] {
      if (failed) failed(error);
    });
    return;
  }
  // Set before DoPresent, since ReportShown and ReportShowFailed accept only a presenting ad. It
  // also makes a second Show fail.
  ad->state = State::kPresenting;
  ad->listener = std::move(listener);
  DoPresent(id, ad->format, ad->content);
}

bool AdNetwork::IsShowing(AdId id) const {
  const Ad* ad = Find(id);
  return ad != nullptr && (ad->state == State::kPresenting || ad->state == State::kShowing);
}

void AdNetwork::ReportShown(AdId id) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->state != State::kPresenting) return;
  ad->state = State::kShowing;
  Emit(ad->format, "show");
  // Copied, not moved or called in place: the callback may destroy the ad, which would destroy the
  // function while it runs.
  const std::function<void()> shown = ad->listener.on_shown;
  if (shown) shown();
}

void AdNetwork::ReportShowFailed(AdId id, const AdError& error) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->state != State::kPresenting) return;
  Emit(ad->format, "failed");
  const std::function<void(const AdError&)> failed = std::move(ad->listener.on_show_failed);
  ads_.erase(id);
  if (failed) failed(error);
}

void AdNetwork::ReportRewardEarned(AdId id) {
  Ad* ad = Find(id);
  // Closing erases the entry, so a reward has to be reported before ReportClosed to count.
  if (ad == nullptr || ad->state != State::kShowing || ad->format != AdFormat::kRewarded) return;
  Emit(ad->format, "reward");
  const std::function<void()> earned = ad->listener.on_reward_earned;
  if (earned) earned();
}

void AdNetwork::ReportClosed(AdId id, AdShowEnd end) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->state != State::kShowing) return;
  // A rewarded video closed early traces "skipped" and then "closed"; an interstitial traces
  // "closed" alone.
  if (ad->format == AdFormat::kRewarded && end == AdShowEnd::kSkipped) Emit(ad->format, "skipped");
  Emit(ad->format, "closed");
  const std::function<void(AdShowEnd)> closed = std::move(ad->listener.on_closed);
  // A used full-screen ad cannot show again; nothing of it is kept.
  ads_.erase(id);
  if (closed) closed(end);
}

void AdNetwork::ShowBanner(AdId id) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->format != AdFormat::kBanner || ad->state != State::kLoaded ||
      ad->banner_visible)
    return;
  // The state stays kLoaded, so a hidden banner can be shown again without a new load.
  ad->banner_visible = true;
  Emit(ad->format, "show");
  DoShowBanner(id, ad->content);
}

void AdNetwork::HideBanner(AdId id) {
  Ad* ad = Find(id);
  if (ad == nullptr || !ad->banner_visible) return;
  ad->banner_visible = false;
  Emit(ad->format, "closed");
  DoHideBanner(id);
}

bool AdNetwork::BannerVisible(AdId id) const {
  const Ad* ad = Find(id);
  return ad != nullptr && ad->banner_visible;
}

bool AdNetwork::RegisterCallToAction(AdId id, const ObjectRef& area) {
  Ad* ad = Find(id);
  if (ad == nullptr || ad->format != AdFormat::kNative || ad->state != State::kLoaded ||
      area.get() == nullptr)
    return false;
  ad->call_to_action = area;
  return true;
}

void AdNetwork::Release(AdId id) {
  Ad* ad = Find(id);
  if (ad == nullptr) return;
  switch (ad->state) {
    case State::kLoading:
      // Answered as failed here, so the trace pairs every request with its answer.
      Emit(ad->format, "failed");
      break;
    case State::kPresenting:
    case State::kShowing:
      // The implementation must not report on this ad from inside DoDismiss: `ad` is read again
      // right after, and a report could erase it.
      DoDismiss(id);
      // An ad still presenting has traced no "show", so it gets no "closed" either.
      if (ad->state == State::kShowing) Emit(ad->format, "closed");
      break;
    case State::kLoaded:
      break;
  }
  if (ad->banner_visible) {
    Emit(ad->format, "closed");
    DoHideBanner(id);
  }
  ads_.erase(id);
}

void AdNetwork::Destroy(AdId id) {
  Release(id);
}

void AdNetwork::Shutdown() {
  // Ids are copied first because Release erases from the map, which would invalidate the iterator
  // of a loop over it.
  std::vector<AdId> ids;
  ids.reserve(ads_.size());
  for (const auto& [id, ad] : ads_) ids.push_back(id);
  for (const AdId id : ids) Release(id);
  init_done_ = nullptr;
}

int AdNetwork::OutstandingLoads() const {
  int count = 0;
  for (const auto& [id, ad] : ads_) count += ad.state == State::kLoading ? 1 : 0;
  return count;
}

}  // namespace lb
