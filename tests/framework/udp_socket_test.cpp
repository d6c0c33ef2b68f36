/*
 * Exercises fw::UDPSocket against real sockets on the loopback interface. The Port property is
 * both the port the socket binds and the port it sends to, so a test usually opens a receiver
 * first, connects the socket on the receiver's port and writes to a loopback address. That works
 * only when both sides agree to share the port; a listener that refuses is used to make Connect
 * fail. Name lookups and arriving datagrams are handled by the event loop, so tests pump it while
 * they wait, and leave it idle where they want to show that something happened at once.
 */
#include "support/EventLoop.h"
#include "support/UdpReceiver.h"

#include <framework/Testing.h>
#include <framework/UDPSocket.h>

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using fw::Ref;
using fw::String;
using fw::UDPSocket;
using testing_support::Hex;
using testing_support::UdpReceiver;

namespace {

using Clock = std::chrono::steady_clock;

// A refused bind is reported with Qt's own error number, unlike the codes that UDPSocket defines
// itself.
constexpr int32_t kAddressInUse = QAbstractSocket::AddressInUseError;

// A plain socket on a loopback address: a listener that may refuse to share
// its port, a sender, or a receiver that also reports the arriving TTL.
class LoopbackSocket {
public:
    // If the socket cannot be opened or bound, the descriptor stays at -1 and the port at 0, so a
    // test has to ask IsOpen() before relying on it. IPv6 may well be absent on a machine.
    LoopbackSocket(int family, bool share)
        : m_family(family)
    {
        m_fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        int on = 1;
        // Has to come before bind. On Linux both sockets must set this option to hold the same UDP
        // port, so without it here a later bind to the port fails even if the other side allows
        // sharing.
        if (share)
            ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Makes the kernel attach the TTL to each arriving datagram as a control message, which
        // Receive picks out.
        if (family == AF_INET)
            ::setsockopt(m_fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        // Port 0 lets the kernel choose a free port; getsockname below finds out which.
        sockaddr_storage address = Loopback(0);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The port is stored in network byte order at a place that depends on the family.
        m_port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                         : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    }
    ~LoopbackSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    LoopbackSocket(LoopbackSocket const&) = delete;
    LoopbackSocket& operator=(LoopbackSocket const&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    uint16_t Port() const { return m_port; }

    bool SendTo(uint16_t port, String const& payload)
    {
        auto address = Loopback(port);
        // Success means only that the kernel took the datagram. Zero counts as success because an
        // empty payload sends zero bytes.
        return ::sendto(m_fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address) >= 0;
    }

    // The next datagram and the TTL it arrived with (IPv4 only), pumping the
    // event loop while it waits.
    std::optional<String> Receive(std::chrono::milliseconds timeout, int* ttl = nullptr)
    {
        auto deadline = Clock::now() + timeout;
        // Looks for data before it checks the deadline, so a timeout of 0 ms still collects a
        // datagram that is already there, and then returns without running the event loop.
        for (;;) {
            pollfd p { m_fd, POLLIN, 0 };
            if (::poll(&p, 1, 1) > 0) {
                // Larger than the biggest UDP payload, so no datagram is cut off.
                char buffer[65536];
                // The control message macros read headers in place, so the bytes need the
                // alignment of a cmsghdr.
                alignas(cmsghdr) char control[256];
                iovec vector { buffer, sizeof buffer };
                msghdr message {};
                message.msg_iov = &vector;
                message.msg_iovlen = 1;
                message.msg_control = control;
                message.msg_controllen = sizeof control;
                auto length = ::recvmsg(m_fd, &message, 0);
                if (length >= 0) {
                    // Ends at once when the caller did not ask for the TTL. If no TTL message
                    // came, the caller's value stays as it was.
                    for (auto* c = CMSG_FIRSTHDR(&message); c && ttl; c = CMSG_NXTHDR(&message, c)) {
                        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
                            std::memcpy(ttl, CMSG_DATA(c), sizeof(int));
                    }
                    // Built with its length, so zero bytes survive. An empty datagram gives an
                    // empty String, which differs from the nullopt of a timeout.
                    return String(buffer, size_t(length));
                }
            }
            if (Clock::now() >= deadline)
                return std::nullopt;
            // The UDPSocket under test lives in this same thread and can do its work only while
            // events are processed.
            QCoreApplication::processEvents();
        }
    }

private:
    sockaddr_storage Loopback(uint16_t port) const
    {
        // Zeroed first, so that the fields not set below, such as the IPv6 scope and flow label,
        // are 0.
        sockaddr_storage address {};
        if (m_family == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
            v4->sin_family = AF_INET;
            v4->sin_port = htons(port);
            v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        } else {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(port);
            v6->sin6_addr = in6addr_loopback;
        }
        return address;
    }

    int m_family;
    int m_fd { -1 };
    uint16_t m_port { 0 };
};

// A port nothing on loopback holds now, for a socket that only receives.
uint16_t FreePort()
{
    // Binds to a port of the kernel's choice and gives it up on return, when the probe is
    // destroyed. The result is 0 if the probe could not be opened.
    LoopbackSocket probe(AF_INET, false);
    return probe.Port();
}

// The descriptor of the socket bound to the port on every address, found
// among the process's own: how its options can be seen.
int DescriptorBoundTo(int32_t port)
{
    int found = -1;
    DIR* directory = ::opendir("/proc/self/fd");
    if (!directory)
        return found;
    while (auto* entry = ::readdir(directory)) {
        int fd = std::atoi(entry->d_name);
        // The digit check drops "." and "..", which atoi would turn into descriptor 0. The
        // descriptor used for this listing is passed over too.
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || fd == ::dirfd(directory))
            continue;
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        // Fails for files, pipes and whatever else is not a socket, which are then skipped.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0)
            continue;
        if (address.ss_family == AF_INET6) {
            auto const& v6 = reinterpret_cast<sockaddr_in6 const&>(address);
            // A socket that serves both IPv4 and IPv6 shows up as AF_INET6 with the address "::";
            // one for IPv4 alone is found in the branch below. Receivers at a specific address do
            // not match, even on the same port.
            if (ntohs(v6.sin6_port) == port && IN6_IS_ADDR_UNSPECIFIED(&v6.sin6_addr))
                found = fd;
        } else if (address.ss_family == AF_INET) {
            auto const& v4 = reinterpret_cast<sockaddr_in const&>(address);
            if (ntohs(v4.sin_port) == port && v4.sin_addr.s_addr == htonl(INADDR_ANY))
                found = fd;
        }
    }
    ::closedir(directory);
    return found;
}

int OptionOf(int fd, int level, int option)
{
    // The start value is also what makes the one-byte case need a mask: if the kernel writes only
    // a 7, a little-endian int then holds 0xFFFFFF07, and the low byte gives 7.
    int value = -1;
    socklen_t length = sizeof value;
    if (::getsockopt(fd, level, option, &value, &length) < 0)
        return -1;
    // Some options come back as one byte.
    return length == 1 ? int(static_cast<unsigned char>(value & 0xFF)) : value;
}

// Gives a socket that is set up but not yet open, so a test can set further properties before it
// calls Connect.
Ref<UDPSocket> NewSocket(int32_t port)
{
    auto socket = fw::New<UDPSocket>();
    socket->Constructor();
    socket->SetPort(port);
    return socket;
}

Ref<UDPSocket> ConnectedSocket(int32_t port)
{
    auto socket = NewSocket(port);
    socket->Connect();
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void.
    EXPECT_EQ(socket->LastErrorCode(), 0);
    EXPECT_TRUE(socket->IsConnected());
    return socket;
}

// The handler keeps a reference to count, so the counter has to stay alive for as long as the
// socket can raise the event.
void CountDataAvailable(UDPSocket& socket, int& count)
{
    socket.AddEventHandler("DataAvailable", fw::Delegate("( UDPSocket )", [&count](Ref<fw::Object> const&, String const&) {
        ++count;
        return false;
    }));
}

}

TEST(UDPSocketWrite, EachWriteLeavesAtOnceAsOneDatagramOfExactlyItsBytes)
{
    struct Case {
        char const* name;
        String payload;
    };
    // Payloads with zero bytes are built with an explicit length, since a plain literal would end
    // at the first one.
    Case const cases[] = {
        { "one byte", "A" },
        { "zero byte", String(1, '\0') },
        { "byte 0xFF", "\xFF" },
        { "UTF-8", "\xE3\x81\x82\xC3\xA9" },
        { "16 bytes", String("\x00\x01\x02\x7F\x80\xFE\xFF\x0D\x0A\x1B\x20\x41\x7E\x08\x09\x03", 16) },
        { "empty payload", "" },
    };
    UdpReceiver receiver;
    auto socket = ConnectedSocket(receiver.Port());
    for (auto const& c : cases) {
        socket->Write("127.0.0.1", c.payload);
        // No event loop between Write and here: a numeric address goes out synchronously.
        auto datagram = receiver.Receive(0ms);
        // Tells an empty datagram that arrived from none at all; the comparison of bytes alone
        // would not show why it failed.
        ASSERT_TRUE(datagram) << c.name;
        EXPECT_EQ(Hex(*datagram), Hex(c.payload)) << c.name;
    }
    // Nothing may be left over: a payload sent twice or split into two datagrams would show up
    // here.
    EXPECT_TRUE(receiver.Drain(50ms).empty());
    EXPECT_EQ(socket->LastErrorCode(), 0);
}

TEST(UDPSocketWrite, SendsNothingUnlessConnected)
{
    // The listener refuses to share its port, so a Connect there fails; were a
    // socket left open anyway, what it wrote would arrive here.
    LoopbackSocket listener(AF_INET, false);
    ASSERT_TRUE(listener.IsOpen());
    struct Case {
        char const* name;
        std::function<void(UDPSocket&)> prepare;
    };
    Case const cases[] = {
        { "before Connect", [](UDPSocket&) { } },
        { "after Close", [&](UDPSocket& s) {
             // Connects on a port of its own and only then points Port at the listener, so a write
             // that wrongly went out would be seen.
             s.SetPort(FreePort());
             s.Connect();
             s.Close();
             s.SetPort(listener.Port());
         } },
        { "after a failed Connect", [&](UDPSocket& s) {
             s.SetPort(FreePort());
             s.Connect();
             // An ASSERT inside the lambda leaves only the lambda, and the checks in the loop
             // below still run.
             ASSERT_TRUE(s.IsConnected());
             s.SetPort(listener.Port());
             s.Connect();
             ASSERT_EQ(s.LastErrorCode(), kAddressInUse);
         } },
    };
    for (auto const& c : cases) {
        auto socket = NewSocket(listener.Port());
        c.prepare(*socket);
        // Differs between the cases: the address-in-use code after the failed Connect, and
        // whatever the socket held before in the others. A Write on a closed socket must leave it
        // alone.
        auto error = socket->LastErrorCode();
        EXPECT_FALSE(socket->IsConnected()) << c.name;
        // Covers both ways to send, the direct one for a numeric address and the one through a
        // name lookup. The wait on the listener pumps the loop, so a late answer to the lookup
        // would be noticed too.
        socket->Write("127.0.0.1", "X");
        socket->Write("localhost", "Y");
        EXPECT_EQ(socket->LastErrorCode(), error) << c.name;
        EXPECT_FALSE(listener.Receive(100ms)) << c.name;
    }
}

TEST(UDPSocketConnect, FailuresGiveTheirCodeAndLeaveNoSocket)
{
    LoopbackSocket listener(AF_INET, false);
    ASSERT_TRUE(listener.IsOpen());
    struct Case {
        int32_t port;
        int32_t error;
    };
    Case const cases[] = {
        { -1, UDPSocket::kInvalidPort },
        // The socket sends to its own port, and nothing can be sent to port 0.
        { 0, UDPSocket::kInvalidPort },
        { 65536, UDPSocket::kInvalidPort },
        { listener.Port(), kAddressInUse },
    };
    for (auto const& c : cases) {
        // Connected first: a failed Connect also lets the old socket go.
        auto socket = ConnectedSocket(FreePort());
        socket->SetPort(c.port);
        socket->Connect();
        EXPECT_EQ(socket->LastErrorCode(), c.error) << c.port;
        EXPECT_FALSE(socket->IsConnected()) << c.port;
        // A closed socket reports local port 0, so the port of the earlier connection must not
        // linger.
        EXPECT_EQ(socket->LocalPort(), 0) << c.port;
    }
}

TEST(UDPSocketConnect, WithoutItsNetworkPluginFailsAndTriesAgainAtTheNextConnect)
{
    // If the network code is linked in, there is no plug-in whose loading could fail.
    if (!fw::Testing::NetworkIsAPlugin())
        GTEST_SKIP() << "the network is built in";
    // The process id in the name keeps test processes that run side by side from using the same
    // file.
    auto const notAPlugin = std::filesystem::temp_directory_path() / ("not-a-plugin-" + std::to_string(::getpid()) + ".so");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything tries to load it.
    std::ofstream(notAPlugin) << "not a shared object";
    struct Case {
        char const* name;
        std::string plugin;
    };
    Case const cases[] = {
        { "missing", "no-such-plugin.so" },
        { "not a plug-in", notAPlugin.string() },
        // A plug-in that loads, but is not ours.
        { "Qt's offscreen platform", QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath("platforms/libqoffscreen.so").toStdString() },
    };
    UdpReceiver receiver;
    for (auto const& c : cases) {
        fw::Testing::SetNetworkPlugin(c.plugin);
        auto socket = NewSocket(receiver.Port());
        socket->Connect();
        EXPECT_EQ(socket->LastErrorCode(), UDPSocket::kNetworkUnavailable) << c.name;
        EXPECT_FALSE(socket->IsConnected()) << c.name;
        socket->Write("127.0.0.1", "X");
        // Shows that the Write after the failed Connect sent nothing. The receiver also has to be
        // empty here for the "Y" below to be the first datagram it gets.
        EXPECT_FALSE(receiver.Receive(100ms)) << c.name;

        fw::Testing::SetNetworkPlugin("");
        // The same socket object connects again, so neither it nor the loader may hold on to the
        // earlier failure.
        socket->Connect();
        EXPECT_EQ(socket->LastErrorCode(), 0) << c.name;
        socket->Write("127.0.0.1", "Y");
        auto datagram = receiver.Receive();
        ASSERT_TRUE(datagram) << c.name;
        EXPECT_EQ(*datagram, "Y") << c.name;
    }
    std::filesystem::remove(notAPlugin);
}

TEST(UDPSocketConnect, CloseSucceedsAndReleasesThePort)
{
    auto socket = ConnectedSocket(FreePort());
    // Taken before Close, after which LocalPort() gives 0.
    auto port = socket->LocalPort();
    ASSERT_GT(port, 0);
    socket->Close();
    EXPECT_EQ(socket->LastErrorCode(), 0);
    EXPECT_FALSE(socket->IsConnected());
    EXPECT_EQ(socket->LocalPort(), 0);

    // A listener that will not share can have the port: nothing holds it now.
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This descriptor does not set SO_REUSEADDR, so the bind would fail if any socket still held
    // the port on every address.
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);

    // Closing what is closed, also after a failure, succeeds.
    socket->SetPort(-1);
    // Leaves an error code behind, so the Close that follows has something to reset to 0.
    socket->Connect();
    ASSERT_EQ(socket->LastErrorCode(), UDPSocket::kInvalidPort);
    socket->Close();
    EXPECT_EQ(socket->LastErrorCode(), 0);
}

TEST(UDPSocketConnect, ConnectAgainRebindsToThePortNowSet)
{
    UdpReceiver first;
    UdpReceiver second;
    auto socket = ConnectedSocket(first.Port());
    // Connect binds to the very port the receiver holds, which is the sharing that most tests here
    // rest on.
    EXPECT_EQ(socket->LocalPort(), first.Port());
    socket->SetPort(second.Port());
    EXPECT_EQ(socket->LocalPort(), first.Port()) << "setting Port alone rebinds nothing";
    socket->Connect();
    EXPECT_EQ(socket->LastErrorCode(), 0);
    EXPECT_EQ(socket->LocalPort(), second.Port());
    socket->Write("127.0.0.1", "again");
    EXPECT_EQ(second.Receive(), "again");
    // After the second Connect the old destination must be out of use as well, not just the old
    // binding.
    EXPECT_FALSE(first.Receive(50ms));
}

TEST(UDPSocketWrite, ReachesTheIPv6Loopback)
{
    // Opened for sharing, because the socket under test binds the same port.
    LoopbackSocket receiver(AF_INET6, true);
    if (!receiver.IsOpen())
        GTEST_SKIP() << "no IPv6 loopback here";
    auto socket = ConnectedSocket(receiver.Port());
    socket->Write("::1", "v6");
    EXPECT_EQ(receiver.Receive(2000ms), "v6");
    EXPECT_EQ(socket->LastErrorCode(), 0);
}

TEST(UDPSocketWrite, DigitsAndDotsAreADecimalIPv4AddressOrNone)
{
    // The address text is also the payload, so a datagram at the wrong receiver shows which row
    // went astray.
    struct Case {
        char const* address;
        int reaches; // index into the receivers, or -1: no address
    };
    // What the system's resolver would make of each: octal, "127.1" as 127.0.0.1, one number as all four.
    Case const cases[] = {
        { "127.0.0.010", 0 },
        { "127.000.000.010", 0 },
        { "0127.0.0.10", 0 },
        { " 127.0.0.010\t", 0 },
        { "127.0.0.8", 1 },
        { "127.0.0.1", 2 },
        { "127.1", -1 },
        { "127.0.1", -1 },
        { "2130706433", -1 },
        { "127.0.0.256", -1 },
        { "127.0.0.1.", -1 },
        { ".127.0.0.1", -1 },
        { "127..0.1", -1 },
        { "127.0.0.1.5", -1 },
        { "0x7f.0.0.010", -1 },
        { "0x7f000001", -1 },
    };
    UdpReceiver tenth(FreePort(), "127.0.0.10");
    UdpReceiver eighth(tenth.Port(), "127.0.0.8");
    UdpReceiver first(tenth.Port(), "127.0.0.1");
    UdpReceiver* const receivers[] = { &tenth, &eighth, &first };
    auto socket = ConnectedSocket(tenth.Port());
    for (auto const& c : cases) {
        // Reconnecting brings the error code back to 0, so that a failure in one row cannot pass
        // for the result of the next.
        socket->Close();
        socket->Connect();
        ASSERT_EQ(socket->LastErrorCode(), 0);
        socket->Write(c.address, c.address);
        // Either way the answer is there at once: no lookup runs.
        EXPECT_EQ(socket->LastErrorCode(), c.reaches < 0 ? UDPSocket::kNameNotResolved : 0) << c.address;
        for (int i = 0; i < 3; ++i) {
            // Waits longer where a datagram is due and only briefly at the others, as there are
            // two or three silent receivers in each row.
            auto const got = receivers[i]->Drain(i == c.reaches ? 150ms : 20ms);
            auto const expected = i == c.reaches ? std::vector<std::string> { c.address } : std::vector<std::string> { };
            EXPECT_EQ(got, expected) << c.address << " at receiver " << i;
        }
    }
}

TEST(UDPSocketWrite, ReachesTheLoopbackBroadcastAddress)
{
    // Bound to the broadcast address itself, so it gets what is sent there. Linux refuses to send
    // to such an address unless the sending socket has SO_BROADCAST set.
    UdpReceiver receiver(FreePort(), "127.255.255.255");
    auto socket = ConnectedSocket(receiver.Port());
    socket->Write("127.255.255.255", "all");
    EXPECT_EQ(receiver.Receive(), std::optional<std::string>("all"));
    EXPECT_EQ(socket->LastErrorCode(), 0);
}

TEST(UDPSocketConnect, TheSocketIsSetUpForBothKindsAndFollowsItsProperties)
{
    auto socket = NewSocket(FreePort());
    // Set before Connect, when there is no descriptor yet: the values must be remembered and
    // applied once the socket is opened.
    socket->SetRouterHops(7);
    socket->SetSendToSelf(true);
    socket->Connect();
    ASSERT_TRUE(socket->IsConnected());
    // The options are read from the kernel through the descriptor, not from the object's own
    // properties, which could be right while the socket was never told.
    int fd = DescriptorBoundTo(socket->LocalPort());
    ASSERT_GE(fd, 0) << "no socket bound to every address at port " << socket->LocalPort();
    EXPECT_EQ(OptionOf(fd, SOL_SOCKET, SO_REUSEADDR), 1);
    EXPECT_EQ(OptionOf(fd, SOL_SOCKET, SO_BROADCAST), 1);
    // The query gives -1 on an IPv4 socket, so this is true only for an IPv6 socket that also
    // takes IPv4.
    bool const dualStack = OptionOf(fd, IPPROTO_IPV6, IPV6_V6ONLY) == 0;
    if (!dualStack)
        std::cerr << "IPv4 only here: the IPv6 options go unchecked\n";

    struct Step {
        int32_t hops;
        bool sendToSelf;
    };
    // At Connect, then changed while connected; hops outside 1 to 255 are clamped.
    for (auto const& step : { Step { 7, true }, Step { 9, false }, Step { 300, true }, Step { 0, false } }) {
        // The first step makes no calls, so it checks what Connect applied from the values set
        // above. The later steps change the open socket.
        if (step.hops != 7) {
            socket->SetRouterHops(step.hops);
            socket->SetSendToSelf(step.sendToSelf);
        }
        // For the last two steps this gives 255 for 300 and 1 for 0.
        int const hops = std::clamp(step.hops, 1, 255);
        int const loop = step.sendToSelf ? 1 : 0;
        EXPECT_EQ(OptionOf(fd, IPPROTO_IP, IP_TTL), hops) << step.hops;
        EXPECT_EQ(OptionOf(fd, IPPROTO_IP, IP_MULTICAST_TTL), hops) << step.hops;
        // IPv4 and IPv6 keep separate options for multicast loopback, as they do for hops, so a
        // dual-stack socket needs both set.
        EXPECT_EQ(OptionOf(fd, IPPROTO_IP, IP_MULTICAST_LOOP), loop) << step.hops;
        if (dualStack) {
            EXPECT_EQ(OptionOf(fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS), hops) << step.hops;
            EXPECT_EQ(OptionOf(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS), hops) << step.hops;
            EXPECT_EQ(OptionOf(fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP), loop) << step.hops;
        }
    }
}

TEST(UDPSocketWrite, RouterHopsSetTheTimeToLiveAlsoWhileConnected)
{
    // Only an IPv4 receiver can be used here, since the helper asks the kernel for the TTL of
    // arriving datagrams in that family alone.
    LoopbackSocket receiver(AF_INET, true);
    ASSERT_TRUE(receiver.IsOpen());
    auto socket = NewSocket(receiver.Port());
    socket->SetRouterHops(7);
    socket->Connect();
    ASSERT_TRUE(socket->IsConnected());
    for (int hops : { 7, 9 }) {
        // The first round repeats the value set before Connect; the second changes it on the open
        // socket.
        socket->SetRouterHops(hops);
        socket->Write("127.0.0.1", "T");
        int ttl = 0;
        EXPECT_EQ(receiver.Receive(2000ms, &ttl), "T");
        // Loopback passes no router that would lower the TTL, so the value sent is the value that
        // arrives.
        EXPECT_EQ(ttl, hops);
    }
}

TEST(UDPSocketWrite, HostNameResolvesWithoutBlockingAndKeepsWriteOrder)
{
    UdpReceiver receiver;
    auto socket = ConnectedSocket(receiver.Port());
    std::vector<String> const sent { "1", "2", "3", "4", "5" };
    // Five writes are made before the lookup can be answered, so all of them have to wait and then
    // leave in the order they were written.
    for (auto const& payload : sent)
        socket->Write("localhost", payload);
    // The answer comes through the event loop, which has not run yet.
    EXPECT_FALSE(receiver.Receive(0ms));
    std::vector<String> arrived;
    for (size_t i = 0; i < sent.size(); ++i) {
        auto datagram = receiver.Receive();
        // Stops at the first one missing, so the comparison below shows which datagrams did
        // arrive.
        if (!datagram)
            break;
        arrived.push_back(*datagram);
    }
    EXPECT_EQ(arrived, sent);
    // A name already known goes the same way.
    socket->Write("localhost", "6");
    socket->Write("localhost", "7");
    // Written after the name has been resolved once: an answer that is already known must not let
    // "7" overtake "6".
    EXPECT_EQ(receiver.Drain(100ms), (std::vector<String> { "6", "7" }));
    EXPECT_EQ(socket->LastErrorCode(), 0);
}

TEST(UDPSocketWrite, AnAddressThatDoesNotResolveFailsWithoutBlocking)
{
    struct Case {
        char const* name;
        String address;
        // True where a real lookup is needed, so the error may appear only after Write has
        // returned. The .invalid domain is reserved and never resolves.
        bool answeredLater;
    };
    Case const cases[] = {
        { "reserved name", "pelmora-test.invalid", true },
        { "empty", "", false },
        { "10,000 characters", String(10000, 'a'), false },
        { "zero byte inside", String("127.0.0.1\0.x", 12), false },
    };
    UdpReceiver receiver;
    auto socket = ConnectedSocket(receiver.Port());
    for (auto const& c : cases) {
        // Clears the error left by the previous case; otherwise the wait for kNameNotResolved
        // would end before this case had done anything.
        socket->Close();
        socket->Connect();
        ASSERT_EQ(socket->LastErrorCode(), 0);
        auto start = Clock::now();
        socket->Write(c.address, "lost");
        // The second Write comes while the first may still be waiting for its answer, and its
        // payload has to be dropped as well.
        socket->Write(c.address, "lost");
        EXPECT_LT(Clock::now() - start, 200ms) << c.name;
        if (c.answeredLater) {
            EXPECT_EQ(socket->LastErrorCode(), 0) << c.name << ": the lookup must not run in Write";
        }
        // The limit is generous because a system resolver may take many seconds to give up on a
        // name.
        EXPECT_TRUE(PumpUntil([&] { return socket->LastErrorCode() == UDPSocket::kNameNotResolved; }, 20000ms)) << c.name;
        EXPECT_FALSE(receiver.Receive(50ms)) << c.name;
        // The socket goes on working.
        socket->Write("127.0.0.1", "ok");
        EXPECT_EQ(receiver.Receive(), "ok") << c.name;
    }
}

TEST(UDPSocketReceive, ArrivingDatagramsRaiseDataAvailableAndQueueInOrder)
{
    auto socket = ConnectedSocket(FreePort());
    int raised = 0;
    CountDataAvailable(*socket, raised);
    LoopbackSocket sender(AF_INET, false);
    ASSERT_TRUE(sender.IsOpen());
    ASSERT_TRUE(sender.SendTo(uint16_t(socket->LocalPort()), "ping"));
    ASSERT_TRUE(sender.SendTo(uint16_t(socket->LocalPort()), String(1, '\0')));
    // Waits for the queue to fill and not for the event, since the two datagrams may be announced
    // together.
    ASSERT_TRUE(PumpUntil([&] { return socket->PendingDatagrams() == 2; }));
    // At least one: a single DataAvailable may stand for several datagrams.
    EXPECT_GE(raised, 1);
    EXPECT_EQ(socket->Read(), "ping");
    EXPECT_EQ(socket->Read(), String(1, '\0'));
    // Read on an empty queue gives an empty String and does not wait.
    EXPECT_EQ(socket->Read(), "");
    EXPECT_EQ(socket->PendingDatagrams(), 0u);
}

TEST(UDPSocketReceive, AnUnreadFloodKeepsTheNewestWithinTheLimitAndThenGoesQuiet)
{
    auto socket = ConnectedSocket(FreePort());
    int raised = 0;
    CountDataAvailable(*socket, raised);
    LoopbackSocket sender(AF_INET, false);
    ASSERT_TRUE(sender.IsOpen());
    auto port = uint16_t(socket->LocalPort());
    constexpr int kDatagrams = 5000;
    // In bursts the kernel's buffer can hold, so far more than the limit arrives.
    for (int i = 0; i < kDatagrams; ++i) {
        // The payload is the running number, so the reads below can tell which datagrams were kept
        // and in what order.
        sender.SendTo(port, std::to_string(i));
        // After each 50 sends the socket gets to empty the kernel's buffer into its own queue.
        // Without this the kernel would drop datagrams before the queue's limit came into play.
        if (i % 50 == 49)
            QCoreApplication::processEvents();
    }
    PumpFor(100ms);
    EXPECT_EQ(socket->PendingDatagrams(), UDPSocket::kReceiveQueueLimit);

    // Nothing is left to read, so nothing more is raised.
    auto before = raised;
    PumpFor(100ms);
    // Unread datagrams in the queue must not keep raising the event; only new arrivals may.
    EXPECT_EQ(raised, before);
    EXPECT_GE(raised, 1);

    std::vector<int> numbers;
    // One read more than the limit, so a queue that held too many would give a longer list. No
    // payload is empty, so an empty result means the queue has run out.
    for (size_t i = 0; i < UDPSocket::kReceiveQueueLimit + 1; ++i) {
        auto datagram = socket->Read();
        if (datagram.empty())
            break;
        numbers.push_back(std::stoi(datagram));
    }
    ASSERT_EQ(numbers.size(), UDPSocket::kReceiveQueueLimit);
    // Had the queue kept the oldest instead, the first number would be near 0. The exact number is
    // left open, because the kernel may still lose some datagrams.
    EXPECT_GE(numbers.front(), int(UDPSocket::kReceiveQueueLimit)) << "the oldest go first";
    // Strictly rising numbers rule out both a changed order and a datagram queued twice.
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_LT(numbers[i - 1], numbers[i]);
}

TEST(UDPSocketReceive, AHandlerMayCloseOrLetGoOfItsSocket)
{
    struct Case {
        char const* name;
        bool release;
    };
    for (auto const& c : { Case { "Close", false }, Case { "last reference dropped", true } }) {
        auto socket = ConnectedSocket(FreePort());
        auto port = uint16_t(socket->LocalPort());
        // Lets the test see whether the object is gone without keeping it alive.
        fw::WeakPtr<UDPSocket> weak(socket.get());
        int raised = 0;
        // Captures the test's own reference, so clear() in the handler drops the last one while
        // the socket is still in the middle of raising its event.
        socket->AddEventHandler("DataAvailable", fw::Delegate("( UDPSocket )", [&](Ref<fw::Object> const&, String const&) {
            ++raised;
            if (c.release)
                socket.clear();
            else
                socket->Close();
            return false;
        }));
        LoopbackSocket sender(AF_INET, false);
        // More than one datagram is sent, so that some may be waiting when the handler closes or
        // drops the socket. They must not raise the event again.
        for (int i = 0; i < 3; ++i)
            sender.SendTo(port, "x");
        EXPECT_TRUE(PumpUntil([&] { return raised > 0; })) << c.name;
        PumpFor(50ms);
        EXPECT_EQ(raised, 1) << c.name;
        // The object must be gone in the release case and still be there in the other.
        EXPECT_EQ(weak.unsafe_get() == nullptr, c.release) << c.name;
        if (!c.release) {
            EXPECT_FALSE(socket->IsConnected());
            // A Close from inside the handler has to leave the socket fit to be opened again.
            socket->Connect();
            EXPECT_EQ(socket->LastErrorCode(), 0);
        }
    }
}
