// Checks a trace's balance: every `cash` event is explained by the game's economy, and the balance
// never goes below zero. A fee is -100; a purchase by cash is minus its price at the moment of its
// `purchase` event; a reward is a result's (25 to 40 for practice, 100 for a tie, 200 for a win,
// also once more by video), the shop's 200, or a wheel prize of the value its `wheel` event drew
// (also once more by video).
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/trace.h"

namespace lb::test {

inline void ExpectBalanceExplained(const std::vector<Json>& cash,
                                   const std::vector<Json>& purchases,
                                   const std::vector<Json>& wheel_spins) {
  std::set<int> prizes;
  for (const Json& e : cash) {
    const double t = e["t"].get<double>();
    const int delta = e["delta"].get<int>();
    for (const Json& spin : wheel_spins) {
      if (spin["t"].get<double>() <= t && spin["kind"] == "Cash")
        prizes.insert(spin["value"].get<int>());
    }
    bool explained = delta == -100 || delta == 100 || delta == 200 ||
                     (delta >= 25 && delta <= 40) || prizes.count(delta) > 0;
    for (const Json& purchase : purchases) {
      explained = explained || (purchase["t"] == e["t"] && purchase["by"] == "cash" &&
                                purchase["price"].get<int>() == -delta);
    }
    EXPECT_TRUE(explained) << e.dump();
    EXPECT_GE(e["cash"].get<int>(), 0) << e.dump();
  }
}

}  // namespace lb::test
