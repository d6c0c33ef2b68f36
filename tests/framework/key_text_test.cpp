#include "ControlsWindow.h"

#include <framework/Internal.h>

#include <support/UdpReceiver.h>

#include <QKeyEvent>
#include <QTest>

#include <optional>

namespace {

using controls_testing::ControlsTest;
using testing_support::Hex;

struct KeyRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char const* platformText; // as X11 gives it
    std::optional<fw::String> expected;
    bool fromKeyCode; // QTest's own text for the key must not matter
};

KeyRow const kKeys[] = {
    { Qt::Key_Return, Qt::NoModifier, "\r", "\r", true },
    { Qt::Key_Enter, Qt::KeypadModifier, "\r", "\x03", true },
    { Qt::Key_Tab, Qt::NoModifier, "\t", "\t", true },
    { Qt::Key_Backspace, Qt::NoModifier, "\x08", "\x08", true },
    { Qt::Key_Delete, Qt::NoModifier, "\x7f", "\x7f", true },
    { Qt::Key_Escape, Qt::NoModifier, "\x1b", "\x1b", true },
    { Qt::Key_Left, Qt::NoModifier, "", "\x1c", true },
    { Qt::Key_Right, Qt::NoModifier, "", "\x1d", true },
    { Qt::Key_Up, Qt::NoModifier, "", "\x1e", true },
    { Qt::Key_Down, Qt::ShiftModifier, "", "\x1f", true },
    { Qt::Key_Home, Qt::NoModifier, "", "\x01", true },
    { Qt::Key_End, Qt::NoModifier, "", "\x04", true },
    { Qt::Key_PageUp, Qt::NoModifier, "", "\x0b", true },
    { Qt::Key_PageDown, Qt::NoModifier, "", "\x0c", true },
    { Qt::Key_B, Qt::ControlModifier, "\x02", "\x02", true },
    { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", "\x1a", true },
    { Qt::Key_F1, Qt::NoModifier, "", std::nullopt, true },
    { Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt, true },
    { Qt::Key_Control, Qt::ControlModifier, "", std::nullopt, true },
    { Qt::Key_A, Qt::NoModifier, "a", "a", false },
    { Qt::Key_A, Qt::ShiftModifier, "A", "A", false },
    { Qt::Key_Space, Qt::NoModifier, " ", " ", false },
    { Qt::Key_5, Qt::KeypadModifier, "5", "5", false },
    { Qt::Key_Eacute, Qt::NoModifier, "\xC3\xA9", "\xC3\xA9", false },
    // AltGr as some platforms report it: the typed character, not Ctrl+E.
    { Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "\xE2\x82\xAC", "\xE2\x82\xAC", false },
    // Control characters from keys the table does not know: X11's Linefeed
    // key, what xdotool types for a newline, comes with a key code Qt gives
    // no name.
    { Qt::Key(0x0a), Qt::NoModifier, "\n", "\n", false },
    { Qt::Key(0x0a), Qt::ShiftModifier, "\n", "\n", false },
    { Qt::Key_unknown, Qt::NoModifier, "\r", "\r", false },
    { Qt::Key_unknown, Qt::NoModifier, "\x03", "\x03", false },
    { Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b", "\x1b", false },
    { Qt::Key_F2, Qt::ControlModifier, "", std::nullopt, false },
};

std::vector<fw::String> Expected(KeyRow const& row)
{
    return row.expected ? std::vector<fw::String> { *row.expected } : std::vector<fw::String> { };
}

TEST(KeyText, EachKeyGivesItsTextFromTheEventAlone)
{
    for (auto const& row : kKeys) {
        QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, QString::fromUtf8(row.platformText));
        auto text = fw::Internal::KeyText(event);
        SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << int(row.key));
        EXPECT_EQ(text ? Hex(*text) : "none", row.expected ? Hex(*row.expected) : "none");
    }
}

// The same keys as real key presses on a focused text area, through the
// application, its shortcut pass and the area's own handling.
TEST_F(ControlsTest, EachKeyPressRaisesKeyDownWithItsText)
{
    Open([](auto& w) { w.claimKeys = true; });
    auto* area = WidgetOf(window->Area());
    for (auto const& row : kKeys) {
        SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << int(row.key));
        window->keys.clear();
        QTest::sendKeyEvent(QTest::Click, area, row.key, QString::fromUtf8(row.platformText), row.modifiers);
        if (row.fromKeyCode)
            QTest::keyClick(area, row.key, row.modifiers);
        auto expected = Expected(row);
        if (row.fromKeyCode && row.expected)
            expected.push_back(*row.expected);
        EXPECT_EQ(window->keys, expected);
    }
    // Every key was claimed: the area never acted on one.
    EXPECT_EQ(window->Area()->Text(), "");
    EXPECT_EQ(QApplication::focusWidget(), area);
}

}
