// The application services in the browser: identity from the build, reachability from the
// browser's own online flag, links opened in a new tab.
//
// Rules:
// - Only http, https and mailto links are opened (IsOpenableUrl), as on the desktop; the new tab
//   gets no hold on the game's page (its opener is cut). A link the browser's pop-up blocker stops
//   is reported as refused.
// - SetUrlOpeningEnabled(false) (headless runs) still checks, logs and traces every link but opens
//   nothing; such a link counts as accepted. SetOffline(true) makes the network read as not
//   reachable.
// - Quitting ends the run; the page says the game has ended (a page cannot close its own tab).
#pragma once

#include "engine/platform/application_services.h"

namespace lb::web {

class WebApplicationServices : public ApplicationServices {
 public:
  static constexpr int kDefaultTargetFrameRate = 60;

  std::string PackageId() const override { return kPackageId; }
  std::string ProductName() const override { return kProductName; }
  std::string Version() const override { return BuildVersion(); }
  std::string PlatformName() const override { return "Web"; }

  int TargetFrameRate() const override { return target_frame_rate_; }
  void SetTargetFrameRate(int frames_per_second) override {
    target_frame_rate_ = frames_per_second;
  }

  bool MultiTouchEnabled() const override { return multi_touch_enabled_; }
  void SetMultiTouchEnabled(bool enabled) override { multi_touch_enabled_ = enabled; }

  NetworkReachability Reachability() const override;

  void Quit() override;
  bool QuitRequested() const override { return quit_requested_; }

  void SetOffline(bool offline) { offline_ = offline; }
  void SetUrlOpeningEnabled(bool enabled) { url_opening_enabled_ = enabled; }

 protected:
  bool DoOpenUrl(std::string_view url) override;

 private:
  int target_frame_rate_ = kDefaultTargetFrameRate;
  bool multi_touch_enabled_ = true;
  bool offline_ = false;
  bool url_opening_enabled_ = true;
  bool quit_requested_ = false;
};

}  // namespace lb::web
