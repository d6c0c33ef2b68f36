/*
 * Follows the address and port fields through Connect to the socket, and the outcome back into the
 * status lines of the typing area. Loopback receivers show where keys go, or that they go nowhere.
 * Tests that compare the typing area with a fixed text empty it first, as the window opens with
 * text in it. The error line of a failed close comes from a window subclass whose socket reports
 * an error of its own.
 */
#include "RelayWindowFixture.h"

#include <QAbstractSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>

using testing_support::UdpReceiver;

namespace {

fw::String const eol = fw::EndOfLine();

// A listener that does not share its port, so a Connect on it fails.
class ExclusiveListener {
public:
    // Port 0 in the zeroed address lets the system pick a free port, and getsockname then reads
    // back which one it chose. No reuse option is set on the socket, which is what makes a second
    // bind to this port fail.
    ExclusiveListener()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~ExclusiveListener() { ::close(m_fd); }
    uint16_t Port() const { return m_port; }

private:
    int m_fd { -1 };
    uint16_t m_port { 0 };
};

}

TEST_F(RelayWindowTest, ConnectAndDisconnectWriteTheirStatusLines)
{
    UdpReceiver receiver;
    window->uef()->SetText("");
    window->AddressEF()->SetText("127.0.0.1");
    window->PortEF()->SetText(std::to_string(receiver.Port()));

    window->ConnPM()->Push();
    EXPECT_EQ(window->uef()->Text(), eol + "Connect to 127.0.0.1" + eol);
    EXPECT_EQ(window->udps()->Port(), receiver.Port());

    // Disconnect after the Connect line starts a line of its own; after typed
    // keys it follows them on the same line.
    window->LeavePM()->Push();
    // The socket is closed by now, so these two keys show in the text but must not reach the
    // receiver, as the last check confirms.
    Type("ab");
    // PastePB writes the same line as LeavePM, here behind the typed ab. The LeavePM after it
    // finds the socket already closed and still writes its line.
    window->PastePB()->Push();
    window->LeavePM()->Push();
    EXPECT_EQ(window->uef()->Text(),
        eol + "Connect to 127.0.0.1" + eol + "Dissconnected..." + eol + "abDissconnected..." + eol + "Dissconnected..." + eol);
    EXPECT_FALSE(window->udps()->IsConnected());
    EXPECT_TRUE(receiver.Drain(std::chrono::milliseconds(50)).empty());
}

TEST_F(RelayWindowTest, AFailedConnectGivesTheSocketsErrorCode)
{
    // Has to live past the Push, since its destructor gives the port free again.
    ExclusiveListener listener;
    window->uef()->SetText("");
    window->AddressEF()->SetText("127.0.0.1");
    window->PortEF()->SetText(std::to_string(listener.Port()));
    window->ConnPM()->Push();
    EXPECT_EQ(window->uef()->Text(), eol + "Connect error...." + std::to_string(QAbstractSocket::AddressInUseError) + eol);
    EXPECT_FALSE(window->udps()->IsConnected());
}

TEST_F(RelayWindowTest, PortTextsOfEveryKindReachTheSocketAtConnect)
{
    UdpReceiver receiver;
    auto const invalid = "Connect error...." + std::to_string(fw::UDPSocket::kInvalidPort);
    struct Case {
        std::string text;
        int32_t port;
        bool connects;
    };
    // A fraction is cut off, not rounded, so .9 changes nothing. Numbers outside the port range
    // are kept as far as an int32 holds them: 65536 stays 65536, while 1e20 stops at INT32_MAX.
    // They are refused at Connect, not while the field is edited.
    Case const cases[] = {
        { std::to_string(receiver.Port()) + ".9", receiver.Port(), true },
        // No port at all: the socket would send to port 0, so every key would be lost.
        { "", 0, false },
        { "abc", 0, false },
        { "0", 0, false },
        { "-5", -5, false },
        { "65536", 65536, false },
        { "1e20", INT32_MAX, false },
    };
    window->AddressEF()->SetText("127.0.0.1");
    for (auto const& [text, port, connects] : cases) {
        window->uef()->SetText("");
        window->PortEF()->SetText(text);
        EXPECT_EQ(window->mPort, port) << text;
        window->ConnPM()->Push();
        auto expected = connects ? eol + "Connect to 127.0.0.1" + eol : eol + invalid + eol;
        EXPECT_EQ(window->uef()->Text(), expected) << text;
        EXPECT_EQ(window->udps()->IsConnected(), connects) << text;
        Type("p");
        EXPECT_EQ(receiver.Drain(std::chrono::milliseconds(50)), connects ? std::vector<std::string> { "p" } : std::vector<std::string> { })
            << text;
        // Starts the next row unconnected, so that its result comes from its own Connect and not
        // from a link left open.
        window->LeavePM()->Push();
    }
}

TEST_F(RelayWindowTest, AnAddressOfDigitsAndDotsIsDecimalOrNoAddress)
{
    // The other two receivers take this one's port number on addresses of their own, so the
    // address alone decides which of them gets a key.
    UdpReceiver tenth(0, "127.0.0.10");
    UdpReceiver eighth(tenth.Port(), "127.0.0.8");
    UdpReceiver first(tenth.Port(), "127.0.0.1");
    struct Case {
        char const* address;
        UdpReceiver* reaches;
    };
    // Read the old way, the first would go to 127.0.0.8 and the second to 127.0.0.1.
    Case const cases[] = {
        { "127.0.0.010", &tenth },
        { "127.1", nullptr },
    };
    ConnectTo(tenth);
    for (auto const& c : cases) {
        window->AddressEF()->SetText(c.address);
        Type("k");
        // All three are drained, so a key sent to a wrong address is told apart from one that went
        // nowhere. For 127.1 all three must stay silent.
        for (auto* receiver : { &tenth, &eighth, &first }) {
            auto const expected = receiver == c.reaches ? std::vector<std::string> { "k" } : std::vector<std::string> { };
            EXPECT_EQ(receiver->Drain(std::chrono::milliseconds(50)), expected) << c.address;
        }
    }
}

TEST_F(RelayWindowTest, ConnectTwiceRebindsToTheNewPort)
{
    UdpReceiver first;
    UdpReceiver second;
    ConnectTo(first);
    window->PortEF()->SetText(std::to_string(second.Port()));
    window->ConnPM()->Push();
    // Connect binds the socket to the port it sends to, so a second Connect has to move the local
    // port as well.
    EXPECT_EQ(window->udps()->LocalPort(), second.Port());
    Type("k");
    EXPECT_EQ(second.Receive(), std::optional<std::string>("k"));
}

TEST_F(RelayWindowTest, TheHiddenTextAreaGoesBeforeEveryStatusLine)
{
    UdpReceiver receiver;
    window->uef()->SetText("");
    window->msgEF()->SetText("note");
    ConnectTo(receiver);
    window->LeavePM()->Push();
    // The Connect line puts a line break between note and its own text. The Dissconnected line
    // puts none there, so note stands right before it.
    EXPECT_EQ(window->uef()->Text(), "note" + eol + "Connect to 127.0.0.1" + eol + "note" + "Dissconnected..." + eol);
    EXPECT_EQ(window->msgEF()->Text(), "note");
}

TEST_F(RelayWindowTest, KeysTypedIntoTheHiddenTextAreaShowWithTheNextStatusLine)
{
    window->uef()->SetText("");
    auto* hidden = WidgetOf(window->msgEF());
    hidden->setFocus();
    QTest::keyClicks(hidden, "hi");
    EXPECT_EQ(window->uef()->Text(), "");
    window->LeavePM()->Push();
    EXPECT_EQ(window->uef()->Text(), "hiDissconnected..." + eol);
}

TEST_F(RelayWindowTest, TheCheckBoxMirrorsTheSocketsSendToSelfFlag)
{
    EXPECT_EQ(window->SendToSelfCheck()->Value(), window->udps()->SendToSelf());
    window->SendToSelfCheck()->SetValue(true);
    EXPECT_TRUE(window->udps()->SendToSelf());
    window->SendToSelfCheck()->SetValue(false);
    EXPECT_FALSE(window->udps()->SendToSelf());
}

TEST_F(RelayWindowTest, DatagramsArrivingOnTheSocketChangeNothing)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    auto text = window->uef()->Text();

    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(window->udps()->LocalPort()));
    // To 127.0.0.3: the receiver holds the port on 127.0.0.1 only, so these reach the window's socket.
    to.sin_addr.s_addr = htonl(0x7F000003);
    for (int i = 0; i < 20; ++i)
        ::sendto(fd, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(fd);
    QTest::qWait(50);

    // Shows that datagrams did arrive and wait unread; without this the test would also pass if
    // they had all gone astray.
    EXPECT_GT(window->udps()->PendingDatagrams(), 0u);
    EXPECT_EQ(window->uef()->Text(), text);
}

namespace {

// A socket whose close fails, to see the error line the real one never needs.
class FailingSocket : public fw::UDPSocket {
public:
    void Close() override { }
    int32_t LastErrorCode() const override { return 5; }
};

class WindowWithFailingSocket : public pelmora::Window1 {
public:
    // The window reaches its socket through this virtual call, so the override puts the failing
    // socket in place of its own.
    fw::Ref<fw::UDPSocket> udps() override { return socket; }
    fw::Ref<fw::UDPSocket> socket = fw::New<FailingSocket>();
};

}

TEST(RelayWindowLink, AFailedCloseGivesTheErrorLineWithItsCode)
{
    auto window = fw::New<WindowWithFailingSocket>();
    window->Constructor();
    window->uef()->SetText("");
    // Both buttons try to close the socket, so the error line comes twice, with a line break after
    // it and none before.
    window->LeavePM()->Push();
    window->PastePB()->Push();
    EXPECT_EQ(window->uef()->Text(), "Error: 5" + eol + "Error: 5" + eol);
    window->Close();
}
