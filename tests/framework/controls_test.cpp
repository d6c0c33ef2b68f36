/*
 * Drives a form of five controls through their real Qt widgets with simulated keys and clicks.
 * What the control answers, what the widget shows and what the form's handlers noted are then
 * compared. A test must call Open or Reopen before it touches a control, since the widget
 * accessors go through the current window. The form's lists of keys and events grow until they are
 * cleared, so tests clear them just before the step they measure.
 */
#include "ControlsWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

namespace {

using controls_testing::ControlsTest;
using controls_testing::ControlsWindow;
using Strings = std::vector<fw::String>;

// Gives the tests the Qt widget behind each control. The casts are unchecked and rely on the
// widget class each control makes. A pointer taken before a Reopen belongs to the closed form, so
// it has to be fetched again afterwards.
class ControlsTestWithWidgets : public ControlsTest {
protected:
    QPlainTextEdit* Area() const { return static_cast<QPlainTextEdit*>(WidgetOf(window->Area())); }
    QLineEdit* Field() const { return static_cast<QLineEdit*>(WidgetOf(window->Field())); }
    QPushButton* Button() const { return static_cast<QPushButton*>(WidgetOf(window->Button())); }
    QCheckBox* Box() const { return static_cast<QCheckBox*>(WidgetOf(window->Box())); }
    QComboBox* Popup() const { return static_cast<QComboBox*>(WidgetOf(window->Popup())); }

    // Replaces the form within one test, for settings that are given while it is built. The old
    // window is closed, its reference dropped and pending events run before the new one opens, so
    // that the two do not overlap. The first call may come with no window open.
    void Reopen(std::function<void(ControlsWindow&)> const& setup)
    {
        if (window)
            window->Close();
        window.clear();
        QApplication::processEvents();
        Open(setup);
    }

    // From the top of one block's first line to the next block's.
    int BlockStep(int block) const
    {
        // Both tops are measured in viewport coordinates, so the scroll position cancels out in
        // the difference. A block that wraps counts with all its lines. The block needs a
        // successor: from the last one the cursor cannot move and the result would be 0.
        QTextCursor cursor(Area()->document()->findBlockByNumber(block));
        int const top = Area()->cursorRect(cursor).top();
        cursor.movePosition(QTextCursor::NextBlock);
        return Area()->cursorRect(cursor).top() - top;
    }
};

// Looks at the names alone; the value a setting was kept with is not compared.
bool Has(std::vector<fw::Setting> const& kept, char const* name)
{
    return std::any_of(kept.begin(), kept.end(), [&](auto const& setting) { return setting.name == name; });
}

TEST_F(ControlsTestWithWidgets, KeyDownComesBeforeTheKeyActsAndOnlyFalseLetsItAct)
{
    Open();
    auto* area = Area();
    QTest::keyClicks(area, "ab");
    QTest::keyClick(area, Qt::Key_Left);
    QTest::keyClick(area, Qt::Key_Backspace);
    // Keys without a printable character come as control characters: Left as 0x1c and Backspace as
    // 0x08.
    EXPECT_EQ(window->keys, (Strings { "a", "b", "\x1c", "\x08" }));
    // Each handler saw the text as it was before its key.
    EXPECT_EQ(window->textAtKey, (Strings { "", "a", "ab", "ab" }));
    // Left put the caret between a and b, so Backspace took the a.
    EXPECT_EQ(window->Area()->Text(), "b");

    // The caret now stands before the b. Were the keys let through, c and d would be typed and
    // Delete would remove the b, so the unchanged text shows that all three were stopped.
    window->claimKeys = true;
    QTest::keyClicks(area, "cd");
    QTest::keyClick(area, Qt::Key_Delete);
    EXPECT_EQ(window->Area()->Text(), "b");

    // A key held down: each repeat is a key of its own.
    window->claimKeys = false;
    window->keys.clear();
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat, and it is sent straight to the
        // widget. The caret is still at the start, so the three x's land before the b.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", true);
        QApplication::sendEvent(area, &repeat);
    }
    EXPECT_EQ(window->keys, (Strings { "x", "x", "x" }));
    EXPECT_EQ(window->Area()->Text(), "xxxb");
}

TEST_F(ControlsTestWithWidgets, TabAndReturnFollowAcceptTabsAndMultiline)
{
    // X11's Linefeed key: a key code Qt gives no name, the text LF.
    auto const linefeed = Qt::Key(0x0a);
    // One key press on a fresh form per case. The field text is what the control reads back, with
    // a typed CR or LF read as "\n"; keyText is what the key event carries.
    struct Case {
        char const* what;
        fw::Settings settings;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        char const* keyText; // as X11 gives it
        char const* text;
        bool focusMoves;
    };
    Case const cases[] = {
        { "Tab moves on", { { "AcceptTabs", false } }, Qt::Key_Tab, Qt::NoModifier, "\t", "", true },
        { "Tab typed", { { "AcceptTabs", true } }, Qt::Key_Tab, Qt::NoModifier, "\t", "\t", false },
        { "Return typed", { { "Multiline", true } }, Qt::Key_Return, Qt::NoModifier, "\r", "\n", false },
        // The line break Shift+Return types reads as a line ending too.
        { "Shift+Return typed", { { "Multiline", true } }, Qt::Key_Return, Qt::ShiftModifier, "\r", "\n", false },
        { "Linefeed typed", { { "Multiline", true } }, linefeed, Qt::NoModifier, "\n", "\n", false },
        { "Shift+Linefeed typed", { { "Multiline", true } }, linefeed, Qt::ShiftModifier, "\n", "\n", false },
        { "a lone CR typed", { { "Multiline", true } }, Qt::Key_unknown, Qt::NoModifier, "\r", "\n", false },
        // Control keys stay what the editor makes of them: nothing.
        { "Ctrl+J", { { "Multiline", true } }, Qt::Key_J, Qt::ControlModifier, "\n", "", false },
        { "ETX", { { "Multiline", true } }, Qt::Key_unknown, Qt::NoModifier, "\x03", "", false },
        { "single line", { { "Multiline", false } }, Qt::Key_Return, Qt::NoModifier, "\r", "", false },
        { "single line Enter", { { "Multiline", false } }, Qt::Key_Enter, Qt::KeypadModifier, "\r", "", false },
        { "single line Linefeed", { { "Multiline", false } }, linefeed, Qt::NoModifier, "\n", "", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case starts with empty text and an empty key list, and with the
        // focus in the Area, as the cases in which it stays there need.
        Reopen([&](ControlsWindow& w) { w.extra["Area"] = c.settings; });
        // The text is passed explicitly, so the case does not depend on what QTest would derive
        // from the key code.
        QTest::sendKeyEvent(QTest::Click, Area(), c.key, QString::fromUtf8(c.keyText), c.modifiers);
        // One KeyDown in every case, also where Tab moves the focus or the editor makes nothing of
        // the key.
        EXPECT_EQ(window->keys.size(), 1u);
        EXPECT_EQ(window->Area()->Text(), c.text);
        EXPECT_EQ(QApplication::focusWidget(), c.focusMoves ? static_cast<QWidget*>(Field()) : Area());
    }
}

TEST_F(ControlsTestWithWidgets, MenuShortcutsGoToTheirItemsAndNeverBecomeKeyDown)
{
    Open();
    QApplication::clipboard()->clear();
    window->Area()->SetText("hello");
    auto* area = Area();
    // Nothing selected: Copy is disabled, yet its key is no character 3.
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    // Once everything is selected, the same Copy key works and puts "hello" on the clipboard.
    // Neither press may show up as a KeyDown.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(window->keys.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");

    // Moves the caret behind the text and drops the selection; otherwise the paste would replace
    // "hello" instead of adding to it. This key is no menu shortcut, so it is reported, as 0x04.
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_B, Qt::ControlModifier);
    // Pasted text comes without KeyDown; other Ctrl keys give their character.
    EXPECT_EQ(window->keys, (Strings { "\x04", "\x02" }));
    EXPECT_EQ(window->Area()->Text(), "hellohello");
}

TEST_F(ControlsTestWithWidgets, SetTextGivesEndOfLineEndingsAndLeavesTheCaretAtTheEndInView)
{
    Open();
    struct Case {
        char const* given;
        char const* text;
    };
    // CR LF counts as one ending, a lone CR or LF as one each. "\r\r\n\n" is therefore CR, CR LF,
    // LF and gives three line feeds.
    Case const cases[] = {
        { "a\r\nb\rc\nd", "a\nb\nc\nd" },
        { "\r\r\n\n", "\n\n\n" },
        { "", "" },
        // Non-breaking spaces stay what they are.
        { "caf\xC3\xA9\xC2\xA0!", "caf\xC3\xA9\xC2\xA0!" },
    };
    for (auto const& c : cases) {
        window->Area()->SetText(c.given);
        EXPECT_EQ(window->Area()->Text(), c.text) << c.given;
        EXPECT_TRUE(Area()->textCursor().atEnd()) << c.given;
    }

    // Far more lines than the area can show, so a caret at the end is in view only if the area has
    // scrolled.
    fw::String lines;
    for (int i = 0; i < 200; ++i)
        lines += "line " + std::to_string(i) + "\r";
    window->Area()->SetText(lines);
    QApplication::processEvents();
    auto* bar = Area()->verticalScrollBar();
    EXPECT_GT(bar->value(), 0);
    // The caret's rectangle is in viewport coordinates, so it can be compared with the viewport
    // directly.
    EXPECT_TRUE(Area()->viewport()->rect().contains(Area()->cursorRect()));
    // The program's text is no edit of the user's.
    EXPECT_FALSE(Area()->document()->isUndoAvailable());
    EXPECT_TRUE(window->keys.empty());
}

TEST_F(ControlsTestWithWidgets, TheFormsTextsLeaveNothingToUndoAndAnAppendedTextIsOneStep)
{
    Open([](ControlsWindow& w) { w.extra["Area"] = { { "Text", fw::String("Tarvelo Utilities\r") } }; });
    auto* area = Area();
    EXPECT_FALSE(area->document()->isUndoAvailable());
    EXPECT_FALSE(Field()->isUndoAvailable());

    QTest::keyClicks(area, "ab");
    // The new text begins with the whole old one, so only the status line is added, as a step of
    // its own. The undo below takes back that line and leaves the typed "ab".
    window->Area()->SetText(window->Area()->Text() + "status\n");
    area->undo();
    EXPECT_EQ(window->Area()->Text(), "Tarvelo Utilities\nab");
    // Qt may keep the two keys as one step or two; then nothing is left.
    for (int i = 0; i < 2 && area->document()->isUndoAvailable(); ++i)
        area->undo();
    EXPECT_EQ(window->Area()->Text(), "Tarvelo Utilities\n");
    // One undo more than there are steps: the text given by the record must not be reachable by
    // undoing.
    area->undo();
    EXPECT_EQ(window->Area()->Text(), "Tarvelo Utilities\n");

    // A text that does not only add to the old leaves nothing to undo either.
    QTest::keyClicks(area, "c");
    // "other" does not begin with the text it replaces, so the history goes, the typed c included.
    window->Area()->SetText("other");
    EXPECT_FALSE(area->document()->isUndoAvailable());
    QTest::keyClicks(Field(), "3");
    window->Field()->SetText("10");
    EXPECT_FALSE(Field()->isUndoAvailable());

    // An empty area is extended by a status line too, and it is a step.
    Reopen({ });
    EXPECT_FALSE(Area()->document()->isUndoAvailable());
    window->Area()->SetText("Connect to 127.0.0.1\n");
    Area()->undo();
    EXPECT_EQ(window->Area()->Text(), "");
}

TEST_F(ControlsTestWithWidgets, LineSpacingIsProportionalAndOutlastsNewText)
{
    Open();
    auto area = window->Area();
    // The first two lines are short, so the step from block 0 is one line's height. The third is
    // long enough to wrap, which the check on wrapped lines needs.
    area->SetText("one\ntwo\nthree four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen");
    int const single = BlockStep(0);
    ASSERT_GT(single, 0);

    area->SetLineSpacing(1.25);
    // Compared within one pixel, since positions are rounded to whole pixels. A single step of 17
    // should become 21.25, and 21 or 22 would pass.
    EXPECT_NEAR(BlockStep(0), single * 1.25, 1.0);
    // Lines wrapped within one block are spaced as well.
    auto block = Area()->document()->findBlockByNumber(2);
    ASSERT_GT(block.layout()->lineCount(), 1);
    QTextCursor wrapped(block);
    int const top = Area()->cursorRect(wrapped).top();
    // A line's textStart counts from the start of its block, while setPosition counts from the
    // start of the document, so the block's position is added.
    wrapped.setPosition(block.position() + block.layout()->lineAt(1).textStart());
    EXPECT_NEAR(Area()->cursorRect(wrapped).top() - top, single * 1.25, 1.0);

    // A status line added to a long text: one change of the document, and
    // the spacing holds down to the new last line.
    fw::String text;
    while (text.size() < 1000000)
        text += "10 PRINT \"HELLO\" : GOTO 10 -- a long typed line\n";
    area->SetText(text);
    // Counting starts after the long text is in, so only the added line is measured. Spacing
    // applied as a separate change would make the count 2.
    int changes = 0;
    QObject::connect(Area()->document(), &QTextDocument::contentsChange, Area(), [&] { ++changes; });
    area->SetText(area->Text() + "Connect to 127.0.0.1\n");
    QApplication::processEvents();
    EXPECT_EQ(changes, 1);
    // The text ends with a line feed, so the last block is empty. Block count minus 2 is the
    // status line itself, the last block with a successor to measure to.
    EXPECT_NEAR(BlockStep(Area()->document()->blockCount() - 2), single * 1.25, 1.0);

    area->SetLineSpacing(1.0);
    EXPECT_EQ(BlockStep(Area()->document()->blockCount() - 2), single);
}

TEST_F(ControlsTestWithWidgets, AMissingFontFallsBackToAFixedOneOfTheSameSize)
{
    Open([](ControlsWindow& w) {
        w.extra["Area"] = { { "TextFont", fw::String("IchigoJam-for-Display") }, { "TextSize", 11.0f } };
    });
    auto const fallback = Area()->font();
    // Measured: some fixed fonts do not say they are.
    QFontMetrics const metrics(fallback);
    // A narrow and a wide letter of equal width mean a fixed-width font.
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));

    window->Area()->SetTextFont("System");
    auto const system = Area()->font();
    EXPECT_EQ(system.family(), QApplication::font(Area()).family());
    // The fallback must be a font of its own; landing on the system font would not do.
    EXPECT_NE(system.family(), fallback.family());
    // A QFont holds its size either in points or in pixels and answers -1 for the other. Comparing
    // both catches a change of unit as well as of size.
    EXPECT_EQ(fallback.pointSizeF(), system.pointSizeF());
    EXPECT_EQ(fallback.pixelSize(), system.pixelSize());

    // An installed family is kept, however its name is written.
    auto const installed = QFontInfo(QApplication::font()).family().toLower();
    window->Area()->SetTextFont(installed.toStdString());
    // The font keeps the family name as it was asked for, here in lower case. QFontInfo tells
    // which family is really used, so the next check shows that no fallback stepped in.
    EXPECT_EQ(Area()->font().family(), installed);
    EXPECT_EQ(QFontInfo(Area()->font()).family().toLower(), installed);
}

TEST_F(ControlsTestWithWidgets, RecordsApplyWhatMeansSomethingAndKeepTheRest)
{
    // These settings come after the control's usual ones and win over them. In the checks below,
    // Alignment 3 is right and 2 is centred.
    Open([](ControlsWindow& w) {
        w.extra["Field"] = { { "Border", false }, { "Password", true }, { "CueText", fw::String("address") },
            { "ReadOnly", true }, { "LimitText", int32_t(5) }, { "Alignment", int32_t(3) } };
        w.extra["Area"] = { { "Border", false }, { "ScrollbarHorizontal", true }, { "ScrollbarVertical", false },
            { "ReadOnly", true }, { "Alignment", int32_t(2) }, { "Text", fw::String("a\rb") } };
        w.extra["Button"] = { { "Default", true } };
    });
    auto* field = Field();
    EXPECT_FALSE(field->hasFrame());
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->placeholderText(), "address");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->maxLength(), 5);
    // The mask removes the vertical part of the alignment, which is not under test.
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Settings without an effect on the widget are not dropped; they must be found again among the
    // kept ones.
    for (auto* name : { "Format", "Mask", "AcceptTabs", "AutomaticallyCheckSpelling" })
        EXPECT_TRUE(Has(window->Field()->Kept(), name)) << name;

    auto* area = Area();
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(area->isReadOnly());
    EXPECT_EQ(area->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(window->Area()->Text(), "a\nb");
    for (auto* name : { "Styled", "Format", "HideSelection", "LineHeight", "Mask", "LimitText", "AutomaticallyCheckSpelling" })
        EXPECT_TRUE(Has(window->Area()->Kept(), name)) << name;
    // Read-only, it still reports its keys.
    QTest::keyClick(area, Qt::Key_Z);
    EXPECT_EQ(window->keys, Strings { "z" });
    EXPECT_EQ(window->Area()->Text(), "a\nb");

    EXPECT_EQ(Button()->text(), "Connect");
    EXPECT_TRUE(Button()->isDefault());
    EXPECT_TRUE(Has(window->Button()->Kept(), "ButtonStyle"));
}

TEST_F(ControlsTestWithWidgets, TextChangeComesAtEveryChangeOfTheFieldsText)
{
    Open();
    // Open came after the record's text was in.
    EXPECT_NE(std::find(window->events.begin(), window->events.end(), "Field.Open 192"), window->events.end());
    window->events.clear();
    Field()->setFocus();
    QTest::keyClicks(Field(), ".1");
    window->Field()->SetText("10.0.0.1");
    window->Field()->SetText("10.0.0.1");
    // Each typed character is one change, and so is the first SetText. The second SetText gives
    // the same text and raises nothing.
    EXPECT_EQ(window->events, (Strings { "Field.TextChange 192.", "Field.TextChange 192.1", "Field.TextChange 10.0.0.1" }));
    EXPECT_EQ(window->Field()->Text(), "10.0.0.1");
    EXPECT_TRUE(window->keys.empty());
}

TEST_F(ControlsTestWithWidgets, PopupItemsShowDoubledAmpersandsOnceAndEveryRowChangeRaisesChange)
{
    Open();
    struct Case {
        char const* initialValue;
        Strings items;
    };
    // A doubled ampersand becomes one and a single one stays: five in a row are two pairs and a
    // rest, which gives three. CR separates the items; one at the end adds no empty item, but two
    // together enclose one.
    Case const cases[] = {
        { "&&hD+&&hA\r&&hD\r&&hA", { "&hD+&hA", "&hD", "&hA" } },
        { "a&b\r\rc\r", { "a&b", "", "c" } },
        { "&&&&&", { "&&&" } },
        { "", { } },
    };
    auto popup = window->Popup();
    for (auto const& c : cases) {
        popup->SetInitialValue(c.initialValue);
        Strings shown, listed;
        for (int i = 0; i < Popup()->count(); ++i)
            shown.push_back(Popup()->itemText(i).toStdString());
        for (int32_t i = 0; i < popup->ListCount(); ++i)
            listed.push_back(popup->List(i));
        EXPECT_EQ(shown, c.items) << c.initialValue;
        EXPECT_EQ(listed, c.items) << c.initialValue;
    }

    popup->SetInitialValue("&&hD+&&hA\r&&hD\r&&hA");
    // Row 2 is chosen before the events are cleared, so that going to row 0 is a real change.
    // Going there again raises nothing, the Down key moves to row 1, and -1 leaves no row chosen,
    // which is a change too.
    popup->SetListIndex(2);
    window->events.clear();
    popup->SetListIndex(0);
    popup->SetListIndex(0);
    Popup()->setFocus();
    QTest::keyClick(Popup(), Qt::Key_Down);
    popup->SetListIndex(-1);
    EXPECT_EQ(window->events, (Strings { "Popup.Change 0", "Popup.Change 1", "Popup.Change -1" }));
    // With three items the rows are 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW(popup->SetListIndex(3), fw::InvalidArgumentException);
    EXPECT_THROW(popup->List(3), fw::InvalidArgumentException);

    // A record whose entry fails still gives what came before it.
    EXPECT_THROW(fw::_SetProperties(*popup, fw::EncodeSettings({ { "Width", int32_t(70) }, { "Bold", true }, { "ListIndex", int32_t(3) } })),
        fw::InvalidArgumentException);
    EXPECT_EQ(Popup()->width(), 70);
    EXPECT_TRUE(Popup()->font().bold());

    // A new font reaches the box's list at the latest as it opens, and its size at once.
    fw::_SetProperties(*popup, fw::EncodeSettings({ { "TextSize", 30.0f } }));
    Popup()->showPopup();
    // TextSize 30 is 30 pixels here. Bold is still set from the record that failed.
    EXPECT_EQ(Popup()->view()->font().pixelSize(), 30);
    EXPECT_TRUE(Popup()->view()->font().bold());
    Popup()->hidePopup();
    // Taken at size 30, so the greater height at 40 shows that the box does not keep an old size
    // hint.
    auto const before = Popup()->sizeHint();
    fw::_SetProperties(*popup, fw::EncodeSettings({ { "TextSize", 40.0f } }));
    EXPECT_GT(Popup()->sizeHint().height(), before.height());
    fw::_SetProperties(*popup, fw::EncodeSettings({ { "TextSize", 12.0f } }));
    // The list is not opened this time; running the pending events is enough for it to take the
    // new font.
    QApplication::processEvents();
    EXPECT_EQ(Popup()->view()->font().pixelSize(), 12);
}

TEST_F(ControlsTestWithWidgets, ButtonsAndCheckBoxesActOnClicksAndLeaveTheFocusInTheTextArea)
{
    Open();
    // The record's row came before Open.
    EXPECT_NE(std::find(window->events.begin(), window->events.end(), "Popup.Open 2"), window->events.end());
    // Focus by Tab only: a click must not take the focus from the Area, which the checks after the
    // clicks rely on.
    for (QWidget* widget : { static_cast<QWidget*>(Button()), static_cast<QWidget*>(Box()), static_cast<QWidget*>(Popup()) })
        EXPECT_EQ(widget->focusPolicy(), Qt::TabFocus) << widget->metaObject()->className();
    EXPECT_FALSE(Button()->autoDefault());
    EXPECT_FALSE(Button()->isDefault());
    window->events.clear();

    QTest::mouseClick(Button(), Qt::LeftButton);
    window->Button()->Push();
    EXPECT_EQ(window->events, (Strings { "Button.Action", "Button.Action" }));
    EXPECT_EQ(QApplication::focusWidget(), Area());
    window->events.clear();

    auto box = window->Box();
    QTest::mouseClick(Box(), Qt::LeftButton);
    // The click has already checked the box, so this raises nothing. SetValue(false) raises Action
    // 0, and so does SetState(2), as the indeterminate state reads as 0. The next two clicks give
    // 1 and 0.
    box->SetValue(true);
    box->SetValue(false);
    box->SetState(2);
    EXPECT_EQ(Box()->checkState(), Qt::PartiallyChecked);
    // A click ends the indeterminate state and never brings it back.
    QTest::mouseClick(Box(), Qt::LeftButton);
    QTest::mouseClick(Box(), Qt::LeftButton);
    EXPECT_EQ(window->events, (Strings { "Box.Action 1", "Box.Action 0", "Box.Action 0", "Box.Action 1", "Box.Action 0" }));
    EXPECT_EQ(Box()->checkState(), Qt::Unchecked);
    EXPECT_EQ(QApplication::focusWidget(), Area());
    // The states are 0, 1 and 2; the first number beyond them is refused.
    EXPECT_THROW(box->SetState(3), fw::InvalidArgumentException);
}

}
