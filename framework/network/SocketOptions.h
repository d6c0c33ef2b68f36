#pragma once

#include <cstdint>

namespace fw::SocketOptions {

// What QAbstractSocket leaves unset on a UDP socket bound to every address:
// the unicast hop count of both kinds (it has no option for it), and the IPv4
// side's multicast hop count and loop-back, since on a dual-stack socket its
// multicast options reach the IPv6 side only. An option the socket's kind
// lacks is left alone.
void SetHops(std::intptr_t descriptor, int hops);
void SetIPv4MulticastLoop(std::intptr_t descriptor, bool on);

}
