/*
 * Calls the window's pad handlers directly and compares the datagrams that reach a loopback
 * receiver with bytes built here. The fixture connects the window before a test body runs, so what
 * a call sent can be read right after it. Cross calls move a position that the window keeps, so
 * their expected bytes depend on the calls before them; button calls carry the value passed in.
 */
#include "RelayWindowFixture.h"

using testing_support::Hex;
using testing_support::UdpReceiver;

namespace {

std::string Pad(char letter, int value)
{
    // The value goes in as one raw byte: 25 ends the text as 19 hex, 255 as FF. Appending a char
    // keeps a zero byte too, so the result is 16 bytes long for value 0 as well.
    return std::string("/osc/") + letter + "xxx,ix234" + char(uint8_t(value));
}

}

class GamePadTest : public RelayWindowTest {
protected:
    void SetUp() override
    {
        // The base makes the window that ConnectTo writes to, so it has to run first.
        RelayWindowTest::SetUp();
        ConnectTo(receiver);
    }

    std::string Next()
    {
        auto datagram = receiver.Receive();
        // The marker sets a missing datagram apart from an empty one.
        return datagram ? *datagram : "<none>";
    }

    UdpReceiver receiver;
};

TEST_F(GamePadTest, CrossStepsCarryTheNewPositionAndStopAtTheirBounds)
{
    window->DownCross(0);
    EXPECT_EQ(Next(), Pad('Y', 0));
    EXPECT_EQ(window->mY, 0);

    // One step more than the bound: the 21st leaves mY at 20 yet still sends a datagram.
    for (int i = 1; i <= 21; ++i) {
        window->DownCross(1);
        EXPECT_EQ(Next(), Pad('Y', std::min(i, 20))) << i;
    }
    EXPECT_EQ(window->mY, 20);

    for (int i = 1; i <= 27; ++i) {
        window->DownCross(3);
        EXPECT_EQ(Next(), Pad('X', std::min(i, 26))) << i;
    }
    window->DownCross(3);
    EXPECT_EQ(Next(), Pad('X', 26));
    window->DownCross(2);
    EXPECT_EQ(Next(), Pad('X', 25));
    EXPECT_EQ(Hex(Pad('X', 25)), "2F 6F 73 63 2F 58 78 78 78 2C 69 78 32 33 34 19");
    EXPECT_EQ(window->mCrossIndex, 0);
}

TEST_F(GamePadTest, ButtonsCarryTheirLetterAndRawValueByte)
{
    struct Case {
        int index;
        int value;
        char letter;
    };
    Case const cases[] = {
        { 0, 65, 'D' }, { 2, 65, 'D' }, { 1, 0, 'A' }, { 3, 255, 'B' }, { 0, 0, 'D' }, { 1, 255, 'A' },
    };
    for (auto const& [index, value, letter] : cases) {
        window->DownOval(index, value);
        auto got = Next();
        EXPECT_EQ(got.size(), 16u);
        EXPECT_EQ(Hex(got), Hex(Pad(letter, value))) << index << " " << value;
    }
    EXPECT_EQ(window->mOvalIndex, 0);
    EXPECT_EQ(window->mOvalBtn, 0);
}

TEST_F(GamePadTest, AnIndexOutsideTheCrossOrButtonsSendsAnEmptyDatagram)
{
    // Values other than 0 show that a bad index neither moves nor resets the position.
    window->mX = 5;
    window->mY = 7;
    for (int index : { 4, -1, 7 }) {
        window->DownCross(index);
        EXPECT_EQ(receiver.Receive(), std::optional<std::string>("")) << index;
        window->DownOval(index, 65);
        EXPECT_EQ(receiver.Receive(), std::optional<std::string>("")) << index;
    }
    EXPECT_EQ(window->mX, 5);
    EXPECT_EQ(window->mY, 7);
}

TEST_F(GamePadTest, TimerActionsUseTheFieldsAsTheProgramLeavesThem)
{
    window->CrossTimer_Action(window->CrossTimer());
    EXPECT_EQ(Next(), Pad('Y', 0));
    window->OvalTimer_Action(window->OvalTimer());
    EXPECT_EQ(Next(), Pad('D', 0));
}

TEST_F(GamePadTest, PadDatagramsFollowTheAddressField)
{
    // The same port on another address, because a new address text takes effect without a new
    // Connect.
    UdpReceiver other(receiver.Port(), "127.0.0.2");
    window->DownOval(1, 1);
    window->AddressEF()->SetText("127.0.0.2");
    window->DownOval(1, 2);
    EXPECT_EQ(Next(), Pad('A', 1));
    EXPECT_EQ(other.Receive(), std::optional<std::string>(Pad('A', 2)));
}

TEST_F(RelayWindowTest, TheRepeatFieldSetsBothPeriodsAndStartsNoTimer)
{
    EXPECT_EQ(window->mRepeat, 75);
    for (auto [text, period] : { std::pair { "200", 200 }, { "0", 0 }, { "-5", -5 } }) {
        window->RepEF()->SetText(text);
        EXPECT_EQ(window->mRepeat, period);
        for (auto const& timer : { window->CrossTimer(), window->OvalTimer() }) {
            EXPECT_EQ(timer->Period(), period) << text;
            EXPECT_EQ(timer->Mode(), 0);
            EXPECT_FALSE(timer->IsRunning());
        }
    }
}

TEST_F(GamePadTest, NoPadDatagramLeavesWhateverTheUserDoes)
{
    // The timers are off whatever their period: nothing ticks.
    window->RepEF()->SetText("1");
    Type("x");
    window->ConnPM()->Push();
    // 60 ms is far longer than the period of 1 ms, so a running timer would have fired by then.
    QTest::qWait(60);
    auto got = receiver.Drain(std::chrono::milliseconds(50));
    EXPECT_EQ(got, std::vector<std::string> { "x" });
}
