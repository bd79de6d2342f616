/*
 * Decides whether the machine is online by walking its interface addresses until one qualifies, or
 * by asking the browser under Emscripten.
 */
#include "engine/platform/network_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace lb {

bool HasNetworkConnection(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    // getifaddrs can list an interface without an address, so this must come before sa_family is
    // read.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
  }
  return false;
}

bool HasNetworkConnection() {
#ifdef __EMSCRIPTEN__
  // A page cannot read the machine's interfaces: the browser's own online flag stands for them.
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  // The list belongs to this function once getifaddrs succeeds, so it is judged first and then
  // freed.
  const bool connected = HasNetworkConnection(interfaces);
  freeifaddrs(interfaces);
  return connected;
}

}  // namespace lb
