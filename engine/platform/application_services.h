// What the game asks of the platform it runs on: who the app is (package id, product name,
// version, platform), a few run-time switches (target frame rate, multi-touch), whether the
// network is reachable, opening links, and quitting.
//
// Rules: game code reaches the current implementation through Services::App() and never checks
// which one it is. Implementations never throw; a link that cannot be opened is logged and
// reported as false. Every OpenUrl call is traced as {"ev":"open_url","url":...,"accepted":...}
// whichever implementation serves it. Quitting is a request the frame loop acts on.
#pragma once

#include <string>
#include <string_view>

namespace lb {

// How the device reaches the network, as a phone reports it.
enum class NetworkReachability { kNotReachable, kViaCarrierData, kViaLocalAreaNetwork };

std::string_view NetworkReachabilityName(NetworkReachability reachability);

class ApplicationServices {
 public:
  virtual ~ApplicationServices();  // stops being current (Services)

  virtual std::string PackageId() const = 0;
  virtual std::string ProductName() const = 0;
  virtual std::string Version() const = 0;
  // The running platform's name as the game shows it ("Linux", "Android", "iOS").
  virtual std::string PlatformName() const = 0;

  // Frames per second the frame loop aims for; 0 or less means the platform's default.
  virtual int TargetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int frames_per_second) = 0;

  virtual bool MultiTouchEnabled() const = 0;
  virtual void SetMultiTouchEnabled(bool enabled) = 0;

  virtual NetworkReachability Reachability() const = 0;

  // Hands `url` to the system's handler and traces the call. Returns false when it was refused
  // or could not be handed over; nothing tells whether a handler then showed it.
  bool OpenUrl(std::string_view url);

  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;

 protected:
  // The implementation's part of OpenUrl.
  virtual bool DoOpenUrl(std::string_view url) = 0;
};

// The identity every implementation reports.
inline constexpr const char* kPackageId = "com.laneblitz.game";
inline constexpr const char* kProductName = "Lane Blitz";
// The build's version text (from the project's version, else this file's fallback).
std::string BuildVersion();

}  // namespace lb
