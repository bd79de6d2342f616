/*
 * Answers initialisation, loads and shows through Defer, never inside the call itself:
 * initialisation succeeds, while loads and shows fail.
 */
#include "engine/platform/no_ad_network.h"

namespace lb {

void NoAdNetwork::DoInitialize(const AdNetworkSetup& /*setup*/) {
  // The argument is the error, so nullopt reports success.
  Defer([this] { FinishInitialize(std::nullopt); });
}

void NoAdNetwork::DoLoad(AdId id, AdFormat /*format*/, const std::string& /*unit*/) {
  Defer([this, id] { LoadFailed(id, {AdErrorKind::kNoFill, "no ad network in this build"}); });
}

void NoAdNetwork::DoPresent(AdId id, AdFormat /*format*/, const AdContent& /*content*/) {
  Defer([this, id] { ReportShowFailed(id, {AdErrorKind::kNotReady, "no ad network"}); });
}

}  // namespace lb
