// AdNetwork: what the game asks of an ad network, shaped after what a phone's ad SDKs offer, so a
// phone build plugs the real SDKs in behind it and the desktop runs a simulated service of our own.
//
// An ad is named by an AdId from the moment its load is asked for. Formats: full-screen
// interstitials and rewarded videos (loaded, shown once, then used up), banners (loaded, then shown
// and hidden at the bottom of the screen) and native ads (loaded; the game draws their texts and
// pictures itself and registers the object a player taps).
//
// Rules:
// - Every answer (initialisation, load results, show events) arrives on the main thread in a
//   frame later than the call that caused it, never inside the call.
// - A load is answered exactly once: loaded or failed. An ad destroyed (or the network shut down)
//   before its answer counts as failed then, and its callback is not called.
// - A full-screen ad shows at most once. Show on an ad that cannot show answers on_show_failed.
//   A shown ad ends with on_closed (after on_reward_earned when a video paid out); a shown ad that
//   fails to present gives on_show_failed and never on_closed.
// - Every operation is traced as {"ev":"ad","net":name,"format":...,"what":...}: "request" for a
//   load, "loaded" or "failed" for its answer, "show" when an ad is on screen (a banner when it
//   becomes visible), "failed" for a show that could not present, "reward" when a video paid out,
//   "skipped" when a video was closed early, "closed" when an ad leaves the screen. So every
//   request is answered and every show is closed, within a run.
// - Implementations never throw; bad units and stale ids are answered as failures.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"

namespace lb {

enum class AdFormat { kInterstitial, kRewarded, kBanner, kNative };
// "interstitial", "rewarded", "banner", "native".
std::string_view AdFormatName(AdFormat format);

enum class AdErrorKind { kNoFill, kNetworkError, kNotInitialized, kInvalidRequest, kNotReady };
// "no fill", "network error", "not initialised", "invalid request", "not ready".
std::string_view AdErrorKindName(AdErrorKind kind);

struct AdError {
  AdErrorKind kind = AdErrorKind::kNoFill;
  std::string message;
  // "<kind name>: <message>", as the game logs it.
  std::string Describe() const;
};

// How a shown full-screen ad ended, numbered as networks report it.
enum class AdShowEnd : int { kSkipped = 0, kCompleted = 1, kUnknown = 2 };

// What a loaded ad shows. Pictures are named by resource paths the game's resource folders load
// ("Thumb/Theme/3"); `response` describes the answer, for developers' logs.
struct AdContent {
  std::string headline;
  std::string body;
  std::string call_to_action;
  std::string icon;
  std::vector<std::string> images;
  std::string response;
};

using AdId = uint64_t;
inline constexpr AdId kNoAd = 0;

struct AdNetworkSetup {
  std::string app_id;  // the game's id on the network, where it needs one
  bool test_mode = false;
};

// What the game hears about one show of a full-screen ad. Each may be empty.
struct AdShowListener {
  std::function<void()> on_shown;
  std::function<void(const AdError&)> on_show_failed;
  std::function<void()> on_reward_earned;
  std::function<void(AdShowEnd)> on_closed;
};

class AdNetwork {
 public:
  using InitCallback = std::function<void(const std::optional<AdError>& error)>;
  using LoadCallback = std::function<void(AdId id, const std::optional<AdError>& error)>;

  // `name` names the network in the trace ("primary", "secondary").
  explicit AdNetwork(std::string name);
  virtual ~AdNetwork();  // stops being current (Services)
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const std::string& name() const { return name_; }

  // Starts the network; `done` hears whether it worked. Loads may be asked for before it is done.
  void Initialize(const AdNetworkSetup& setup, InitCallback done);
  bool initialized() const { return initialized_; }

  // Asks for an ad of `format` for `unit` (a unit id or a placement name). Returns the ad's id.
  AdId Load(AdFormat format, std::string_view unit, LoadCallback done);
  // Loaded, not destroyed, and (for full-screen ads) not yet shown.
  bool CanShow(AdId id) const;
  bool IsLoading(AdId id) const;
  // The unit an ad was asked for ("" for an unknown id).
  std::string UnitOf(AdId id) const;
  // A loaded ad's texts and pictures, or null.
  const AdContent* Content(AdId id) const;

  // Full-screen ads: puts a loaded interstitial or rewarded video on screen.
  void Show(AdId id, AdShowListener listener);
  bool IsShowing(AdId id) const;

  // Banners: show or hide a loaded banner (hiding keeps it loaded).
  void ShowBanner(AdId id);
  void HideBanner(AdId id);
  bool BannerVisible(AdId id) const;

  // Native ads: registers `area` as the object a player taps to follow the ad. False (nothing
  // registered) for an ad that is not loaded or an empty area.
  bool RegisterCallToAction(AdId id, const ObjectRef& area);

  // Releases an ad: an outstanding load is dropped, a banner on screen or a full-screen ad on
  // screen goes away. Unknown ids are ignored.
  void Destroy(AdId id);
  // The app is going: every ad on screen goes, every outstanding load is dropped.
  void Shutdown();

  // Loads asked for and not yet answered.
  int OutstandingLoads() const;

 protected:
  // ---- What an implementation does ----
  // Starts initialising; later calls FinishInitialize.
  virtual void DoInitialize(const AdNetworkSetup& setup) = 0;
  // Starts loading ad `id`; later calls LoadSucceeded or LoadFailed for it.
  virtual void DoLoad(AdId id, AdFormat format, const std::string& unit) = 0;
  // Puts full-screen ad `id` on screen: later calls ReportShown or ReportShowFailed, then
  // ReportRewardEarned (videos that paid out) and ReportClosed.
  virtual void DoPresent(AdId id, AdFormat format, const AdContent& content) = 0;
  // Takes full-screen ad `id` off screen at once (destroyed or shut down); nothing follows.
  virtual void DoDismiss(AdId id) = 0;
  virtual void DoShowBanner(AdId id, const AdContent& content) = 0;
  virtual void DoHideBanner(AdId id) = 0;
  // Runs `fn` on the main thread at the start of a later frame. By default it is posted to the
  // running engine (and dropped when none runs).
  virtual void Defer(std::function<void()> fn);

  // ---- Answers, called by the implementation on the main thread in a later frame ----
  void FinishInitialize(const std::optional<AdError>& error);
  void LoadSucceeded(AdId id, AdContent content);
  void LoadFailed(AdId id, const AdError& error);
  void ReportShown(AdId id);
  void ReportShowFailed(AdId id, const AdError& error);
  void ReportRewardEarned(AdId id);
  void ReportClosed(AdId id, AdShowEnd end);

  // The format of a known ad.
  std::optional<AdFormat> FormatOf(AdId id) const;

 private:
  enum class State { kLoading, kLoaded, kPresenting, kShowing };
  struct Ad {
    AdFormat format = AdFormat::kInterstitial;
    std::string unit;
    State state = State::kLoading;
    AdContent content;
    LoadCallback done;
    AdShowListener listener;
    bool banner_visible = false;
    ObjectRef call_to_action;
  };

  void Emit(AdFormat format, std::string_view what) const;
  Ad* Find(AdId id);
  const Ad* Find(AdId id) const;
  // Drops an ad's entry: takes it off screen and traces what ending it means in its state.
  void Release(AdId id);

  std::string name_;
  bool initialized_ = false;
  InitCallback init_done_;
  AdId next_id_ = 1;
  std::map<AdId, Ad> ads_;
};

}  // namespace lb
