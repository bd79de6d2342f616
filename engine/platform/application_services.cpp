/*
 * Holds the parts of the platform services that do not depend on the implementation: reachability
 * names, the build's version text, and link opening with its trace.
 */
#include "engine/platform/application_services.h"

#include "engine/core/trace.h"
#include "engine/platform/services.h"

#ifndef LB_VERSION
#define LB_VERSION "0.1.0"
#endif

namespace lb {

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::kNotReachable:
      return "not_reachable";
    case NetworkReachability::kViaCarrierData:
      return "carrier_data";
    case NetworkReachability::kViaLocalAreaNetwork:
      return "local_area_network";
  }
  return "not_reachable";
}

ApplicationServices::~ApplicationServices() {
  Services::Forget(this);
}

std::string BuildVersion() {
  return LB_VERSION;
}

bool ApplicationServices::OpenUrl(std::string_view url) {
  // Runs before the trace because the record carries its answer; a refused link is traced too,
  // with accepted false.
  const bool accepted = DoOpenUrl(url);
  Trace::Emit("open_url", Json{{"url", std::string(url)}, {"accepted", accepted}});
  return accepted;
}

}  // namespace lb
