/*
 * Passes hop counts and the IPv4 loop-back flag to setsockopt on a raw descriptor, with the handle
 * type and casts each platform needs.
 */
#include "SocketOptions.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace fw::SocketOptions {

namespace {

// A failure means the socket lacks that kind, which is nothing to report.
void Set(std::intptr_t descriptor, int level, int option, int value)
{
#ifdef _WIN32
    ::setsockopt(SOCKET(descriptor), level, option, reinterpret_cast<char const*>(&value), int(sizeof value));
#else
    ::setsockopt(int(descriptor), level, option, &value, sizeof value);
#endif
}

}

void SetHops(std::intptr_t descriptor, int hops)
{
    // Each call stands alone: on an IPv4-only socket the IPv6 one fails and these two keep their
    // effect.
    Set(descriptor, IPPROTO_IP, IP_TTL, hops);
    Set(descriptor, IPPROTO_IP, IP_MULTICAST_TTL, hops);
    Set(descriptor, IPPROTO_IPV6, IPV6_UNICAST_HOPS, hops);
}

void SetIPv4MulticastLoop(std::intptr_t descriptor, bool on)
{
    Set(descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, on ? 1 : 0);
}

}
