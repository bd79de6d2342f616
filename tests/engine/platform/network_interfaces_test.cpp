/*
 * Tests the rule that decides whether the machine counts as connected, on interface lists built by
 * hand and then on the real one. Each table row becomes one node of a linked list like the one
 * getifaddrs returns, so flags and address families can be combined without touching the network.
 */
#include "engine/platform/network_interfaces.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace lb {
namespace {

// Both flags are needed; tests below drop one at a time.
constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

struct Interface {
  const char* name;
  unsigned flags;
  int family;  // 0: no address
};

// Builds a getifaddrs-style list from a table and checks it.
bool Connected(const std::vector<Interface>& table) {
  // Both vectors get their full size first, because the nodes point into them and growing would
  // move the elements.
  std::vector<ifaddrs> entries(table.size());
  std::vector<sockaddr_storage> addresses(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    entries[i] = {};
    entries[i].ifa_name = const_cast<char*>(table[i].name);
    entries[i].ifa_flags = table[i].flags;
    addresses[i] = {};
    // Only the family is filled in and the address bytes stay zero, so these cases turn on the
    // family alone.
    addresses[i].ss_family = static_cast<sa_family_t>(table[i].family);
    entries[i].ifa_addr =
        table[i].family == 0 ? nullptr : reinterpret_cast<sockaddr*>(&addresses[i]);
    entries[i].ifa_next = i + 1 < table.size() ? &entries[i + 1] : nullptr;
  }
  // An empty table is passed as a null list.
  return HasNetworkConnection(entries.empty() ? nullptr : entries.data());
}

TEST(NetworkInterfacesTest, NeedsARunningNonLoopbackInterfaceWithAnAddress) {
  EXPECT_FALSE(Connected({}));
  EXPECT_FALSE(Connected(
      {{"lo", kUpRunning | IFF_LOOPBACK, AF_INET}, {"lo", kUpRunning | IFF_LOOPBACK, AF_INET6}}));
  EXPECT_TRUE(
      Connected({{"lo", kUpRunning | IFF_LOOPBACK, AF_INET}, {"eth0", kUpRunning, AF_INET}}));
  EXPECT_TRUE(Connected({{"wlan0", kUpRunning, AF_INET6}}));
  EXPECT_FALSE(Connected({{"eth0", IFF_UP, AF_INET}}));        // cable out
  EXPECT_FALSE(Connected({{"eth0", IFF_RUNNING, AF_INET}}));   // switched off
  EXPECT_FALSE(Connected({{"eth0", kUpRunning, AF_PACKET}}));  // link only, no address
  EXPECT_FALSE(Connected({{"eth0", kUpRunning, 0}}));
  // An unusable first interface must not end the search.
  EXPECT_TRUE(Connected({{"eth0", IFF_UP, AF_INET}, {"wlan0", kUpRunning, AF_INET}}));
}

TEST(NetworkInterfacesTest, ReadingTheMachineDoesNotFail) {
  // Whatever the machine has, the answer is the rule applied to its own list.
  ifaddrs* interfaces = nullptr;
  ASSERT_EQ(getifaddrs(&interfaces), 0);
  // Worked out before the list is freed, as the rule reads the nodes.
  const bool expected = HasNetworkConnection(interfaces);
  freeifaddrs(interfaces);
  EXPECT_EQ(HasNetworkConnection(), expected);
}

}  // namespace
}  // namespace lb
