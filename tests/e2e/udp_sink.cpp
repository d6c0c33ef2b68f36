// Writes each datagram that reaches 127.0.0.1:PORT (0: a free one, printed
// first) as one line of hex bytes,
// until SECONDS have passed. Binds with address sharing, as the program's own
// socket does, and only ever on loopback.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: udp_sink PORT SECONDS\n");
        return 2;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Room for a burst of keys that arrives while a line is being written;
    // beyond the system's cap (rmem_max) only as root.
    int room = 4 << 20;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room) < 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(std::atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        std::perror("bind");
        return 1;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    std::printf("ready %d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 50) <= 0)
            continue;
        unsigned char buffer[65536];
        auto n = ::recv(fd, buffer, sizeof buffer, 0);
        for (ssize_t i = 0; i < n; ++i)
            std::printf(i ? " %02X" : "%02X", buffer[i]);
        std::printf(n == 0 ? "(empty)\n" : "\n");
        std::fflush(stdout);
    }
    return 0;
}
