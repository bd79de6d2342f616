// Application services for tests: every answer is set by the test and every call is recorded.
//
// Rules: OpenUrl records every link it is given, refused or not, and answers with
// `open_url_result`; it applies no rules of its own. Quit counts calls.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/application_services.h"

namespace lb {

class FakeApplicationServices : public ApplicationServices {
 public:
  std::string PackageId() const override { return package_id; }
  std::string ProductName() const override { return product_name; }
  std::string Version() const override { return version; }
  std::string PlatformName() const override { return platform_name; }

  int TargetFrameRate() const override { return target_frame_rate; }
  void SetTargetFrameRate(int frames_per_second) override {
    target_frame_rate = frames_per_second;
    frame_rate_requests.push_back(frames_per_second);
  }

  bool MultiTouchEnabled() const override { return multi_touch_enabled; }
  void SetMultiTouchEnabled(bool enabled) override { multi_touch_enabled = enabled; }

  NetworkReachability Reachability() const override { return reachability; }

  void Quit() override { ++quit_calls; }
  bool QuitRequested() const override { return quit_calls > 0; }

  std::string package_id = kPackageId;
  std::string product_name = kProductName;
  std::string version = BuildVersion();
  std::string platform_name = "Android";
  int target_frame_rate = 60;
  bool multi_touch_enabled = true;
  NetworkReachability reachability = NetworkReachability::kViaLocalAreaNetwork;
  bool open_url_result = true;

  std::vector<std::string> opened_urls;
  std::vector<int> frame_rate_requests;
  int quit_calls = 0;

 protected:
  bool DoOpenUrl(std::string_view url) override {
    opened_urls.emplace_back(url);
    return open_url_result;
  }
};

}  // namespace lb
