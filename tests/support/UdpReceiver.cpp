/*
 * Binds a loopback UDP socket and reads it on the caller's thread, pumping Qt between short polls
 * so that a sender living in the same event loop can make progress. Draining is repeated receiving
 * until one wait times out. The hex helper turns the received bytes into text.
 */
#include "UdpReceiver.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace testing_support {

UdpReceiver::UdpReceiver(uint16_t port, char const* loopback, int receiveBuffer)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (receiveBuffer > 0)
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, loopback, &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127)
        throw std::runtime_error("a test receiver binds loopback addresses only");
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
        throw std::runtime_error(std::string("bind ") + loopback);
    // With port 0 the kernel chooses during bind, so the real number has to be read back.
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
}

UdpReceiver::~UdpReceiver()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<std::string> UdpReceiver::Receive(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pollfd p { m_fd, POLLIN, 0 };
        // Waits at most 5 ms at a time, so Qt events are not held up for the whole timeout.
        if (::poll(&p, 1, 5) > 0) {
            char buffer[65536];
            auto n = ::recv(m_fd, buffer, sizeof buffer, 0);
            // Zero is a valid empty datagram, returned as an empty string and distinct from
            // nullopt.
            if (n >= 0)
                return std::string(buffer, size_t(n));
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}

std::vector<std::string> UdpReceiver::Drain(std::chrono::milliseconds quiet)
{
    std::vector<std::string> datagrams;
    // Each datagram restarts the quiet period, so a steady sender keeps this loop running.
    while (auto datagram = Receive(quiet))
        datagrams.push_back(std::move(*datagram));
    return datagrams;
}

std::string Hex(std::string const& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        // Room for a space, two digits and the terminator.
        char hex[4];
        std::snprintf(hex, sizeof hex, out.empty() ? "%02X" : " %02X", c);
        out += hex;
    }
    return out;
}

}
