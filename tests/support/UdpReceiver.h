#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A real UDP receiver on 127.0.0.1 (or another loopback address). It sets SO_REUSEADDR, so it can share its
// port with a socket bound to every address with address sharing; the kernel
// hands datagrams for 127.0.0.1 to it, the more specific bind.
class UdpReceiver {
public:
    // Port 0 picks a free port. The address must be a loopback one.
    explicit UdpReceiver(uint16_t port = 0, char const* address = "127.0.0.1", int receiveBuffer = 0);
    ~UdpReceiver();
    UdpReceiver(UdpReceiver const&) = delete;
    UdpReceiver& operator=(UdpReceiver const&) = delete;

    uint16_t Port() const { return m_port; }

    // The next datagram, pumping the Qt event loop while it waits; nothing
    // once the timeout has passed.
    std::optional<std::string> Receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

    // Every datagram that arrives within the quiet period after the last one.
    std::vector<std::string> Drain(std::chrono::milliseconds quiet = std::chrono::milliseconds(150));

private:
    int m_fd { -1 };
    uint16_t m_port { 0 };
};

// Hex bytes, "50 52 49", for readable failures.
std::string Hex(std::string const& bytes);

}
