// NoAdNetwork: the network of a run that has none installed (tests, tools): it initialises and
// answers every load with "no fill", in the next frame, so every ad the game asks for is simply
// not available.
#pragma once

#include <string>

#include "engine/platform/ad_network.h"

namespace lb {

class NoAdNetwork : public AdNetwork {
 public:
  using AdNetwork::AdNetwork;

 protected:
  void DoInitialize(const AdNetworkSetup& setup) override;
  void DoLoad(AdId id, AdFormat format, const std::string& unit) override;
  void DoPresent(AdId id, AdFormat format, const AdContent& content) override;
  void DoDismiss(AdId /*id*/) override {}
  void DoShowBanner(AdId /*id*/, const AdContent& /*content*/) override {}
  void DoHideBanner(AdId /*id*/) override {}
};

}  // namespace lb
