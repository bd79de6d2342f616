// Whether this machine has a network connection, judged from its interfaces: one that is up and
// running, is not the loopback and has an IPv4 or IPv6 address. Says nothing about reaching any
// particular server, which is all a phone's reachability report says too. In the browser, which
// cannot read them, the browser's online flag stands for them.
#pragma once

struct ifaddrs;

namespace lb {

// Reads the machine's interfaces (getifaddrs). False when they cannot be read.
bool HasNetworkConnection();
// The rule above applied to a list of interface addresses.
bool HasNetworkConnection(const ifaddrs* interfaces);

}  // namespace lb
