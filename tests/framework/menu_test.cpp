/*
 * Checks how a tree of menu items becomes the window's Qt menu bar and how its commands reach the
 * focused text field. Most tests share a window with one field, one label and a bar that also
 * holds hidden items; they open menus, press shortcuts or trigger actions, then read the field,
 * the clipboard and the actions' state. Enabling is decided when a menu shows, so a test looks
 * into the menu before it reads or triggers an action. The clipboard and the list of activated
 * items outlive a test and are cleared before each one that uses the shared window.
 */
#include "FrameworkWindowFixture.h"

#include <framework/Internal.h>
#include <framework/QuitMenuItem.h>
#include <framework/RectControl.h>
#include <framework/Runtime.h>

#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace {

using framework_testing::FrameworkWindowTest;
using framework_testing::StandardMenuBar;

// Leaving the shortcut out means the setter is never called, while "" calls it with an empty text.
// The tree test uses both forms.
fw::Ref<fw::MenuItem> Item(char const* name, char const* text, std::optional<char const*> shortcut = { }, bool visible = true)
{
    auto item = fw::New<fw::MenuItem>();
    item->SetName(name);
    item->SetText(text);
    item->SetAutoEnable(true);
    item->SetVisible(visible);
    if (shortcut)
        item->SetKeyboardShortcut(*shortcut);
    return item;
}

// An item of the program's own: it notes each time it is carried out.
class NotingItem : public fw::MenuItem {
public:
    // Replaces the item's own action entirely: nothing but the name is noted.
    void Activate() override { activated.push_back(Name()); }

    // One list for all such items, so it has to be emptied before a key press whose effect is
    // measured.
    static inline std::vector<std::string> activated;
};

fw::Ref<fw::MenuItem> Noting(char const* name, char const* shortcut, bool visible = true)
{
    fw::Ref<fw::MenuItem> item = fw::New<NotingItem>();
    item->SetName(name);
    item->SetText(name);
    item->SetAutoEnable(true);
    item->SetVisible(visible);
    item->SetKeyboardShortcut(shortcut);
    return item;
}

// The standard bar, and items of the program's own: a visible one, a hidden
// one, and one in a hidden menu.
fw::Ref<fw::MenuBar> BarWithHiddenItems()
{
    // The additions go behind the standard items and menus, so File stays the first menu and Edit
    // the second, which EditMenu relies on.
    auto bar = StandardMenuBar();
    auto file = bar->Child("FileMenu");
    file->Append(Noting("FileShown", "Cmd+1"));
    file->Append(Noting("FileHidden", "Cmd+2", false));
    auto hidden = Item("HiddenMenu", "&Hidden", "", false);
    hidden->Append(Noting("InHiddenMenu", "Cmd+3"));
    bar->Append(hidden);
    return bar;
}

// The common start for tests of commands and shortcuts: a focused, empty field and an empty
// clipboard. A test that changes either does so on top of this state.
class MenuTest : public FrameworkWindowTest {
protected:
    void SetUp() override
    {
        FrameworkWindowTest::SetUp();
        QApplication::clipboard()->clear();
        NotingItem::activated.clear();
        // The field has the lowest tab index and gets the focus when the window opens. The label
        // is there as a widget that is no text field.
        window = Open({ { "Field", 10, 10, 200, 22, 0, 1 }, { "Caption", 10, 40, 100, 20, 0, 2, true, framework_testing::Kind::Label } },
            framework_testing::DefaultWindowRecord(), BarWithHiddenItems());
        field = static_cast<QLineEdit*>(WidgetOf(*window, "Field"));
        // The edit commands act on the focused widget, so without this the tests would fail for
        // the wrong reason.
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    void TearDown() override
    {
        // Gives up the test's own reference before the base class closes the window and runs the
        // pending events.
        window.clear();
        FrameworkWindowTest::TearDown();
    }

    // The toolkit's action for the item with that caption.
    QAction* Action(QString const& text) const
    {
        // Searches the items directly in each menu of the bar, not those of submenus. The text
        // must match with its ampersand, as in "&Copy". A miss is reported as a failure and gives
        // null, which callers should test before they use it.
        for (auto* top : Frame(*window)->menuBar()->actions()) {
            if (!top->menu())
                continue;
            for (auto* action : top->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }

    // Found by position: File is 0 and Edit is 1 in the standard bar.
    QMenu* EditMenu() const { return Frame(*window)->menuBar()->actions().at(1)->menu(); }

    // The Edit menu opened and closed again, as the user looks into it:
    // enabling is decided as a menu shows.
    void LookIntoEditMenu() const
    {
        // popup returns at once instead of waiting for a choice, so the menu can be hidden in the
        // next line. Showing it is what brings the items' enabled state up to date.
        EditMenu()->popup(QPoint(0, 0));
        EditMenu()->hide();
    }

    fw::Ref<framework_testing::FormWindow> window;
    QLineEdit* field { nullptr };
};

TEST_F(FrameworkWindowTest, TheMenuTreeShowsAsTheWindowsMenuBar)
{
    auto bar = fw::New<fw::MenuBar>();
    auto file = Item("FileMenu", "&File", "");
    file->Append(Item("FileSave", "&Save As...", "Cmd+Shift+S"));
    file->Append(Item("FileSeparator", "-"));
    file->Append(Item("FileHidden", "Hidden", "Cmd+H", false));
    file->Append(Item("FilePlain", "Plain"));
    auto recent = Item("FileRecent", "&Recent");
    recent->Append(Item("FileRecent1", "One", "Cmd+1"));
    file->Append(recent);
    bar->Append(file);
    bar->Append(Item("Help", "&Help", "Cmd+?"));

    auto window = Open({ }, framework_testing::DefaultWindowRecord(), bar);
    auto* menuBar = Frame(*window)->menuBar();
    ASSERT_TRUE(menuBar->isVisible());

    struct Row {
        QString text;
        bool separator;
        QKeySequence shortcut;
        bool visible;
        bool submenu;
    };
    // The text "-" becomes a separator with no text, and Cmd becomes Ctrl. A hidden item still has
    // its action and its shortcut; it is only not visible.
    std::vector<Row> const fileRows {
        { "&Save As...", false, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true, false },
        { "", true, { }, true, false },
        { "Hidden", false, QKeySequence(Qt::CTRL | Qt::Key_H), false, false },
        { "Plain", false, { }, true, false },
        { "&Recent", false, { }, true, true },
    };
    auto const top = menuBar->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    ASSERT_TRUE(top[0]->menu());
    // The File menu was given an empty shortcut, which must come out as none.
    EXPECT_TRUE(top[0]->shortcut().isEmpty());
    // A top-level item without children is an action of the bar itself.
    EXPECT_EQ(top[1]->text(), "&Help");
    EXPECT_EQ(top[1]->menu(), nullptr);
    EXPECT_EQ(top[1]->shortcut(), QKeySequence("Ctrl+?"));

    auto const items = top[0]->menu()->actions();
    ASSERT_EQ(items.size(), qsizetype(fileRows.size()));
    for (size_t i = 0; i < fileRows.size(); ++i) {
        auto const& row = fileRows[i];
        auto* action = items[qsizetype(i)];
        EXPECT_EQ(action->text(), row.text) << i;
        EXPECT_EQ(action->isSeparator(), row.separator) << i;
        EXPECT_EQ(action->shortcut(), row.shortcut) << i;
        EXPECT_EQ(action->isVisible(), row.visible) << i;
        EXPECT_EQ(action->menu() != nullptr, row.submenu) << i;
    }
    // Recent was appended last, so it is the last action. Its item shows that the tree is followed
    // below the first level.
    auto const nested = items.back()->menu()->actions();
    ASSERT_EQ(nested.size(), 1);
    EXPECT_EQ(nested[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));

    // No menu bar: the content area starts at the top.
    window->SetMenuBar(nullptr);
    // isVisibleTo asks about the bar's own state within the frame, whether or not the frame is on
    // the screen.
    EXPECT_FALSE(menuBar->isVisibleTo(Frame(*window)));
    QApplication::processEvents();
    // With the bar gone, the content area begins at 0, 0 and still has the 320 by 200 of the
    // record.
    EXPECT_EQ(window->ContentArea()->geometry(), QRect(0, 0, 320, 200));
    window->SetMenuBar(bar);
    // A bar that is set can still be switched off by itself.
    window->SetMenuBarVisible(false);
    EXPECT_FALSE(menuBar->isVisibleTo(Frame(*window)));
}

// The overflow button's icon is only read when the button is drawn; drawn,
// it is the platform style's own, mirrored for right-to-left text as well.
TEST_F(FrameworkWindowTest, AMenuBarTooWideForItsWindowShowsTheStylesOverflowIcon)
{
    auto bar = fw::New<fw::MenuBar>();
    for (auto const* name : { "FileMenu", "EditMenu", "ViewMenu", "ToolsMenu", "WindowMenu", "HelpMenu" }) {
        auto menu = Item(name, name);
        menu->Append(Item("Entry", "Entry"));
        bar->Append(menu);
    }
    auto window = Open({ }, framework_testing::DefaultWindowRecord(), bar);
    auto* menuBar = Frame(*window)->menuBar();
    // Qt's menu bar has a tool button of its own for the menus that do not fit; it is found here
    // by its type.
    auto* overflow = menuBar->findChild<QToolButton*>();
    ASSERT_NE(overflow, nullptr);
    // Six menu titles do not fit into 120 pixels. The bar is laid out again once the events have
    // run, and the button appears.
    window->SetWidth(120);
    QApplication::processEvents();
    EXPECT_TRUE(overflow->isVisible());

    // Fusion: the offscreen platform's own style.
    std::unique_ptr<QStyle> const platform(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(platform, nullptr);
    for (auto direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        QStyleOption option;
        option.direction = direction;
        for (auto which : { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton }) {
            // The same icon is asked of the running application's style and of a fresh platform
            // style. Both images are brought to one pixel format before they are compared, so that
            // only the picture counts.
            auto const shown = QApplication::style()->standardIcon(which, &option).pixmap(QSize(16, 16)).toImage();
            auto const own = platform->standardIcon(which, &option).pixmap(QSize(16, 16)).toImage();
            ASSERT_FALSE(own.isNull());
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), own.convertToFormat(QImage::Format_ARGB32)) << which << " " << direction;
        }
    }
    // This is the icon the button really holds, not one asked of the style, so it also shows that
    // the button got the right one.
    auto const drawn = overflow->icon().pixmap(QSize(16, 16)).toImage();
    auto const own = platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, overflow).pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32), own.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(MenuTest, TheEditCommandsActOnTheFocusedField)
{
    // The steps build on each other: each starts with the text, selection and clipboard the one
    // before it left, so their order matters.
    struct Step {
        QString action;
        std::function<void()> before;
        QString text;
        QString selected;
        QString clipboard;
    };
    // Cut takes " world" out of "hello world", Paste puts it in front to make " worldhello", and
    // Undo takes back the paste alone. Undo, Select All and Delete leave the clipboard as it was.
    Step const steps[] = {
        { "&Copy", [&] { field->setText("hello world"); field->setSelection(0, 5); }, "hello world", "hello", "hello" },
        { "Cu&t", [&] { field->setSelection(5, 6); }, "hello", "", " world" },
        { "&Paste", [&] { field->setCursorPosition(0); }, " worldhello", "", " world" },
        { "&Undo", [] { }, "hello", "", " world" },
        { "Select &All", [] { }, "hello", "hello", " world" },
        { "&Delete", [] { }, "", "", " world" },
    };
    for (auto const& step : steps) {
        step.before();
        // Brings the enabled state up to date first, since triggering a disabled action does
        // nothing.
        LookIntoEditMenu();
        auto* action = Action(step.action);
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << step.action.toStdString();
        action->trigger();
        EXPECT_EQ(field->text(), step.text) << step.action.toStdString();
        EXPECT_EQ(field->selectedText(), step.selected) << step.action.toStdString();
        EXPECT_EQ(QApplication::clipboard()->text(), step.clipboard) << step.action.toStdString();
    }
}

TEST_F(MenuTest, AutomaticEnablingFollowsTheFocusedFieldAndTheClipboard)
{
    // The states are reached one after another on the same field, so each row counts on those
    // above it. The flags follow the order of the Edit menu.
    struct State {
        char const* what;
        std::function<void()> reach;
        bool undo, cut, copy, paste, clear, selectAll;
    };
    auto* label = WidgetOf(*window, "Caption");
    // Undo needs something typed, Cut and Delete a selection in a writable field, Copy just a
    // selection, Paste a writable field and text on the clipboard, and Select All some text. So a
    // read-only field with all its text selected keeps Copy and Select All.
    State const states[] = {
        { "empty field, empty clipboard", [] { }, false, false, false, false, false, false },
        { "typed text", [&] { QTest::keyClicks(field, "abc"); }, true, false, false, false, false, true },
        { "text selected", [&] { field->setSelection(0, 2); }, true, true, true, false, true, true },
        { "text on the clipboard", [] { QApplication::clipboard()->setText("xyz"); }, true, true, true, true, true, true },
        { "selection gone", [&] { field->deselect(); }, true, false, false, true, false, true },
        { "all undone", [&] { field->undo(); }, false, false, false, true, false, false },
        { "read-only", [&] { field->setText("abc"); field->selectAll(); field->setReadOnly(true); },
            false, false, true, false, false, true },
        { "focus on no text widget", [&] { field->setReadOnly(false); label->setFocusPolicy(Qt::StrongFocus); label->setFocus(); },
            false, false, false, false, false, false },
        // Leaving the field took its selection away.
        { "focus back", [&] { field->setFocus(); }, false, false, false, true, false, true },
    };
    for (auto const& state : states) {
        state.reach();
        LookIntoEditMenu();
        SCOPED_TRACE(state.what);
        EXPECT_EQ(Action("&Undo")->isEnabled(), state.undo);
        EXPECT_EQ(Action("Cu&t")->isEnabled(), state.cut);
        EXPECT_EQ(Action("&Copy")->isEnabled(), state.copy);
        EXPECT_EQ(Action("&Paste")->isEnabled(), state.paste);
        EXPECT_EQ(Action("&Delete")->isEnabled(), state.clear);
        EXPECT_EQ(Action("Select &All")->isEnabled(), state.selectAll);
        // Quit does not depend on the focus and stays enabled in every state, also with the focus
        // on the label.
        EXPECT_TRUE(Action("&Quit")->isEnabled());
    }
}

// Leaving a menu with Escape puts the menu bar in keyboard navigation, which
// takes the focus; the next menu still acts for the field it came from.
TEST_F(MenuTest, AMenuReachedThroughTheMenuBarActsOnTheFieldTheFocusCameFrom)
{
    auto* menuBar = Frame(*window)->menuBar();
    auto const top = menuBar->actions();
    auto const popup = [] { return QApplication::activePopupWidget(); };
    // Clicks the middle of the title at that position, as a user would.
    auto const click = [&](int index) { QTest::mouseClick(menuBar, Qt::LeftButton, { }, menuBar->actionGeometry(top[index]).center()); };
    // Keys go where the platform sends them: to the open menu, else the focus.
    auto const press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = { }) {
        QWidget* target = popup() ? popup() : QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, key, modifiers);
    };
    struct Way {
        char const* what;
        std::function<void()> openFile, leave, openEdit;
    };
    // In the second way Escape closes File but leaves the bar in keyboard navigation, so Right
    // moves to Edit and Down opens it. In the third the File menu stays open, and Right goes
    // straight over to Edit.
    Way const ways[] = {
        { "by mouse", [&] { click(0); }, [&] { press(Qt::Key_Escape); }, [&] { click(1); } },
        { "by access keys and arrows", [&] { press(Qt::Key_F, Qt::AltModifier); }, [&] { press(Qt::Key_Escape); },
            [&] { press(Qt::Key_Right); press(Qt::Key_Down); } },
        { "from File to Edit with an arrow", [&] { press(Qt::Key_F, Qt::AltModifier); }, [] { },
            [&] { press(Qt::Key_Right); } },
    };
    for (auto const& way : ways) {
        SCOPED_TRACE(way.what);
        field->setFocus();
        // Setting the text clears the undo history, so the letters typed next are what Undo can
        // take back in this round. They leave no selection, hence Copy is off below.
        field->setText("");
        QTest::keyClicks(field, "abc");
        way.openFile();
        ASSERT_EQ(popup(), top[0]->menu());
        way.leave();
        way.openEdit();
        ASSERT_EQ(popup(), EditMenu());
        EXPECT_TRUE(Action("Select &All")->isEnabled());
        EXPECT_TRUE(Action("&Undo")->isEnabled());
        EXPECT_FALSE(Action("&Copy")->isEnabled());
        // The menu is still open when its action is triggered, so the command has to find its way
        // back to the field.
        Action("Select &All")->trigger();
        EXPECT_EQ(field->selectedText(), "abc");
        // Bounded: at most the two menus and the bar's navigation to leave.
        for (int i = 0; i < 3 && (popup() || QApplication::focusWidget() != field); ++i)
            press(Qt::Key_Escape);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

TEST_F(MenuTest, MenuShortcutsAreKnownAndCarriedOutWhenEnabled)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool shortcut;
    };
    // The modifiers must match exactly: Ctrl+C is a shortcut, while C alone and Ctrl+Shift+C are
    // not.
    Key const keys[] = {
        { Qt::Key_C, Qt::ControlModifier, true },
        { Qt::Key_Q, Qt::ControlModifier, true },
        { Qt::Key_A, Qt::ControlModifier, true },
        { Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false },
        { Qt::Key_C, Qt::NoModifier, false },
        { Qt::Key_Delete, Qt::NoModifier, false }, // Delete has no shortcut
        { Qt::Key_Control, Qt::ControlModifier, false },
        { Qt::Key_1, Qt::ControlModifier, true },
        // Neither an item that is not visible nor one in a menu that is not.
        { Qt::Key_2, Qt::ControlModifier, false },
        { Qt::Key_3, Qt::ControlModifier, false },
    };
    for (auto const& [key, modifiers, shortcut] : keys) {
        // This event is only asked about and never sent. The real key press follows below.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        EXPECT_EQ(fw::Internal::IsMenuShortcut(*window, event), shortcut) << key << " " << modifiers.toInt();
        // Pressed for real, only a shortcut of a visible item carries it out;
        // Quit's has a test of its own.
        if (key == Qt::Key_Q)
            continue;
        NotingItem::activated.clear();
        QTest::keyClick(field, key, modifiers);
        // Of the items that note their activation, only the visible one may answer. Ctrl+2 and
        // Ctrl+3 belong to a hidden item and to an item in a hidden menu, and the list must stay
        // empty for them.
        if (key == Qt::Key_1)
            EXPECT_EQ(NotingItem::activated, std::vector<std::string> { "FileShown" });
        else
            EXPECT_TRUE(NotingItem::activated.empty()) << key;
    }

    // With the item disabled when the toolkit looked, the key still does what
    // the item would now.
    field->setText("abc");
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // No menu has been shown since the text was set, so whether Select All applies has to be
    // decided at this call.
    fw::Internal::TriggerMenuShortcut(*window, selectAll);
    EXPECT_EQ(field->selectedText(), "abc");
    field->deselect();
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    fw::Internal::TriggerMenuShortcut(*window, cut);
    EXPECT_EQ(field->text(), "abc"); // nothing selected: Cut is off
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    // The window is found from a widget inside it and from the frame itself. A widget outside
    // every form gives null, and so does null.
    EXPECT_EQ(fw::Internal::WindowOf(field), window.get());
    EXPECT_EQ(fw::Internal::WindowOf(Frame(*window)), window.get());
    QWidget stray;
    EXPECT_EQ(fw::Internal::WindowOf(&stray), nullptr);
    EXPECT_EQ(fw::Internal::WindowOf(nullptr), nullptr);
}

// A field that hands menu shortcuts on, as the framework's text widgets do.
class GluedEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt first offers a key as a ShortcutOverride, and a line edit would accept that for its own
    // editing keys and so keep the menu's shortcut from firing. Here it is left unaccepted. If the
    // menu's action is enabled, the shortcut fires; if it is disabled, the key comes back as a
    // KeyPress, and the item is triggered from here.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto& key = static_cast<QKeyEvent&>(*event);
            auto* window = fw::Internal::WindowOf(this);
            if (window && fw::Internal::IsMenuShortcut(*window, key)) {
                // Left unaccepted, an override lets the menu's shortcut fire.
                if (event->type() == QEvent::KeyPress)
                    fw::Internal::TriggerMenuShortcut(*window, key);
                // Returning true keeps the key from the line edit, which would otherwise carry it
                // out itself.
                return true;
            }
        }
        return QLineEdit::event(event);
    }
};

// Puts that edit into a control, so that a window can hold it like any other.
class GluedField : public fw::RectControl {
    FW_OBJECT(GluedField)

protected:
    QWidget* MakeWidget(QWidget* contentArea) override { return new GluedEdit(contentArea); }
};

}

FW_DEFINE_CLASS(GluedField, "FrameworkTest.GluedField", fw::RectControl, fw::Factory<GluedField>(), (void)self);

namespace {

TEST_F(MenuTest, MenuShortcutKeysReachTheirItemsEvenWhenTheToolkitSawThemDisabled)
{
    {
        // Made and added by the same steps as a form's control, but after the window opened and
        // without a record. The block ends the local reference; the widget is then looked up by
        // name.
        auto object = window->__New(GluedField::StaticRecord());
        fw::Cast<GluedField>(object)->Constructor();
        window->_AddControl("Glued", object);
    }
    auto* glued = static_cast<QLineEdit*>(WidgetOf(*window, "Glued"));
    glued->setText("abc");
    glued->setFocus();

    // No menu is opened before these keys, so Select All and Copy have to work whatever state the
    // toolkit last saw them in.
    QTest::keyClick(glued, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(glued->selectedText(), "abc");
    QTest::keyClick(glued, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");

    // Read-only, the menu turns Paste off; writable again, nothing tells it.
    glued->setCursorPosition(3);
    glued->setReadOnly(true);
    // Sends the signal a menu gives as it opens, which updates the enabled states without showing
    // the menu.
    emit EditMenu()->aboutToShow();
    glued->setReadOnly(false);
    // The premise of the last step: the toolkit still holds Paste as disabled although the field
    // can be written to again.
    ASSERT_FALSE(Action("&Paste")->isEnabled());
    QTest::keyClick(glued, Qt::Key_V, Qt::ControlModifier);
    // The caret was set behind the text and nothing was selected, so the copied "abc" is added to
    // the "abc" already there.
    EXPECT_EQ(glued->text(), "abcabc");
}

TEST_F(MenuTest, QuitFromItsShortcutEndsTheEventLoopWithStatusZero)
{
    fw::RuntimeInit();
    bool pressed = false;
    // The key press waits in the queue until RuntimeRun starts the event loop, so Quit has a
    // running loop to end.
    QTimer::singleShot(0, field, [&] {
        QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
        pressed = true;
    });
    QTimer guard;
    // If Quit does not end the loop, this ends it after five seconds with status 99. The test then
    // fails at the check for status 0 instead of hanging.
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    fw::RuntimeRun();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(guard.isActive());
    EXPECT_EQ(fw::RuntimeExit(), 0);
    // RuntimeExit was called just above, so the runtime is initialised again before the test ends.
    fw::RuntimeInit();
}

}
