// The desktop's application services: identity from the build, reachability from the machine's
// network interfaces, links handed to the desktop's URL handler.
//
// Rules:
// - Only http, https and mailto links are opened (IsOpenableUrl); others are logged and refused.
//   A link goes to the handler as one argument of its own, never through a shell.
// - SetUrlOpeningEnabled(false) (headless runs) still checks, logs and traces every link but
//   opens nothing; such a link counts as accepted.
// - SetOffline(true) (the --offline flag) makes the network read as not reachable.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/application_services.h"

namespace lb {

class DesktopApplicationServices : public ApplicationServices {
 public:
  // Answers whether the machine has a network connection; replaceable for tests.
  using ConnectionProbe = std::function<bool()>;

  static constexpr int kDefaultTargetFrameRate = 60;

  DesktopApplicationServices();
  explicit DesktopApplicationServices(ConnectionProbe probe);

  std::string PackageId() const override { return kPackageId; }
  std::string ProductName() const override { return kProductName; }
  std::string Version() const override { return BuildVersion(); }
  std::string PlatformName() const override;

  int TargetFrameRate() const override { return target_frame_rate_; }
  void SetTargetFrameRate(int frames_per_second) override;

  bool MultiTouchEnabled() const override { return multi_touch_enabled_; }
  void SetMultiTouchEnabled(bool enabled) override { multi_touch_enabled_ = enabled; }

  NetworkReachability Reachability() const override;

  void Quit() override;
  bool QuitRequested() const override { return quit_requested_; }

  void SetOffline(bool offline) { offline_ = offline; }
  bool Offline() const { return offline_; }

  void SetUrlOpeningEnabled(bool enabled) { url_opening_enabled_ = enabled; }
  bool UrlOpeningEnabled() const { return url_opening_enabled_; }

 protected:
  bool DoOpenUrl(std::string_view url) override;
  // Hands a link that passed the rules above to the system's handler; false (logged) when it
  // cannot be handed over. The browser build's services open it in a new tab instead.
  virtual bool HandOverUrl(const std::string& url);

 private:
  ConnectionProbe probe_;
  int target_frame_rate_ = kDefaultTargetFrameRate;
  bool multi_touch_enabled_ = true;
  bool offline_ = false;
  bool url_opening_enabled_ = true;
  bool quit_requested_ = false;
};

}  // namespace lb
