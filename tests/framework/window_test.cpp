/*
 * Checks fw windows and controls against the live Qt widgets that stand for them. A typical test
 * describes its fields as rows, has the fixture open a FormWindow from them, then compares what
 * the fw object reports with what the QMainWindow frame, the content area or a control's widget
 * shows. Sizes in fw terms are those of the content area, so frame sizes carry the menu bar's
 * height on top. Closing takes effect at once for the window's state, while the release of its
 * controls, like some resizing, needs a pass of the event loop before it can be checked.
 */
#include "FrameworkWindowFixture.h"

#include <framework/Delegate.h>
#include <framework/PaneChild.h>
#include <framework/Runtime.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

using framework_testing::DefaultWindowRecord;
using framework_testing::Field;
using framework_testing::FieldRow;
using framework_testing::FormWindow;
using framework_testing::FrameworkWindowTest;
using framework_testing::Kind;

// The order matters: the entries a window does not use come back from Kept() in the order they
// stand here, and the test below compares names and indexes one of them by position.
fw::Settings const kWindowRecord {
    { "Width", int32_t(320) },
    { "Height", int32_t(200) },
    { "MinWidth", int32_t(150) },
    { "MinHeight", int32_t(100) },
    { "MaxWidth", int32_t(640) },
    { "MaxHeight", int32_t(400) },
    { "Frame", int32_t(0) },
    { "Title", fw::String("Form under test") },
    { "CloseButton", true },
    { "Resizeable", true },
    { "MaximizeButton", false },
    { "MinimizeButton", true },
    { "FullScreenButton", false },
    { "Composite", false },
    { "MacProcID", int32_t(0) },
    { "Placement", int32_t(2) },
    { "Visible", true },
    { "LiveResize", true },
    { "FullScreen", false },
    { "MenuBarVisible", true },
    { "HasBackColor", false },
    { "BackColor", fw::Color { 0xFF, 0xFF, 0xFF, 0x00 } },
};

TEST_F(FrameworkWindowTest, TheWindowRecordGivesTitleContentSizeFlagsAndLimits)
{
    auto window = Open({ { "Only", 10, 10, 100, 22, 0, 1 } }, kWindowRecord, framework_testing::StandardMenuBar());
    auto* frame = Frame(*window);

    EXPECT_EQ(window->Title(), "Form under test");
    EXPECT_EQ(frame->windowTitle(), "Form under test");
    EXPECT_EQ(window->Width(), 320);
    EXPECT_EQ(window->Height(), 200);
    // The size is the content area's, below the menu bar.
    auto* content = window->ContentArea();
    // Asserted, not expected: the content geometry below is worked out from the bar's height,
    // which says nothing if the bar is hidden.
    ASSERT_TRUE(frame->menuBar()->isVisible());
    EXPECT_GT(frame->menuBar()->height(), 0);
    EXPECT_EQ(content->geometry(), QRect(0, frame->menuBar()->height(), 320, 200));
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);

    // Entries that mean nothing here are kept as they came.
    std::vector<std::string> kept;
    for (auto const& setting : window->Kept())
        kept.push_back(setting.name);
    EXPECT_EQ(kept, (std::vector<std::string> { "Frame", "Composite", "MacProcID", "Placement", "LiveResize" }));
    // Index 3 is Placement. std::get throws if the value came back as another type, so this checks
    // the type as well as the 2.
    EXPECT_EQ(std::get<int32_t>(window->Kept()[3].value), 2);

    struct Resize {
        QSize asked; // of the content area
        QSize got;
    };
    // One case below both minimums, one above both maximums and one between: 10x10 is held up to
    // 150x100, 2000x2000 is cut to 640x400, and 500x300 is taken as asked.
    Resize const resizes[] = {
        { { 10, 10 }, { 150, 100 } },
        { { 2000, 2000 }, { 640, 400 } },
        { { 500, 300 }, { 500, 300 } },
    };
    // Added to the asked height because the frame holds the bar and the content. With a bar 20
    // high, asking for 500x300 resizes the frame to 500x320.
    int const bar = frame->menuBar()->height();
    for (auto const& [asked, got] : resizes) {
        frame->resize(asked.width(), asked.height() + bar);
        // Lets pending layout and window events run, so both the widget and the size the window
        // reports are settled before they are read.
        QApplication::processEvents();
        EXPECT_EQ(content->size(), got) << asked.width() << "x" << asked.height();
        EXPECT_EQ(QSize(window->Width(), window->Height()), got);
    }
}

TEST_F(FrameworkWindowTest, LayoutComesFirstAndOpenEventsFollowCreateControlsInCreationOrder)
{
    // The last number of a row is its TabIndex. 3, 1, 2 disagrees with the order of the rows on
    // purpose, so that Open events sorted by TabIndex would fail here.
    auto window = Open({
        { "Third", 10, 10, 50, 22, 0, 3 },
        { "First", 10, 40, 50, 22, 0, 1 },
        { "Second", 10, 70, 50, 22, 0, 2 },
    });
    // The second entry marks the point where all controls exist. An Open handler can therefore
    // reach a control created after its own, as Third_Open could reach Second.
    std::vector<std::string> const expected {
        "Layout", "CreateControls returned", "Third_Open", "First_Open", "Second_Open",
    };
    EXPECT_EQ(window->calls, expected);
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(FrameworkWindowTest, AnExceptionInAnOpenHandlerReachesTheCallerOfConstructor)
{
    // Made by hand instead of through Open, so the throwing Constructor call sits inside the
    // expectation. The rows and the failing name must be set first, since the controls and their
    // Open events come from that call.
    auto window = fw::New<FormWindow>();
    window->rows = { { "Failing", 0, 0, 50, 22, 0, 1 } };
    window->failIn = "Failing_Open";
    EXPECT_THROW(window->Constructor(), fw::InvalidArgumentException);
    EXPECT_FALSE(window->IsOpen());
    // A window that failed to open must not be left behind for a lookup by its class name to find.
    EXPECT_FALSE(fw::Window::_GetImplicitWindow(FormWindow::StaticRecord().Name()));
}

TEST_F(FrameworkWindowTest, TabFollowsTabIndexAndTheFocusStartsInTheFirstStopInsideTheContentArea)
{
    // By TabIndex the stops are AboveTheTop 0, Early 2, Middle 3, Late 4 and Press 5. NoStop and
    // Caption share 1 and must both be passed over. AboveTheTop spans -60 to -38, wholly above the
    // content area, so the first focus falls to Early.
    auto window = Open({
        { "Late", 10, 10, 80, 22, 0, 4 },
        { "AboveTheTop", 10, -60, 80, 22, 0, 0 }, // first by TabIndex, yet unseen
        { "NoStop", 10, 40, 80, 22, 0, 1, false },
        { "Early", 10, 70, 80, 22, 0, 2 },
        { "Caption", 100, 10, 80, 20, 0, 1, true, Kind::Label },
        { "Press", 100, 40, 80, 26, 0, 5, true, Kind::Button },
        { "Middle", 10, 100, 80, 22, 0, 3 },
    });
    // At once, before the platform has had its say.
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*window, "Early"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame(*window)));
    // Asked again because activation by the platform can move the focus; it must stay where
    // opening the window put it.
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*window, "Early"));
    EXPECT_EQ(WidgetOf(*window, "NoStop")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(WidgetOf(*window, "Caption")->focusPolicy(), Qt::NoFocus);
    // TabFocus takes the focus from the keyboard but not from a click, which is what the click at
    // the end of this test relies on.
    EXPECT_EQ(WidgetOf(*window, "Press")->focusPolicy(), Qt::TabFocus);

    // The first name is repeated at the end to check that Tab wraps round. A control outside the
    // content area is still a Tab stop, though it is not given the first focus.
    char const* const order[] = { "AboveTheTop", "Early", "Middle", "Late", "Press", "AboveTheTop" };
    WidgetOf(*window, order[0])->setFocus(Qt::TabFocusReason);
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*window, order[i])) << "step " << i;
    }

    // A click presses the button and leaves the focus where it was.
    WidgetOf(*window, "Late")->setFocus();
    QTest::mouseClick(WidgetOf(*window, "Press"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*window, "Late"));
}

TEST_F(FrameworkWindowTest, LockedEdgesKeepTheirDistanceToTheContentAreaEdges)
{
    // A single lock keeps the size and fixes one edge, two opposite locks stretch the control, and
    // no lock leaves it as with left and top.
    enum : unsigned { L = 1, T = 2, R = 4, B = 8 };
    struct Row {
        FieldRow field;
        QRect after; // content area 420 by 260, from 320 by 200
    };
    // The content grows by 100 across and 60 down. RightBottom moves from 250, 170 to 350, 230 at
    // the same size; AllFour stays at 5, 90 and grows from 310x100 to 410x160; LeftRight gains 100
    // in width alone.
    Row const rows[] = {
        { { "LeftTop", 10, 20, 100, 22, L | T, 1 }, QRect(10, 20, 100, 22) },
        { { "RightOnly", 200, 20, 100, 22, R, 2 }, QRect(300, 20, 100, 22) },
        { { "LeftRight", 10, 60, 300, 22, L | R, 3 }, QRect(10, 60, 400, 22) },
        { { "RightBottom", 250, 170, 60, 20, R | B, 4 }, QRect(350, 230, 60, 20) },
        { { "AllFour", 5, 90, 310, 100, L | T | R | B, 5 }, QRect(5, 90, 410, 160) },
        { { "None", 40, 120, 50, 20, 0, 6 }, QRect(40, 120, 50, 20) },
    };
    std::vector<FieldRow> fields;
    for (auto const& row : rows)
        fields.push_back(row.field);
    auto window = Open(fields);
    for (auto const& row : rows)
        EXPECT_EQ(WidgetOf(*window, row.field.name)->geometry(), row.field.Rect()) << row.field.name << " at design size";

    auto* frame = Frame(*window);
    // Grown relative to its present size, so the test need not know what the frame adds around the
    // content area.
    frame->resize(frame->size() + QSize(100, 60));
    QApplication::processEvents();
    // The expected rectangles hold for exactly this content size; at another one each mismatch
    // below would mislead.
    ASSERT_EQ(window->ContentArea()->size(), QSize(420, 260));
    for (auto const& row : rows)
        EXPECT_EQ(WidgetOf(*window, row.field.name)->geometry(), row.after) << row.field.name;

    // Back at the design size, every control is where the record put it.
    frame->resize(frame->size() - QSize(100, 60));
    QApplication::processEvents();
    for (auto const& row : rows)
        EXPECT_EQ(WidgetOf(*window, row.field.name)->geometry(), row.field.Rect()) << row.field.name << " back";
}

TEST_F(FrameworkWindowTest, ControlsAndOpenWindowsAreFoundByName)
{
    auto window = Open({ { "Named", 0, 0, 50, 22, 0, 1 } });
    auto named = window->_ControlByName("Named");
    ASSERT_TRUE(named);
    // Compares addresses: a control hands out the one static record of its class, not an equal
    // copy.
    EXPECT_EQ(&named->Record(), &Field::StaticRecord());
    EXPECT_FALSE(window->_ControlByName("Unnamed"));
    // Names are matched by case, so "named" does not find "Named".
    EXPECT_FALSE(window->_ControlByName("named"));

    EXPECT_EQ(fw::Window::_GetImplicitWindow("FrameworkTest.FormWindow"), fw::Ref<fw::Window>(window));
    // The lookup goes by the window's own full class name; the name of a base class finds nothing.
    EXPECT_FALSE(fw::Window::_GetImplicitWindow("Window"));
    EXPECT_EQ(fw::Window::OpenWindows().size(), 1u);

    window->Close();
    // The local reference keeps the object alive past Close, so it can still be asked for its
    // state.
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(fw::Window::_GetImplicitWindow("FrameworkTest.FormWindow"));
    EXPECT_TRUE(fw::Window::OpenWindows().empty());
}

// A non-visual child, as a program declares its sockets and timers.
class Child
    : public fw::Control
    , public fw::PaneChild {
    FW_OBJECT(Child)

public:
    std::vector<EventInfo> Events() const override { return { }; }
    // Holds the window by a strong reference, while the window holds its controls. This cycle
    // would keep both alive for good unless the window passes null here when it closes.
    void _SetWindow(fw::Window* window) override { owner = fw::Ref<fw::Window>(window); }
    fw::Ref<fw::Window> Window() override { return owner; }
    // Stays 0 whatever index is set, since the setter discards its argument.
    int32_t _Index() override { return 0; }
    void _SetIndex(int32_t) override { }

    fw::Ref<fw::Window> owner;
};

}

FW_DEFINE_CLASS(Child, "FrameworkTest.Child", fw::Control, fw::Factory<Child>(), (void)self);

namespace {

TEST_F(FrameworkWindowTest, AChildIsLinkedToItsWindowWhenAddedAndLetGoAtClose)
{
    // Declared outside the block so that they outlive the strong references in it, and then show
    // whether anything else still holds the window or the child.
    fw::WeakPtr<FormWindow> weakWindow;
    fw::WeakPtr<Child> weakChild;
    {
        auto window = Open({ });
        weakWindow = fw::WeakPtr<FormWindow>(window.get());
        auto object = window->__New(Child::StaticRecord());
        auto child = fw::Cast<Child>(object);
        // There are two separate links: __New already ties the control to its owning window, while
        // the PaneChild link is set when the control is added under a name.
        EXPECT_EQ(child->OwningWindow(), window.get());
        EXPECT_FALSE(child->owner);
        window->_AddControl("child", object);
        EXPECT_EQ(child->owner, fw::Ref<fw::Window>(window));
        weakChild = fw::WeakPtr<Child>(child.get());

        window->Close();
        // The link is cut at once; the window and its controls go from the event loop.
        EXPECT_FALSE(child->owner);
    }
    // The release is left to the event loop, so without this pass the weak pointers could still
    // lock.
    QApplication::processEvents();
    EXPECT_FALSE(weakChild.lock());
    EXPECT_FALSE(weakWindow.lock());
}

TEST_F(FrameworkWindowTest, TheTitleBarsCloseButtonClosesTheWindowAndEndsTheLoopWithTheLast)
{
    auto window = Open({ { "Field", 0, 0, 50, 22, 0, 1 } });
    auto* frame = Frame(*window);
    fw::RuntimeInit();
    // Queued so that the close happens inside exec. Closing beforehand would ask a loop that is
    // not yet running to quit, and exec would then wait for the guard.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    // If closing the last window does not end the loop, this ends it after five seconds with 99,
    // so the test fails instead of hanging.
    QTimer guard;
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(fw::Window::OpenWindows().empty());
    // IsOpen changes at once, but the controls are let go in a later pass of the loop.
    QApplication::processEvents();
    EXPECT_TRUE(window->Controls().empty());
}

TEST_F(FrameworkWindowTest, AHandlerCalledAfterItsWindowIsGoneRaisesNilObjectException)
{
    // Outlives the window on purpose. The delegate does not keep its target alive, so the handler
    // stays attached to the field after the window is gone.
    auto field = fw::New<Field>();
    {
        auto window = fw::New<FormWindow>();
        fw::RuntimeAddEventHandler(*field, "Open", fw::RuntimeCreateDelegate(*window, &FormWindow::Noted));
        // Shows that the handler works while the window lives, so the exception further down can
        // be put down to the window's end.
        EXPECT_NO_THROW(field->RaiseEvent("Open"));
        EXPECT_EQ(window->calls.size(), 1u);
    }
    EXPECT_THROW(field->RaiseEvent("Open"), fw::NilObjectException);
    // An event without a handler is no error, even on this field whose other handler has lost its
    // window.
    EXPECT_FALSE(field->RaiseEvent("Close"));
}

TEST_F(FrameworkWindowTest, AHandlerMustNameAnEventOfTheControlAndFitItsParameters)
{
    auto window = fw::New<FormWindow>();
    auto field = fw::New<Field>();
    auto label = fw::New<fw::Label>();
    EXPECT_THROW(fw::RuntimeAddEventHandler(*field, "Action", fw::RuntimeCreateDelegate(*window, &FormWindow::Noted)),
        fw::InvalidArgumentException);
    // Open gives the control alone; a handler that also takes a text does not fit it.
    EXPECT_THROW(fw::RuntimeAddEventHandler(*field, "Open", fw::RuntimeCreateDelegate(*window, &FormWindow::KeyNoted)),
        fw::InvalidArgumentException);
    // Nor does one for another class of control.
    EXPECT_THROW(fw::RuntimeAddEventHandler(*label, "Open", fw::RuntimeCreateDelegate(*window, &FormWindow::Noted)),
        fw::InvalidArgumentException);
    // A refused handler must not stay attached: raising the event after the failed attempts
    // reaches no method of the window.
    EXPECT_FALSE(field->RaiseEvent("Open"));
    EXPECT_TRUE(window->calls.empty());

    fw::RuntimeAddEventHandler(*field, "Open", fw::RuntimeCreateDelegate(*window, &FormWindow::Noted));
    // The result is false with or without a handler here, so the count of calls is what proves
    // that the handler ran.
    EXPECT_FALSE(field->RaiseEvent("Open"));
    EXPECT_EQ(window->calls.size(), 1u);
}

TEST_F(FrameworkWindowTest, ControlsTakeTheirFontVisibilityAndEnablingFromTheRecord)
{
    auto window = Open({ { "Plain", 0, 0, 50, 22, 0, 1 } });
    auto* plain = WidgetOf(*window, "Plain");
    // A record without font settings leaves the widget with the application's font for its class.
    EXPECT_EQ(plain->font(), QApplication::font(plain));

    auto* label = window->AddLabel("Styled", 0, 30, 80, 20, 2);
    auto styled = fw::Cast<fw::Label>(window->_ControlByName("Styled"));
    // Applied to a label whose widget already exists. TextAlign 2 means right, "System" gives the
    // application's own family, and the size of 17 is in pixels. TextUnit and HelpTag change
    // nothing on the widget and are kept in record order.
    fw::_SetProperties(*styled, fw::EncodeSettings({
                                    { "Text", fw::String("Port:") },
                                    { "TextAlign", int32_t(2) },
                                    { "TextFont", fw::String("System") },
                                    { "TextSize", 17.0f },
                                    { "TextUnit", uint8_t(0) },
                                    { "Bold", true },
                                    { "Italic", false },
                                    { "Underline", true },
                                    { "HelpTag", fw::String("kept") },
                                    { "Enabled", false },
                                }));
    EXPECT_EQ(label->text(), "Port:");
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(label->font().family(), QApplication::font(label).family());
    EXPECT_EQ(label->font().pixelSize(), 17);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().underline());
    EXPECT_FALSE(label->font().italic());
    EXPECT_FALSE(label->isEnabled());
    // Asserted because the next two lines index into the list.
    ASSERT_EQ(styled->Kept().size(), 2u);
    EXPECT_EQ(styled->Kept()[0].name, "TextUnit");
    EXPECT_EQ(styled->Kept()[1].name, "HelpTag");

    styled->SetVisible(false);
    EXPECT_FALSE(label->isVisible());
    styled->SetVisible(true);
    EXPECT_TRUE(label->isVisible());
}

// Counts the events of the kinds asked for that reach a widget.
class EventCount : public QObject {
public:
    EventCount(QWidget& widget, std::initializer_list<QEvent::Type> types)
        : m_types(types)
    {
        // Counting starts here, so events from before the counter was made are left out. Qt drops
        // the filter by itself when the counter is destroyed.
        widget.installEventFilter(this);
    }

    int count { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (std::find(m_types.begin(), m_types.end(), event->type()) != m_types.end())
            ++count;
        // Returning true would swallow the event, and the widget under test would no longer react
        // to it.
        return false;
    }

private:
    std::vector<QEvent::Type> m_types;
};

// Each setting applied on its own would lay out and size again and again.
TEST_F(FrameworkWindowTest, ARecordIsOneChangeOfTheWindowAndOfEachControl)
{
    auto window = Open({ }, kWindowRecord, framework_testing::StandardMenuBar());
    auto* label = window->AddLabel("Styled", 0, 30, 80, 20, 2);
    auto styled = fw::Cast<fw::Label>(window->_ControlByName("Styled"));
    // Qt holds back move and resize events for a hidden widget until it is shown, so the counts
    // below would be 0 without this.
    ASSERT_TRUE(label->isVisible());
    EventCount fonts(*label, { QEvent::FontChange });
    EventCount moves(*label, { QEvent::Move });
    EventCount sizes(*label, { QEvent::Resize });
    // Five font settings must end in one FontChange, Left and Top in one Move, Width and Height in
    // one Resize. LockRight arrives in the same record and must not shift the result away from 5,
    // 35, 90x24.
    fw::_SetProperties(*styled, fw::EncodeSettings({
                                    { "Left", int32_t(5) },
                                    { "Top", int32_t(35) },
                                    { "Width", int32_t(90) },
                                    { "Height", int32_t(24) },
                                    { "LockRight", true },
                                    { "TextFont", fw::String("System") },
                                    { "TextSize", 17.0f },
                                    { "Bold", true },
                                    { "Italic", true },
                                    { "Underline", true },
                                    { "Text", fw::String("Port:") },
                                    { "TextAlign", int32_t(2) },
                                }));
    EXPECT_EQ(fonts.count, 1);
    EXPECT_EQ(moves.count, 1);
    EXPECT_EQ(sizes.count, 1);
    EXPECT_EQ(label->geometry(), QRect(5, 35, 90, 24));
    EXPECT_TRUE(label->font().bold() && label->font().italic() && label->font().underline());
    EXPECT_EQ(label->font().pixelSize(), 17);
    EXPECT_EQ(label->text(), "Port:");

    auto* frame = Frame(*window);
    EventCount frameSizes(*frame, { QEvent::Resize });
    EventCount contentSizes(*window->ContentArea(), { QEvent::Resize });
    // The content goes from 320x200 to 300x180 while limits, buttons and colour change too. Qt
    // hides a window whose flags change, so MaximizeButton in particular must not bring a second
    // resize.
    fw::_SetProperties(*window, fw::EncodeSettings({
                                    { "Width", int32_t(300) },
                                    { "Height", int32_t(180) },
                                    { "MinWidth", int32_t(100) },
                                    { "MinHeight", int32_t(90) },
                                    { "MaxWidth", int32_t(600) },
                                    { "MaxHeight", int32_t(500) },
                                    { "MaximizeButton", true },
                                    { "MenuBarVisible", true },
                                    { "HasBackColor", true },
                                    { "BackColor", fw::Color { 0x10, 0x20, 0x30, 0x00 } },
                                }));
    QApplication::processEvents();
    EXPECT_EQ(frameSizes.count, 1);
    EXPECT_EQ(contentSizes.count, 1);
    EXPECT_EQ(window->ContentArea()->size(), QSize(300, 180));
    // The record's limits are for the content area, so the frame's minimum height is 90 plus the
    // bar.
    EXPECT_EQ(frame->minimumSize(), QSize(100, 90 + frame->menuBar()->height()));
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The fourth colour component is 0 in the record yet the QColor expected here is opaque, so 0
    // stands for no transparency.
    EXPECT_EQ(window->ContentArea()->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
}

TEST_F(FrameworkWindowTest, AControlWhoseWidgetTheToolkitDestroyedHasNone)
{
    auto window = Open({ { "Doomed", 0, 0, 50, 22, 0, 1 } });
    auto field = fw::Cast<Field>(window->_ControlByName("Doomed"));
    // Stands for Qt deleting a widget on its own. The control object lives on and must notice, or
    // its pointer would dangle.
    delete field->Widget();
    EXPECT_EQ(field->Widget(), nullptr);
    field->SetLeft(5); // no widget to place: nothing happens
}

TEST_F(FrameworkWindowTest, AControlMadeForNoWindowCannotBeConstructed)
{
    // Made with fw::New instead of a window's __New, so it has no owning window in which to create
    // a widget.
    auto field = fw::New<Field>();
    EXPECT_THROW(field->Constructor(), fw::NilObjectException);
    // The failed call must leave no half-made widget behind.
    EXPECT_EQ(field->Widget(), nullptr);
}

}
