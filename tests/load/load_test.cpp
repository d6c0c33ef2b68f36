#include "relay_window/RelayWindowFixture.h"

#include <QTimer>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using testing_support::Hex;
using testing_support::UdpReceiver;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Whether the system's resolver gives an address for a name, or nothing when
// it takes longer than the timeout. A resolver that makes up addresses for
// unknown names would have the window send off this machine.
std::optional<bool> Resolves(std::string const& name, std::chrono::milliseconds timeout)
{
    auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    // Detached: a slow resolver must not hold the test up; the thread owns all it touches.
    std::thread([name, answer] {
        addrinfo hints {};
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        bool resolved = ::getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found;
        if (found)
            ::freeaddrinfo(found);
        answer->set_value(resolved);
    }).detach();
    if (future.wait_for(timeout) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

// Datagrams sent from threads of their own, as several hosts would send
// them, so the flood goes on while the event loop runs; several, since one
// sender alone is no faster than the window reads.
class Flood {
public:
    Flood(char const* address, uint16_t port, int count, size_t size, int senders)
    {
        m_target.sin_family = AF_INET;
        m_target.sin_port = htons(port);
        if (::inet_pton(AF_INET, address, &m_target.sin_addr) != 1 || (ntohl(m_target.sin_addr.s_addr) >> 24) != 127)
            throw std::runtime_error("a flood goes to a loopback address only");
        m_running = senders;
        for (int i = 0; i < senders; ++i)
            m_threads.emplace_back([this, count = count / senders, size] { Send(count, size); });
    }

    ~Flood()
    {
        m_stop = true;
        Wait();
    }

    void Wait()
    {
        for (auto& thread : m_threads) {
            if (thread.joinable())
                thread.join();
        }
    }

    bool Running() const { return m_running > 0; }
    int Sent() const { return m_sent; }

private:
    void Send(int count, size_t size)
    {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        std::string const payload(size, 'f');
        for (int i = 0; fd >= 0 && i < count && !m_stop; ++i) {
            // A full receive queue drops datagrams without telling the sender, as a network does.
            ::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr const*>(&m_target), sizeof m_target);
            ++m_sent;
        }
        if (fd >= 0)
            ::close(fd);
        --m_running;
    }

    sockaddr_in m_target {};
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_sent { 0 };
    std::vector<std::thread> m_threads;
};

class LoadTest : public RelayWindowTest {
protected:
    QWidget* TypingArea()
    {
        auto* area = WidgetOf(window->uef());
        area->setFocus();
        return area;
    }

    // Waits for datagrams until `into` holds `count` of them or the time is up.
    static void ReceiveUpTo(UdpReceiver& receiver, std::vector<std::string>& into, size_t count,
        std::chrono::milliseconds timeout = 2000ms)
    {
        auto const deadline = Clock::now() + timeout;
        while (into.size() < count) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            auto datagram = receiver.Receive(std::max(left, 0ms));
            if (!datagram)
                return;
            into.push_back(std::move(*datagram));
        }
    }
};

}

TEST_F(LoadTest, ABurstOfTenThousandKeysArrivesWholeAndInOrder)
{
    // The kernel caps the buffer; the loop drains it as it types anyway.
    UdpReceiver receiver(0, "127.0.0.1", 8 << 20);
    ConnectTo(receiver);
    auto* area = TypingArea();

    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    constexpr size_t kKeys = 10000;
    constexpr size_t kChunk = 100;

    std::vector<std::string> got;
    got.reserve(kKeys);
    for (size_t i = 0; i < kKeys; ++i) {
        QTest::keyClick(area, printable[i % printable.size()]);
        if ((i + 1) % kChunk == 0) {
            // A long text's layout would soon cost more than the keys.
            window->uef()->SetText("");
            ReceiveUpTo(receiver, got, i + 1);
            ASSERT_EQ(got.size(), i + 1) << "datagrams missing after key " << i;
        }
    }
    // Nothing beyond the keys: no datagram split or sent twice.
    EXPECT_FALSE(receiver.Receive(50ms));

    for (size_t i = 0; i < kKeys; ++i) {
        std::string const expected(1, printable[i % printable.size()]);
        if (got[i] != expected) {
            ADD_FAILURE() << "datagram " << i << " is " << Hex(got[i]) << ", key was " << Hex(expected);
            break;
        }
    }
}

TEST_F(LoadTest, AFloodAtTheSocketLeavesTheWindowResponsiveAndBounded)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    auto socket = window->udps();
    auto* area = TypingArea();
    // A first key, so what typing allocates once is in the baseline.
    QTest::keyClick(area, 'a');
    ASSERT_EQ(receiver.Receive(), std::optional<std::string>("a"));
    QApplication::processEvents();
    auto const residentBefore = ResidentKilobytes();

    constexpr int kDatagrams = 100000;
    // Large enough that keeping every one would show in the process's size.
    constexpr size_t kSize = 1024;
    auto const started = Clock::now();
    // Only the window's socket, bound to every address, takes datagrams for 127.0.0.3.
    Flood flood("127.0.0.3", uint16_t(socket->LocalPort()), kDatagrams, kSize, 8);

    size_t mostPending = 0;
    Clock::duration longestTurn {};
    Clock::duration slowestKey {};
    int keysDuringFlood = 0;
    for (int turn = 0; turn < 1000000 && flood.Running() && Clock::now() < started + 10s; ++turn) {
        auto const before = Clock::now();
        QApplication::processEvents();
        longestTurn = std::max(longestTurn, Clock::now() - before);
        mostPending = std::max(mostPending, socket->PendingDatagrams());
        if (turn % 4 != 0)
            continue;

        char const key = char('a' + keysDuringFlood % 26);
        auto const typed = Clock::now();
        QTest::keyClick(area, key);
        auto got = receiver.Receive(200ms);
        slowestKey = std::max(slowestKey, Clock::now() - typed);
        ASSERT_EQ(got, std::optional<std::string>(std::string(1, key))) << "key " << keysDuringFlood;
        if (++keysDuringFlood % 500 == 0)
            window->uef()->SetText("");
    }
    auto const floodTime = Clock::now() - started;
    flood.Wait();
    ASSERT_EQ(flood.Sent(), kDatagrams) << "the flood did not finish in time";
    // Enough turns to read what the kernel still holds, whatever its buffer size.
    for (int turn = 0; turn < 256; ++turn) {
        QApplication::processEvents();
        mostPending = std::max(mostPending, socket->PendingDatagrams());
    }
    auto const residentAfter = ResidentKilobytes();

    EXPECT_GT(keysDuringFlood, 0);
    EXPECT_LT(Milliseconds(slowestKey), 200.0);
    // A socket that read until the flood ran dry would hold the loop for most of it.
    EXPECT_LT(longestTurn, std::min<Clock::duration>(100ms, floodTime / 2))
        << "one pass of the event loop took " << Milliseconds(longestTurn) << " ms of a flood of "
        << Milliseconds(floodTime) << " ms";
    // The flood reached the socket, and its queue kept to its limit.
    EXPECT_EQ(mostPending, fw::UDPSocket::kReceiveQueueLimit);
    EXPECT_LT(residentAfter - residentBefore, 32 * 1024) << "kilobytes grown";

    // Still reading, and a full queue gives way to what is new.
    Flood last("127.0.0.3", uint16_t(socket->LocalPort()), 1, 1, 1);
    last.Wait();
    QTest::qWait(20);
    ASSERT_EQ(socket->PendingDatagrams(), fw::UDPSocket::kReceiveQueueLimit);
    fw::String newest;
    for (size_t i = 0; i < fw::UDPSocket::kReceiveQueueLimit; ++i)
        newest = socket->Read();
    EXPECT_EQ(newest, "f");
    // Nothing of the flood went to the receiver.
    EXPECT_FALSE(receiver.Receive(20ms));
}

TEST_F(LoadTest, AThousandConnectAndDisconnectPressesLeakNothingAndReportRight)
{
    UdpReceiver receiver;
    window->AddressEF()->SetText("127.0.0.1");
    window->PortEF()->SetText(std::to_string(receiver.Port()));
    auto* connect = WidgetOf(window->ConnPM());
    auto* disconnect = WidgetOf(window->LeavePM());
    // Once round, so whatever a first press sets up is in the baseline.
    QTest::mouseClick(connect, Qt::LeftButton);
    QTest::mouseClick(disconnect, Qt::LeftButton);
    QApplication::processEvents();
    int const descriptorsBefore = OpenDescriptors();

    fw::String const eol = fw::EndOfLine();
    fw::String const connected = eol + "Connect to 127.0.0.1" + eol;
    fw::String const disconnected = "Dissconnected..." + eol;
    std::mt19937 random(20240611);
    for (int press = 0; press < 1000; ++press) {
        bool const toConnect = random() & 1;
        QTest::mouseClick(toConnect ? connect : disconnect, Qt::LeftButton);

        auto const text = window->uef()->Text();
        auto const& line = toConnect ? connected : disconnected;
        bool const right = text.ends_with(line) && window->udps()->IsConnected() == toConnect
            && OpenDescriptors() == descriptorsBefore + (toConnect ? 1 : 0);
        if (!right) {
            ADD_FAILURE() << "press " << press << (toConnect ? " (Connect)" : " (Disconnect)") << ": text ends "
                          << Hex(text.substr(text.size() - std::min<size_t>(text.size(), 30))) << ", connected "
                          << window->udps()->IsConnected() << ", descriptors " << OpenDescriptors() << " from "
                          << descriptorsBefore;
            break;
        }
        if (press % 25 == 24) {
            window->uef()->SetText("");
            QApplication::processEvents();
        }
    }

    // The link still works after all the rebinding.
    QTest::mouseClick(connect, Qt::LeftButton);
    QTest::keyClick(TypingArea(), 'k');
    EXPECT_EQ(receiver.Receive(), std::optional<std::string>("k"));
    QTest::mouseClick(disconnect, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

TEST_F(LoadTest, AnAddressThatCannotBeSentToNeverBlocksTheWindow)
{
    UdpReceiver receiver;
    std::string const longest = std::string(63, 'a') + '.' + std::string(63, 'b') + '.' + std::string(63, 'c') + '.'
        + std::string(53, 'd') + ".invalid";
    ASSERT_EQ(longest.size(), 253u);
    std::string const names[] = {
        "nowhere.invalid",
        longest,
        std::string(9992, 'x') + ".invalid",
    };

    for (auto const& name : names) {
        SCOPED_TRACE(name.substr(0, 20) + "... (" + std::to_string(name.size()) + " characters)");
        if (Resolves(name, 1000ms).value_or(false))
            GTEST_SKIP() << "the resolver gives addresses for .invalid names";
        ConnectTo(receiver);

        int ticks = 0;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();

        window->AddressEF()->SetText(name);
        auto* area = TypingArea();
        Clock::duration slowestKey {};
        for (int i = 0; i < 100; ++i) {
            auto const typed = Clock::now();
            QTest::keyClick(area, char('a' + i % 26));
            slowestKey = std::max(slowestKey, Clock::now() - typed);
        }
        EXPECT_LT(Milliseconds(slowestKey), 100.0);
        EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 5; }, 1000)) << ticks << " timer ticks";

        // Keys held for the name must not go to the address that follows it.
        window->AddressEF()->SetText("127.0.0.1");
        QTest::keyClicks(area, "ok");
        EXPECT_EQ(receiver.Drain(50ms), (std::vector<std::string> { "o", "k" }));

        // Closing drops whatever still waits for the name.
        window->LeavePM()->Push();
        window->uef()->SetText("");
    }
}
