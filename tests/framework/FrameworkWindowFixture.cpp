/*
 * Builds small test windows from tables of rows and notes what happens to them. A test hands rows,
 * a record and perhaps a menu bar to Open, which stores them in the window before its constructor
 * runs, because Layout reads the bar and the record and CreateControls turns the rows into
 * controls. These two and the event handlers append to one shared list, calls, so its order shows
 * the order in which they ran.
 */
#include "FrameworkWindowFixture.h"

#include <framework/Delegate.h>
#include <framework/QuitMenuItem.h>

#include <QLabel>

namespace framework_testing {

FW_DEFINE_CLASS(Field, "FrameworkTest.Field", fw::RectControl, fw::Factory<Field>(), (void)self);
FW_DEFINE_CLASS(Button, "FrameworkTest.Button", fw::RectControl, fw::Factory<Button>(), (void)self);
FW_DEFINE_CLASS(FormWindow, "FrameworkTest.FormWindow", fw::Window, fw::Factory<FormWindow>(), (void)self);

namespace {

// The lock bits become four flags: locks 3 is 1 + 2, so LockLeft and LockTop are true, LockRight
// and LockBottom false.
fw::Settings PlaceOf(FieldRow const& row)
{
    return {
        { "Name", fw::String(row.name) },
        { "Left", row.left },
        { "Top", row.top },
        { "Width", row.width },
        { "Height", row.height },
        { "LockLeft", bool(row.locks & 1) },
        { "LockTop", bool(row.locks & 2) },
        { "LockRight", bool(row.locks & 4) },
        { "LockBottom", bool(row.locks & 8) },
        { "TabIndex", row.tabIndex },
        { "TabStop", row.tabStop },
    };
}

// T alone decides what is made; row.kind is not read here. The inner block drops the local
// reference once the window has the control. The settings go to the control found again by name,
// so it must be added first.
template<typename T>
fw::Ref<T> Made(FormWindow& window, FieldRow const& row)
{
    {
        auto object = window.__New(T::StaticRecord());
        fw::Cast<T>(object)->Constructor();
        window._AddControl(row.name, object);
    }
    auto control = fw::Cast<T>(window._ControlByName(row.name));
    fw::_SetProperties(*control, fw::EncodeSettings(PlaceOf(row)));
    return control;
}

}

void FormWindow::Layout()
{
    calls.emplace_back("Layout");
    if (bar)
        SetMenuBar(bar);
    fw::_SetProperties(*this, fw::EncodeSettings(record));
}

void FormWindow::CreateControls()
{
    for (auto const& row : rows) {
        switch (row.kind) {
        case Kind::Field:
            fw::RuntimeAddEventHandler(*Made<Field>(*this, row), "Open", fw::RuntimeCreateDelegate(*this, &FormWindow::Noted));
            break;
        case Kind::Label:
            Made<fw::Label>(*this, row);
            break;
        case Kind::Button:
            Made<Button>(*this, row);
            break;
        }
    }
    calls.emplace_back("CreateControls returned");
}

void FormWindow::Noted(fw::Ref<Field> const& field)
{
    // Noted before the throw, so a failing handler still shows in the list. With failIn "A_Open",
    // the Open of field A appends "A_Open" and then throws.
    calls.push_back(field->Name() + "_Open");
    if (calls.back() == failIn)
        throw fw::InvalidArgumentException(failIn);
}

bool FormWindow::KeyNoted(fw::Ref<Field> const& field, fw::String const& key)
{
    calls.push_back(field->Name() + "_Key" + key);
    return false;
}

QLabel* FormWindow::AddLabel(char const* name, int32_t left, int32_t top, int32_t width, int32_t height, int32_t tabIndex)
{
    // Locks 3 ties the label to left and top. The row's kind keeps its default, Field, without
    // effect, since the template argument picks the label.
    return static_cast<QLabel*>(Made<fw::Label>(*this, { name, left, top, width, height, 3, tabIndex })->Widget());
}

fw::Settings DefaultWindowRecord()
{
    return {
        { "Width", int32_t(320) },
        { "Height", int32_t(200) },
        { "Title", fw::String("Form") },
        { "Visible", true },
    };
}

fw::Ref<fw::MenuBar> StandardMenuBar()
{
    struct Row {
        char const* name;
        char const* text;
        char const* shortcut; // nullptr: never set
    };
    // A null shortcut skips the setter, while an empty one is passed to it. The default argument
    // makes a new plain item at each call; Quit passes a QuitMenuItem instead.
    auto item = [](Row const& row, fw::Ref<fw::MenuItem> made = fw::New<fw::MenuItem>()) {
        made->SetName(row.name);
        made->SetText(row.text);
        made->SetAutoEnable(true);
        if (row.shortcut)
            made->SetKeyboardShortcut(row.shortcut);
        return made;
    };
    auto bar = fw::New<fw::MenuBar>();
    auto file = item({ "FileMenu", "&File", "" });
    file->Append(item({ "FileQuit", "&Quit", "Cmd+Q" }, fw::New<fw::QuitMenuItem>()));
    bar->Append(file);
    auto edit = item({ "EditMenu", "&Edit", "" });
    Row const editRows[] = {
        { "EditUndo", "&Undo", "Cmd+Z" },
        { "EditSeparator1", "-", nullptr },
        { "EditCut", "Cu&t", "Cmd+X" },
        { "EditCopy", "&Copy", "Cmd+C" },
        { "EditPaste", "&Paste", "Cmd+V" },
        { "EditClear", "&Delete", "" },
        { "EditSeparator2", "-", nullptr },
        { "EditSelectAll", "Select &All", "Cmd+A" },
    };
    for (auto const& row : editRows)
        edit->Append(item(row));
    bar->Append(edit);
    return bar;
}

void FrameworkWindowTest::SetUp()
{
    // A window left open by an earlier test is reported here, before it can mix with this test's
    // own.
    ASSERT_TRUE(fw::Window::OpenWindows().empty());
}

void FrameworkWindowTest::TearDown()
{
    for (auto const& window : fw::Window::OpenWindows())
        window->Close();
    QApplication::processEvents();
}

fw::Ref<FormWindow> FrameworkWindowTest::Open(std::vector<FieldRow> rows, fw::Settings record, fw::Ref<fw::MenuBar> bar)
{
    auto window = fw::New<FormWindow>();
    window->rows = std::move(rows);
    window->record = std::move(record);
    window->bar = std::move(bar);
    window->Constructor();
    QApplication::processEvents();
    return window;
}

QMainWindow* FrameworkWindowTest::Frame(fw::Window const& window)
{
    // The cast is unchecked: it relies on the content area's top-level widget being a QMainWindow.
    return static_cast<QMainWindow*>(window.ContentArea()->window());
}

QWidget* FrameworkWindowTest::WidgetOf(fw::Window const& window, std::string const& name)
{
    auto control = fw::Cast<fw::RectControl>(window._ControlByName(name));
    // Null when the name gives no such control, so a caller must check before using the widget.
    return control ? control->Widget() : nullptr;
}

}
