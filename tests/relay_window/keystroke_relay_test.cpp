#include "RelayWindowFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>

#include <optional>

using testing_support::Hex;
using testing_support::UdpReceiver;

namespace {

std::vector<std::string> Datagrams(UdpReceiver& receiver)
{
    return receiver.Drain(std::chrono::milliseconds(100));
}

// A key as X11 delivers it, with its own text: the Linefeed key (what
// xdotool types for a newline) has a key code Qt gives no name and the text LF.
void PressWithText(QWidget* area, Qt::Key key, char const* text)
{
    area->setFocus();
    QTest::sendKeyEvent(QTest::Click, area, key, QString::fromLatin1(text), Qt::NoModifier);
}

auto const kLinefeed = Qt::Key(0x0a);

}

TEST_F(RelayWindowTest, EachKeyLeavesAsOneDatagramOfItsExactBytes)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    auto before = window->uef()->Text();

    Type("PRINT 1");
    Press(Qt::Key_Left);
    Press(Qt::Key_Backspace);
    PressWithText(WidgetOf(window->uef()), kLinefeed, "\n");
    Type("aa");

    std::vector<std::string> const expected { "P", "R", "I", "N", "T", " ", "1", "\x1C", "\x08", "\n", "a", "a" };
    EXPECT_EQ(Datagrams(receiver), expected);
    // The keys also took their ordinary effect: Left moved the caret,
    // Backspace took the blank before it, Linefeed broke the line.
    EXPECT_EQ(window->uef()->Text(), before + "PRINT\naa1");
}

TEST_F(RelayWindowTest, EndOfLineKeysSendTheChosenLineEnding)
{
    UdpReceiver receiver;
    ConnectTo(receiver);

    struct Case {
        std::optional<int> row;
        char const* bytes;
    };
    Case const cases[] = {
        { std::nullopt, "\n" }, // row 2, as the window opens
        { 0, "\r\n" },
        { 1, "\r" },
        // No row chosen: the line ending stays the last one chosen.
        { -1, "\r" },
        { 2, "\n" },
    };
    auto* area = WidgetOf(window->uef());
    for (auto const& [row, bytes] : cases) {
        if (row)
            window->EOLCodePM1()->SetListIndex(*row);
        // Choosing a row sends nothing.
        EXPECT_TRUE(Datagrams(receiver).empty()) << row.value_or(2);

        Press(Qt::Key_Return);
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        PressWithText(area, kLinefeed, "\n");
        PressWithText(area, Qt::Key_unknown, "\r");
        PressWithText(area, Qt::Key_unknown, "\x03");
        // No key gives CR LF here, but the event may deliver it.
        window->uef_KeyDown(window->uef(), "\r\n");
        EXPECT_EQ(Datagrams(receiver), std::vector<std::string>(6, bytes)) << "row " << row.value_or(2);
    }
    EXPECT_EQ(window->EOLCodePM1()->ListIndex(), 2);
}

TEST_F(RelayWindowTest, KeyTextsThatOnlyLookLikeLineEndingsGoOutUnchanged)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    for (std::string text : { std::string("\r\r"), std::string("\rx"), std::string("\n\r"), std::string("\xC3\xA9"), std::string() }) {
        EXPECT_FALSE(window->uef_KeyDown(window->uef(), text));
        auto got = receiver.Receive();
        ASSERT_TRUE(got) << Hex(text);
        EXPECT_EQ(*got, text) << Hex(text);
    }
}

TEST_F(RelayWindowTest, TheAddressFollowsTheFieldAtOnceThePortOnlyAtConnect)
{
    UdpReceiver first;
    UdpReceiver other(first.Port(), "127.0.0.2");
    ConnectTo(first);

    Type("a");
    window->AddressEF()->SetText("127.0.0.2");
    Type("b");
    EXPECT_EQ(Datagrams(first), std::vector<std::string> { "a" });
    EXPECT_EQ(Datagrams(other), std::vector<std::string> { "b" });

    UdpReceiver second;
    window->AddressEF()->SetText("127.0.0.1");
    window->PortEF()->SetText(std::to_string(second.Port()));
    Type("c");
    EXPECT_EQ(Datagrams(first), std::vector<std::string> { "c" });
    EXPECT_TRUE(Datagrams(second).empty());

    window->ConnPM()->Push();
    Type("d");
    EXPECT_EQ(Datagrams(second), std::vector<std::string> { "d" });
    EXPECT_TRUE(Datagrams(first).empty());
}

TEST_F(RelayWindowTest, OnlyKeysTypedIntoTheTypingAreaAreSent)
{
    UdpReceiver receiver;
    ConnectTo(receiver);

    // Keys in the other text controls, pasted text and status lines written
    // while connected send nothing.
    for (auto const& field : { fw::Ref<fw::RectControl>(window->PortEF()), fw::Ref<fw::RectControl>(window->msgEF()),
             fw::Ref<fw::RectControl>(window->RepEF()) }) {
        WidgetOf(field)->setFocus();
        QTest::keyClicks(WidgetOf(field), "12");
    }
    QApplication::clipboard()->setText("pasted");
    WidgetOf(window->uef())->setFocus();
    window->EditPaste()->Activate();
    // The keys typed into the port field changed its number: set it back first.
    window->PortEF()->SetText(std::to_string(receiver.Port()));
    window->ConnPM()->Push();
    ASSERT_TRUE(window->udps()->IsConnected());

    // The one key typed into the typing area is all that arrives.
    Type("k");
    EXPECT_EQ(Datagrams(receiver), std::vector<std::string> { "k" });
    EXPECT_NE(window->uef()->Text().find("pasted"), std::string::npos);
}

TEST_F(RelayWindowTest, MenuShortcutsGoToTheirItemsAndAreNeverSent)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    QApplication::clipboard()->setText("xyz");

    // Ctrl+C as the character 3 would go out as a line ending.
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Datagrams(receiver).empty());
    EXPECT_TRUE(window->uef()->Text().ends_with("xyz"));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), window->uef()->Text());

    for (auto key : { Qt::Key_X, Qt::Key_Z })
        Press(key, Qt::ControlModifier);
    EXPECT_TRUE(Datagrams(receiver).empty());

    // Other Ctrl combinations give their control character.
    Press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Datagrams(receiver), std::vector<std::string> { "\x02" });
}

TEST_F(RelayWindowTest, ACharacterComposedThroughAnInputMethodIsSentOnce)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    auto* area = WidgetOf(window->uef());
    area->setFocus();

    // A dead key first shows a pre-edit, which is not typed yet; then the commit.
    QInputMethodEvent preedit("\u00B4", { });
    QApplication::sendEvent(area, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString("\u00E9");
    QApplication::sendEvent(area, &commit);

    EXPECT_EQ(Datagrams(receiver), std::vector<std::string> { "\xC3\xA9" });
    EXPECT_TRUE(window->uef()->Text().ends_with("\xC3\xA9"));
}

TEST_F(RelayWindowTest, StatusLinesLeaveTheUsersTypingUndoable)
{
    UdpReceiver receiver;
    ConnectTo(receiver);
    auto before = window->uef()->Text();
    Type("ab");
    window->LeavePM()->Push();
    auto* area = static_cast<QPlainTextEdit*>(WidgetOf(window->uef()));
    area->setFocus();
    // The status line is one step, the typing before it the next.
    area->undo();
    EXPECT_EQ(window->uef()->Text(), before + "ab");
    // Qt may keep the two keys as one step or two.
    for (int i = 0; i < 2 && window->uef()->Text() != before; ++i)
        area->undo();
    EXPECT_EQ(window->uef()->Text(), before);
}

namespace {

// Records what the relay hands its socket, connected or not.
class RecordingSocket : public fw::UDPSocket {
public:
    void Write(fw::String const& address, fw::String const& payload) override { writes.push_back({ address, payload }); }
    std::vector<std::pair<std::string, std::string>> writes;
};

class WindowWithRecordingSocket : public pelmora::Window1 {
public:
    fw::Ref<fw::UDPSocket> udps() override { return socket; }
    fw::Ref<RecordingSocket> socket = fw::New<RecordingSocket>();
};

}

TEST(RelayWindowRelay, KeysAreHandedToTheSocketBeforeAnyConnectAndWithAnEmptyAddress)
{
    auto window = fw::New<WindowWithRecordingSocket>();
    window->Constructor();
    window->AddressEF()->SetText("127.0.0.1");
    auto* area = window->uef()->Widget();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_A);
    window->AddressEF()->SetText("");
    QTest::keyClick(area, Qt::Key_Return);

    std::vector<std::pair<std::string, std::string>> const expected { { "127.0.0.1", "a" }, { "", "\n" } };
    EXPECT_EQ(window->socket->writes, expected);
    EXPECT_EQ(window->udps()->Port(), 0);
    window->Close();
}
