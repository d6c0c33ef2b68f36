/*
 * Checks the window as it stands after opening, and how it reacts to resizing, Tab, undo and
 * closing. Tables pair a control with what it must show, and a loop runs the same checks on their
 * rows. Geometry, fonts and focus are read from the Qt widget behind a control, so they are what
 * Qt holds and not what the framework was told. Positions count from the top left corner of the
 * content area, so a negative y lies above it, out of sight. Tests of the build itself make their
 * own window, because the fixture's is already open when a test body starts.
 */
#include "RelayWindowFixture.h"

#include <relay_window/WindowChildren.h>

#include <app_shell/MainMenuBar.h>

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using pelmora::Window1;
using testing_support::UdpReceiver;

TEST_F(RelayWindowTest, OpensWithItsTitleSizeTextsAndStartingState)
{
    EXPECT_EQ(window->Title(), "Pelmora for IchigoJam");
    EXPECT_EQ(window->Width(), 450);
    EXPECT_EQ(window->Height(), 370);
    EXPECT_EQ(window->MenuBar(), fw::Ref<fw::MenuBar>(pelmora::MainMenuBar::ImplicitInstance()));

    EXPECT_EQ(window->AddressEF()->Text(), "192.168.4.1");
    EXPECT_EQ(window->PortEF()->Text(), "10000");
    EXPECT_EQ(window->RepEF()->Text(), "75");
    EXPECT_EQ(window->uef()->Text(), "Tarvelo Utilities" + fw::EndOfLine());
    EXPECT_EQ(window->msgEF()->Text(), "");
    EXPECT_FALSE(window->SendToSelfCheck()->Value());
    EXPECT_EQ(window->ConnPM()->Caption(), "Connect");
    EXPECT_EQ(window->LeavePM()->Caption(), "Disconnect");
    EXPECT_EQ(window->Label1()->Text(), "Port:");
    EXPECT_EQ(window->Label2()->Text(), "Address:");

    auto popup = window->EOLCodePM1();
    ASSERT_EQ(popup->ListCount(), 3);
    EXPECT_EQ(popup->List(0), "&hD+&hA");
    EXPECT_EQ(popup->List(1), "&hD");
    EXPECT_EQ(popup->List(2), "&hA");
    EXPECT_EQ(popup->ListIndex(), 2);

    EXPECT_EQ(window->mAddress, "192.168.4.1");
    EXPECT_EQ(window->mPort, 10000);
    EXPECT_EQ(window->mRepeat, 75);
    EXPECT_EQ(window->mReturnCode, "\n");
    for (auto value : { window->mX, window->mY, window->mCrossIndex, window->mOvalIndex, window->mOvalBtn })
        EXPECT_EQ(value, 0);

    // The socket keeps its own port until the first Connect; the timers start off.
    EXPECT_EQ(window->udps()->Port(), 0);
    EXPECT_EQ(window->udps()->RouterHops(), 32);
    EXPECT_FALSE(window->udps()->IsConnected());
    for (auto const& timer : { window->CrossTimer(), window->OvalTimer() }) {
        EXPECT_EQ(timer->Mode(), 0);
        EXPECT_EQ(timer->Period(), 75);
        EXPECT_FALSE(timer->IsRunning());
    }
    EXPECT_DOUBLE_EQ(window->uef()->LineSpacing(), 1.25);
    EXPECT_DOUBLE_EQ(window->msgEF()->LineSpacing(), 1.2);
}

namespace {

// The horizontal alignment a text control shows; none for the others.
std::optional<Qt::Alignment> AlignmentOf(QWidget const* widget)
{
    // The vertical bits are masked out: a widget's alignment can carry them as well, and it would
    // then not equal a plain AlignLeft or AlignRight.
    if (auto* line = qobject_cast<QLineEdit const*>(widget))
        return line->alignment() & Qt::AlignHorizontal_Mask;
    // A plain text edit has no alignment property of its own; the default text option of its
    // document holds it.
    if (auto* plain = qobject_cast<QPlainTextEdit const*>(widget))
        return plain->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
    if (auto* label = qobject_cast<QLabel const*>(widget))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    return std::nullopt;
}

}

TEST_F(RelayWindowTest, EveryVisualControlStandsWhereTheFormPutsItInItsFont)
{
    // "System" leaves the family, and size 0 the size too, to the platform's
    // choice for the widget's kind. Sizes are pixels.
    enum Font { systemFont, displayFont };
    // One control with the look it must have. An empty alignment is compared like the others: it
    // is what AlignmentOf gives for a widget that is no line edit, plain text edit or label.
    struct Row {
        fw::Ref<fw::RectControl> control;
        QRect rect;
        Font font;
        int size;
        bool bold;
        std::optional<Qt::Alignment> alignment;
        bool tabStop;
    };
    auto const left = Qt::Alignment(Qt::AlignLeft);
    auto const none = std::nullopt;
    // The two buttons at the top right end at 350 + 100 = 450, the window's right edge, and the
    // popup ends at 354 + 16 = 370, its bottom edge.
    Row const rows[] = {
        { window->AddressEF(), QRect(81, 8, 107, 22), systemFont, 0, false, left, true },
        { window->PortEF(), QRect(245, 8, 62, 22), systemFont, 0, false, left, true },
        { window->ConnPM(), QRect(350, 6, 100, 28), systemFont, 12, false, none, true },
        { window->LeavePM(), QRect(350, 33, 100, 28), systemFont, 12, false, none, true },
        { window->SendToSelfCheck(), QRect(97, -65, 98, 20), systemFont, 12, false, none, true },
        { window->msgEF(), QRect(0, -120, 364, 43), systemFont, 0, false, left, true },
        { window->Label1(), QRect(199, 8, 34, 20), systemFont, 11, true, Qt::AlignRight, false },
        { window->Label2(), QRect(13, 10, 56, 20), systemFont, 11, true, Qt::AlignRight, false },
        { window->RepEF(), QRect(13, -67, 62, 22), systemFont, 0, false, left, true },
        { window->uef(), QRect(0, 66, 450, 284), displayFont, 11, false, left, true },
        { window->PastePB(), QRect(229, -69, 89, 28), systemFont, 12, false, none, true },
        { window->EOLCodePM1(), QRect(358, 354, 85, 16), systemFont, 11, false, none, true },
    };
    for (auto const& row : rows) {
        // Adds the control's name to the report of a failed check in this round, which would
        // otherwise show just the two values.
        SCOPED_TRACE(row.control->Name());
        auto* widget = WidgetOf(row.control);
        auto const font = widget->font();
        // The font Qt gives this kind of widget by default: the measure for whatever the row
        // leaves to the platform.
        auto const platform = QApplication::font(widget);
        EXPECT_EQ(widget->geometry(), row.rect);

        QString family = platform.family();
        if (row.font == displayFont) {
            // Where the display font is missing, a fixed-width one stands in.
            QString const asked = "IchigoJam-for-Display";
            family = QFontDatabase::hasFamily(asked) ? asked : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        }
        EXPECT_EQ(font.family(), family);
        if (row.size == 0) {
            // Qt keeps either a pixel size or a point size and reports -1 for the other, so both
            // are compared to cover either kind of platform font.
            EXPECT_EQ(font.pixelSize(), platform.pixelSize());
            EXPECT_EQ(font.pointSizeF(), platform.pointSizeF());
        } else {
            EXPECT_EQ(font.pixelSize(), row.size);
        }
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_FALSE(font.italic());
        EXPECT_FALSE(font.underline());
        EXPECT_EQ(AlignmentOf(widget), row.alignment);
        // The focus policy is a set of bits, and a control that takes the focus by click as well
        // has more than the Tab bit set. Testing that one bit ignores the rest.
        EXPECT_EQ(bool(widget->focusPolicy() & Qt::TabFocus), row.tabStop);
    }
}

TEST_F(RelayWindowTest, NothingIsUndoableWhenTheWindowOpens)
{
    QAction* undo = nullptr;
    QMenu* edit = nullptr;
    // Searches from the top-level widget down, because the menus do not lie under the text area.
    // The menu that holds Undo is kept along with the item, since it has to be opened to bring the
    // item's state up to date.
    for (auto* menu : WidgetOf(window->uef())->window()->findChildren<QMenu*>()) {
        for (auto* action : menu->actions()) {
            if (action->text() == "&Undo") {
                undo = action;
                edit = menu;
            }
        }
    }
    ASSERT_TRUE(undo);
    // As the user sees it: the menu decides its enabling as it opens.
    auto undoable = [&] {
        edit->popup(QPoint(0, 0));
        edit->hide();
        return undo->isEnabled();
    };

    struct Row {
        fw::Ref<fw::RectControl> control;
        // Reads the text afresh at each call: once before the undo key and once after it.
        std::function<std::string()> text;
    };
    Row const rows[] = {
        { window->uef(), [&] { return window->uef()->Text(); } },
        { window->msgEF(), [&] { return window->msgEF()->Text(); } },
        { window->AddressEF(), [&] { return window->AddressEF()->Text(); } },
        { window->PortEF(), [&] { return window->PortEF()->Text(); } },
        { window->RepEF(), [&] { return window->RepEF()->Text(); } },
    };
    for (auto const& [control, text] : rows) {
        auto* widget = WidgetOf(control);
        widget->setFocus();
        // Undo is judged for the control that has the focus. Had it stayed elsewhere, the checks
        // below would be about another control, so the test stops here.
        ASSERT_EQ(QApplication::focusWidget(), widget) << control->Name();
        auto const opening = text();
        EXPECT_FALSE(undoable()) << control->Name();
        // The shortcut is pressed although the item is disabled, to show that the key does not get
        // past the menu to an undo of the widget's own.
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), opening) << control->Name();
    }

    // The typing and the status line are undone back to the opening text, and no further.
    auto const opening = window->uef()->Text();
    UdpReceiver receiver;
    ConnectTo(receiver);
    Type("ab");
    EXPECT_TRUE(undoable());
    // The status line is one step; Qt may keep the two keys as one step or two.
    for (int i = 0; i < 4 && undoable(); ++i)
        QTest::keyClick(WidgetOf(window->uef()), Qt::Key_Z, Qt::ControlModifier);
    // Four tries are enough: the status line takes one and the two keys at most two, which leaves
    // one spare. If Undo were still enabled now, it would reach into the opening text.
    EXPECT_FALSE(undoable());
    EXPECT_EQ(window->uef()->Text(), opening);
}

TEST_F(RelayWindowTest, FourControlsLieAboveTheContentAreaYetStayUsable)
{
    struct Hidden {
        fw::Ref<fw::RectControl> control;
        // The first row below the control, which is its top plus its height: for msgEF -120 + 43 =
        // -77.
        int bottom;
    };
    Hidden const hidden[] = {
        { window->msgEF(), -77 },
        { window->SendToSelfCheck(), -45 },
        { window->RepEF(), -45 },
        { window->PastePB(), -41 },
    };
    for (auto const& [control, bottom] : hidden) {
        auto* widget = WidgetOf(control);
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the 1
        // added here.
        EXPECT_EQ(widget->geometry().bottom() + 1, bottom) << control->Name();
        EXPECT_TRUE(widget->isVisible()) << control->Name();
        EXPECT_TRUE(widget->isEnabled()) << control->Name();
        // isVisible() stays true for a widget that lies outside its parent's area. The empty
        // visible region is what shows that no part of it can be seen.
        EXPECT_TRUE(widget->visibleRegion().isEmpty()) << control->Name();
    }
}

TEST_F(RelayWindowTest, LockedEdgesFollowTheWindowWhenItIsResized)
{
    auto* content = WidgetOf(window->uef())->parentWidget();
    // The window grows by a difference because its height is not that of the content area alone.
    // The content area gains the same 150 and 100, from 450 by 370 to 600 by 470.
    content->window()->resize(content->window()->width() + 150, content->window()->height() + 100);
    QApplication::processEvents();
    ASSERT_EQ(content->width(), 600);
    ASSERT_EQ(content->height(), 470);

    struct Expected {
        fw::Ref<fw::RectControl> control;
        QRect rect;
    };
    // A control locked at the far edge alone keeps its size and moves; locked at both edges, it
    // stretches. So ConnPM goes from x 350 to 350 + 150 = 500 and stays 100 wide, while the height
    // of uef grows from 284 to 284 + 100 = 384.
    Expected const expected[] = {
        { window->uef(), QRect(0, 66, 600, 384) },        // all four edges: 20 above the bottom
        { window->ConnPM(), QRect(500, 6, 100, 28) },     // top and right
        { window->LeavePM(), QRect(500, 33, 100, 28) },
        { window->EOLCodePM1(), QRect(508, 454, 85, 16) }, // right and bottom: 7 from the right, on the bottom
        { window->AddressEF(), QRect(81, 8, 107, 22) },    // left and top stay
        { window->Label2(), QRect(13, 10, 56, 20) },
        { window->PastePB(), QRect(229, -69, 89, 28) },    // no lock: stays
        { window->msgEF(), QRect(0, -120, 364, 43) },
    };
    for (auto const& [control, rect] : expected)
        EXPECT_EQ(WidgetOf(control)->geometry(), rect) << control->Name();
}

TEST_F(RelayWindowTest, TabMovesThroughTheTabStopsByTabIndex)
{
    // The focus starts in the first tab stop inside the content area, never in the unseen msgEF.
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(window->AddressEF()));

    // Controls above the content area take part too: msgEF comes first, and SendToSelfCheck and
    // RepEF stand between LeavePM and uef. The labels are left out, as they are no tab stops.
    std::vector<fw::Ref<fw::RectControl>> const order {
        window->msgEF(), window->AddressEF(), window->PortEF(), window->ConnPM(), window->LeavePM(),
        window->SendToSelfCheck(), window->RepEF(), window->uef(), window->PastePB(), window->EOLCodePM1(),
    };
    // Ends one short of the last control, so the step from there back to the start is not checked.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        auto* from = WidgetOf(order[i]);
        // The focus is set anew for each step, so one wrong step does not upset those after it. In
        // msgEF and uef, which are text areas, Tab has to move the focus rather than insert a tab
        // character.
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(order[i + 1])) << "after " << order[i]->Name();
    }
}

namespace {

// Records every handler as it runs, so a test can see which ran and when.
class RecordingWindow : public Window1 {
public:
    // Names in the order in which the handlers started. An override makes its note before it calls
    // the base, so a handler set off from inside another stands behind it.
    std::vector<std::string> calls;

    void AddressEF_Open(fw::Ref<fw::TextField> const& c) override { Note("AddressEF_Open"); Window1::AddressEF_Open(c); }
    void AddressEF_TextChange(fw::Ref<fw::TextField> const& c) override { Note("AddressEF_TextChange"); Window1::AddressEF_TextChange(c); }
    void PortEF_TextChange(fw::Ref<fw::TextField> const& c) override { Note("PortEF_TextChange"); Window1::PortEF_TextChange(c); }
    void RepEF_TextChange(fw::Ref<fw::TextField> const& c) override { Note("RepEF_TextChange"); Window1::RepEF_TextChange(c); }
    void SendToSelfCheck_Action(fw::Ref<fw::CheckBox> const& c) override { Note("SendToSelfCheck_Action"); Window1::SendToSelfCheck_Action(c); }
    void EOLCodePM1_Change(fw::Ref<fw::PopupMenu> const& c) override { Note("EOLCodePM1_Change"); Window1::EOLCodePM1_Change(c); }
    void EOLCodePM1_Open(fw::Ref<fw::PopupMenu> const& c) override { Note("EOLCodePM1_Open"); Window1::EOLCodePM1_Open(c); }
    void uef_Open(fw::Ref<fw::TextArea> const& c) override { Note("uef_Open"); Window1::uef_Open(c); }
    void SendToSelfCheck_Open(fw::Ref<fw::CheckBox> const& c) override { Note("SendToSelfCheck_Open"); Window1::SendToSelfCheck_Open(c); }
    void PortEF_Open(fw::Ref<fw::TextField> const& c) override { Note("PortEF_Open"); Window1::PortEF_Open(c); }
    void msgEF_Open(fw::Ref<fw::TextArea> const& c) override { Note("msgEF_Open"); Window1::msgEF_Open(c); }
    void RepEF_Open(fw::Ref<fw::TextField> const& c) override { Note("RepEF_Open"); Window1::RepEF_Open(c); }
    void CreateControls() override
    {
        // The note follows the base call, so a handler set off while the controls are being made
        // would stand before it in the list.
        Window1::CreateControls();
        Note("CreateControls returned");
    }

private:
    void Note(char const* what) { calls.emplace_back(what); }
};

}

TEST(RelayWindowBuild, NoHandlerRunsBeforeEveryControlExistsAndTheOpenEventsCome)
{
    // ImplicitInstance() gives a plain Window1, so this window is made by hand: New first, then
    // Constructor(), which builds the controls. The object is complete by then, so virtual calls
    // from the base reach the overrides.
    auto recording = fw::New<RecordingWindow>();
    recording->Constructor();

    // Settings gave the fields their texts, the popup its row and the check box
    // its value, yet none of that reached a handler.
    std::vector<std::string> const expected {
        "CreateControls returned", "AddressEF_Open", "PortEF_Open", "SendToSelfCheck_Open", "msgEF_Open", "RepEF_Open",
        "uef_Open", "EOLCodePM1_Open",
    };
    // Comparing the whole list also shows that no TextChange, Change or Action handler ran,
    // neither before the Open events nor between or after them.
    EXPECT_EQ(recording->calls, expected);
    recording->Close();
}

TEST_F(RelayWindowTest, ASecondCallOfTheAccessorGivesTheSameWindow)
{
    EXPECT_EQ(Window1::ImplicitInstance(), window);
    // The count would be 2 if the accessor had opened another window.
    EXPECT_EQ(fw::Window::OpenWindows().size(), 1u);
}

TEST_F(RelayWindowTest, NamedAccessFindsEveryControlAsItsClass)
{
    struct Row {
        fw::Ref<fw::Object> object;
        // Held by reference because the check below compares addresses: the object must give this
        // very record, not one with equal contents.
        fw::ClassRecord const& as;
    };
    Row const rows[] = {
        { window->AddressEF(), fw::TextField::StaticRecord() },
        { window->PortEF(), fw::TextField::StaticRecord() },
        { window->ConnPM(), fw::PushButton::StaticRecord() },
        { window->LeavePM(), fw::PushButton::StaticRecord() },
        { window->SendToSelfCheck(), fw::CheckBox::StaticRecord() },
        { window->udps(), pelmora::_wrapper_udps::StaticRecord() },
        { window->msgEF(), fw::TextArea::StaticRecord() },
        { window->Label1(), fw::Label::StaticRecord() },
        { window->Label2(), fw::Label::StaticRecord() },
        { window->CrossTimer(), pelmora::_wrapper_CrossTimer::StaticRecord() },
        { window->OvalTimer(), pelmora::_wrapper_OvalTimer::StaticRecord() },
        { window->RepEF(), fw::TextField::StaticRecord() },
        { window->uef(), fw::TextArea::StaticRecord() },
        { window->PastePB(), fw::PushButton::StaticRecord() },
        { window->EOLCodePM1(), fw::PopupMenu::StaticRecord() },
    };
    for (auto const& [object, as] : rows) {
        ASSERT_TRUE(object) << as.Name();
        // This asks for the object's own class and not for a base. The socket therefore has the
        // record of _wrapper_udps, and that it is a UDPSocket as well is checked through IsA() at
        // the end.
        EXPECT_EQ(&object->Record(), &as);
    }
    // Equal counts mean that a control added to the window needs a row here, or the test fails.
    EXPECT_EQ(window->Controls().size(), std::size(rows));
    EXPECT_EQ(window->udps(), window->udps());
    EXPECT_TRUE(window->udps()->IsA(fw::UDPSocket::StaticRecord()));
}

TEST_F(RelayWindowTest, MenuItemsAreFoundByNameAnywhereInTheBar)
{
    EXPECT_EQ(window->FileQuit()->Record().Name(), "QuitMenuItem");
    EXPECT_EQ(window->EditSeparator1()->Text(), "-");
    EXPECT_EQ(window->EditClear()->Text(), "&Delete");
    EXPECT_EQ(window->FileMenu(), window->MenuBar()->Child("FileMenu"));

    // The accessors search the bar the window has at the moment of the call. With no bar they
    // throw rather than return a null item, so callers need not test the result.
    window->SetMenuBar(nullptr);
    EXPECT_THROW(window->EditCopy(), fw::NilObjectException);
    EXPECT_THROW(window->FileQuit(), fw::NilObjectException);
}

TEST_F(RelayWindowTest, TheSocketAndTimersAreChildrenOfTheWindow)
{
    // The owner and the index are set through the wrapper class, so the reference that udps()
    // gives is cast to it first.
    auto socket = fw::Cast<pelmora::_wrapper_udps>(fw::Ref<fw::Object>(window->udps()));
    EXPECT_EQ(socket->Window(), fw::Ref<fw::Window>(window));
    for (auto const& timer : { window->CrossTimer(), window->OvalTimer() })
        EXPECT_EQ(dynamic_cast<fw::PaneChild&>(*timer).Window(), fw::Ref<fw::Window>(window));

    // Setting the same owner again holds one reference, not two.
    auto before = window->RefCount();
    socket->_SetWindow(window.get());
    EXPECT_EQ(window->RefCount(), before);

    // The index is stored as given, down to the lowest int32.
    socket->_SetIndex(INT32_MIN);
    EXPECT_EQ(socket->_Index(), INT32_MIN);
}

TEST(RelayWindowChild, ANewChildHasNoOwnerAndLetsItGo)
{
    auto socket = fw::New<pelmora::_wrapper_udps>();
    EXPECT_EQ(socket->_Index(), 0);
    EXPECT_FALSE(socket->Window());

    auto owner = fw::New<fw::Window>();
    socket->_SetWindow(owner.get());
    // One reference is the local one, the other is held by the child. As long as the child has it,
    // the window cannot be freed, so the child must be given a null owner to let it go.
    EXPECT_EQ(owner->RefCount(), 2);
    socket->_SetWindow(nullptr);
    EXPECT_EQ(owner->RefCount(), 1);
    EXPECT_FALSE(socket->Window());
}

TEST(RelayWindowClose, ClosingLetsTheWindowAndItsChildrenGo)
{
    // Watches the window without keeping it alive.
    fw::WeakPtr<Window1> weak;
    {
        // This reference ends with the block, so the test's own hold on the window is gone before
        // the check.
        auto window = Window1::ImplicitInstance();
        weak = fw::WeakPtr<Window1>(window.get());
        window->Close();
    }
    // Gives whatever Close left in the event queue its turn before the check.
    QApplication::processEvents();
    EXPECT_FALSE(weak.lock());
    // The lookup by name must have dropped the window too, so that a closed one is not found there
    // again.
    EXPECT_FALSE(fw::Window::_GetImplicitWindow("Window1.Window1"));
}

TEST_F(RelayWindowTest, TheWindowHasItsTitleBarButtonsAndResizesWithinItsLimits)
{
    auto* content = WidgetOf(window->uef())->parentWidget();
    auto* frame = content->window();
    auto flags = frame->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);

    struct Case {
        QSize asked;
        QSize content;
    };
    Case const cases[] = {
        { QSize(10, 10), QSize(64, 64) },
        { QSize(500, 400), QSize(500, 400) },
    };
    for (auto const& [asked, expected] : cases) {
        // The asked size is meant for the content area, so the part of the frame it does not fill,
        // frame height minus content height, is added. Asked for 10 by 10, the content area stops
        // at its least size of 64 by 64; 500 by 400 lies within the limits and is taken as it is.
        frame->resize(asked.width(), asked.height() + (frame->height() - content->height()));
        QApplication::processEvents();
        EXPECT_EQ(content->size(), expected) << asked.width();
    }
    // Not tried for real: a 32000 by 32000 window would need a 4 GB back buffer.
    auto bar = frame->height() - content->height();
    // The upper limit of 32000 also holds for the content area, so the frame may be higher than
    // that by the bar, but not wider.
    EXPECT_EQ(frame->maximumSize(), QSize(32000, 32000 + bar));
}
