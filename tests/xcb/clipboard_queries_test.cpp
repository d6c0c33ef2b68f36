// The real window on Qt's X11 platform under Xvfb, typed into through the X
// server. There every question to the clipboard is a blocking round trip to
// the display server: opening the window and typing must ask none.

#include "FakeInput.h"

#include <framework/Testing.h>
#include <relay_window/Window1.h>
#include <support/EventLoop.h>
#include <support/UdpReceiver.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::PumpUntil;
using testing_support::UdpReceiver;

class XcbRelayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under Xvfb with QT_QPA_PLATFORM=xcb";
        ASSERT_TRUE(input.IsOpen());
    }

    void TearDown() override
    {
        if (window && window->IsOpen())
            window->Close();
        window.clear();
        QApplication::processEvents();
    }

    QWidget* Area() const { return window->uef()->Widget(); }

    // A click into the typing area gives it the focus: there is no window
    // manager to give it to the window.
    void FocusTypingArea()
    {
        auto const centre = Area()->mapToGlobal(Area()->rect().center());
        input.Click(centre.x(), centre.y());
        ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == Area(); })) << "the typing area got no focus";
    }

    // A shortcut's effect shows once the X server has passed the key on.
    void PressAndWait(std::string const& key, bool control, std::function<bool()> const& done)
    {
        input.Key(key, control);
        EXPECT_TRUE(PumpUntil(done)) << key;
    }

    xcb_testing::FakeInput input;
    fw::Ref<pelmora::Window1> window;
};

TEST_F(XcbRelayWindowTest, OpeningTheWindowAndTypingIntoItNeverAskTheClipboard)
{
    auto const atStart = fw::Testing::ClipboardQueries();
    window = pelmora::Window1::ImplicitInstance();
    auto* frame = Area()->window();
    ASSERT_TRUE(PumpUntil([&] { return frame->windowHandle() && frame->windowHandle()->isExposed(); }));
    EXPECT_EQ(fw::Testing::ClipboardQueries(), atStart) << "opening the window asked the clipboard";

    UdpReceiver receiver;
    window->AddressEF()->SetText("127.0.0.1");
    window->PortEF()->SetText(std::to_string(receiver.Port()));
    window->ConnPM()->Push();
    ASSERT_TRUE(window->udps()->IsConnected());
    FocusTypingArea();

    // Letters, line endings and Backspace, as typing a program goes.
    constexpr int kKeys = 300;
    int received = 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string const key = i % 40 == 39 ? "Return" : i % 40 == 38 ? "BackSpace" : std::string(1, char('a' + i % 26));
        input.Key(key);
        if (!receiver.Receive())
            break;
        ++received;
    }
    EXPECT_EQ(received, kKeys);
    EXPECT_EQ(fw::Testing::ClipboardQueries(), atStart) << "typing asked the clipboard";

    // Paste's shortcut is where the clipboard is asked, once until it changes.
    auto const text = [&] { return window->uef()->Text(); };
    QApplication::clipboard()->setText("ours");
    PressAndWait("v", true, [&] { return text().ends_with("ours"); });
    auto const afterPaste = fw::Testing::ClipboardQueries();
    EXPECT_EQ(afterPaste, atStart + 1);
    PressAndWait("v", true, [&] { return text().ends_with("oursours"); });
    EXPECT_EQ(fw::Testing::ClipboardQueries(), afterPaste);

    // Another program takes the clipboard: the kept answer goes with it.
    bool changed = false;
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, Area(), [&] { changed = true; });
    ASSERT_EQ(std::system("printf theirs | xclip -selection clipboard"), 0);
    ASSERT_TRUE(PumpUntil([&] { return changed; })) << "no word of the other program's clipboard";
    PressAndWait("v", true, [&] { return text().ends_with("theirs"); });
    EXPECT_EQ(fw::Testing::ClipboardQueries(), afterPaste + 1);

    // None of it was sent.
    EXPECT_TRUE(receiver.Drain(std::chrono::milliseconds(100)).empty());
    // Taking the clipboard back lets the other program end.
    QApplication::clipboard()->clear();
}

}
