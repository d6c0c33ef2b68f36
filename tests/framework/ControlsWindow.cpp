/*
 * Builds a small window with one control of each of five kinds and records what their events
 * deliver, so that tests can compare the record with what they expect. ControlsTest::Open creates
 * the window, lets the test adjust it, and then runs its constructor. The handlers append to
 * events, keys and textAtKey in the order they are called, and TearDown closes whatever is still
 * open, so that the next test starts with no window.
 */
#include "ControlsWindow.h"

#include <framework/Delegate.h>
#include <framework/MenuBar.h>

#include <QApplication>

namespace controls_testing {

FW_DEFINE_CLASS(ControlsWindow, "ControlsTest.Window", fw::Window, fw::Factory<ControlsWindow>(), (void)self);

namespace {

// The properties that all five controls share. The locks are fixed to left and top, so a control
// keeps its size and its distance from that corner.
fw::Settings Place(char const* name, int32_t left, int32_t top, int32_t width, int32_t height, int32_t tabIndex)
{
    return {
        { "Name", fw::String(name) },
        { "Left", left },
        { "Top", top },
        { "Width", width },
        { "Height", height },
        { "LockLeft", true },
        { "LockTop", true },
        { "TabIndex", tabIndex },
        { "TabStop", true },
        { "TextFont", fw::String("System") },
        { "TextSize", 0.0f },
    };
}

// Takes the first list by value, so the shared constants stay as they are. Names found in both
// lists are kept twice, the one from more standing later.
fw::Settings Join(fw::Settings all, fw::Settings const& more)
{
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Every property a form gives these classes, the meaningless ones included.
fw::Settings const kArea {
    { "Border", true }, { "Multiline", true }, { "ScrollbarHorizontal", false }, { "ScrollbarVertical", true },
    { "Styled", false }, { "Format", fw::String() }, { "HideSelection", true }, { "LineHeight", 0.0 },
    { "LineSpacing", 1.0 }, { "Text", fw::String() }, { "Mask", fw::String() }, { "ReadOnly", false },
    { "LimitText", int32_t(0) }, { "AcceptTabs", false }, { "Alignment", int32_t(0) },
    { "AutomaticallyCheckSpelling", false },
};
// "192" gives the field something to report: unless a test changes it beforehand, FieldOpen
// records "Field.Open 192".
fw::Settings const kField {
    { "Border", true }, { "Password", false }, { "Format", fw::String() }, { "CueText", fw::String() },
    { "Text", fw::String("192") }, { "Mask", fw::String() }, { "ReadOnly", false }, { "LimitText", int32_t(0) },
    { "AcceptTabs", false }, { "Alignment", int32_t(0) }, { "AutomaticallyCheckSpelling", false },
};
fw::Settings const kButton {
    { "Caption", fw::String("Connect") }, { "Default", false }, { "Cancel", false }, { "ButtonStyle", int32_t(0) },
};
fw::Settings const kBox { { "Caption", fw::String("Send To Self") }, { "State", int32_t(0) }, { "Value", false } };
// Three items split at \r, with the last, index 2, selected. The items stand first because the
// index refers to them.
fw::Settings const kPopup { { "InitialValue", fw::String("&&hD+&&hA\r&&hD\r&&hA") }, { "ListIndex", int32_t(2) } };

fw::Ref<fw::MenuBar> EditBar()
{
    // Makes the menu as well as its entries; the menu passes an empty shortcut.
    auto item = [](char const* name, char const* text, char const* shortcut) {
        auto made = fw::New<fw::MenuItem>();
        made->SetName(name);
        made->SetText(text);
        made->SetAutoEnable(true);
        made->SetKeyboardShortcut(shortcut);
        return made;
    };
    auto bar = fw::New<fw::MenuBar>();
    auto edit = item("EditMenu", "&Edit", "");
    edit->Append(item("EditCopy", "&Copy", "Cmd+C"));
    edit->Append(item("EditPaste", "&Paste", "Cmd+V"));
    edit->Append(item("EditSelectAll", "Select &All", "Cmd+A"));
    bar->Append(edit);
    return bar;
}

}

// Visible comes last in the list, after the size and title.
void ControlsWindow::Layout()
{
    SetMenuBar(EditBar());
    fw::_SetProperties(*this, fw::EncodeSettings({
        { "Width", int32_t(320) },
        { "Height", int32_t(200) },
        { "Title", fw::String("Controls") },
        { "Visible", true },
    }));
}

void ControlsWindow::CreateControls()
{
    // Made, added, given its settings and only then bound, as a form does.
    auto make = [this](fw::ClassRecord const& record, char const* name, fw::Settings const& settings) {
        {
            // The block drops this reference, leaving the control to the window before its
            // settings are applied.
            auto object = __New(record);
            fw::Cast<fw::RectControl>(object)->Constructor();
            _AddControl(name, object);
        }
        auto control = fw::Cast<fw::RectControl>(_ControlByName(name));
        // A test's own settings for this control are joined on behind the defaults. They have to
        // be in extra before the controls are made, which is why Open runs setup ahead of the
        // constructor.
        fw::_SetProperties(*control, fw::EncodeSettings(Join(settings, extra[name])));
        return control;
    };
    // Tab index 0 puts the area first in the tab order, and Open later expects it to have the
    // focus. The other controls follow with 1 to 4.
    auto area = make(fw::TextArea::StaticRecord(), "Area", Join(Place("Area", 10, 10, 300, 100, 0), kArea));
    // Bound after make has applied the settings, so the handlers do not see the changes those
    // settings cause.
    fw::RuntimeAddEventHandler(*area, "Open", fw::RuntimeCreateDelegate(*this, &ControlsWindow::AreaOpen));
    fw::RuntimeAddEventHandler(*area, "KeyDown", fw::RuntimeCreateDelegate(*this, &ControlsWindow::AreaKeyDown));
    auto field = make(fw::TextField::StaticRecord(), "Field", Join(Place("Field", 10, 120, 200, 22, 1), kField));
    fw::RuntimeAddEventHandler(*field, "Open", fw::RuntimeCreateDelegate(*this, &ControlsWindow::FieldOpen));
    fw::RuntimeAddEventHandler(*field, "TextChange", fw::RuntimeCreateDelegate(*this, &ControlsWindow::FieldTextChange));
    auto button = make(fw::PushButton::StaticRecord(), "Button", Join(Place("Button", 220, 118, 90, 26, 2), kButton));
    fw::RuntimeAddEventHandler(*button, "Action", fw::RuntimeCreateDelegate(*this, &ControlsWindow::ButtonAction));
    auto box = make(fw::CheckBox::StaticRecord(), "Box", Join(Place("Box", 10, 150, 120, 20, 3), kBox));
    fw::RuntimeAddEventHandler(*box, "Open", fw::RuntimeCreateDelegate(*this, &ControlsWindow::BoxOpen));
    fw::RuntimeAddEventHandler(*box, "Action", fw::RuntimeCreateDelegate(*this, &ControlsWindow::BoxAction));
    auto popup = make(fw::PopupMenu::StaticRecord(), "Popup", Join(Place("Popup", 140, 150, 120, 24, 4), kPopup));
    fw::RuntimeAddEventHandler(*popup, "Open", fw::RuntimeCreateDelegate(*this, &ControlsWindow::PopupOpen));
    fw::RuntimeAddEventHandler(*popup, "Change", fw::RuntimeCreateDelegate(*this, &ControlsWindow::PopupChange));
}

fw::Ref<fw::TextArea> ControlsWindow::Area() const
{
    // Looked up by name on each call, so no reference to a control is kept in the window class.
    return fw::Cast<fw::TextArea>(_ControlByName("Area"));
}

fw::Ref<fw::TextField> ControlsWindow::Field() const
{
    return fw::Cast<fw::TextField>(_ControlByName("Field"));
}

fw::Ref<fw::PushButton> ControlsWindow::Button() const
{
    return fw::Cast<fw::PushButton>(_ControlByName("Button"));
}

fw::Ref<fw::CheckBox> ControlsWindow::Box() const
{
    return fw::Cast<fw::CheckBox>(_ControlByName("Box"));
}

fw::Ref<fw::PopupMenu> ControlsWindow::Popup() const
{
    return fw::Cast<fw::PopupMenu>(_ControlByName("Popup"));
}

void ControlsWindow::AreaOpen(fw::Ref<fw::TextArea> const&)
{
    events.emplace_back("Area.Open");
}

// Adds one entry to keys and one to textAtKey per call, so equal indexes belong to the same key
// press. The text is what the area holds while the handler runs. claimKeys is the answer given
// back, which lets a test choose whether the handler claims the key.
bool ControlsWindow::AreaKeyDown(fw::Ref<fw::TextArea> const& area, fw::String const& key)
{
    keys.push_back(key);
    textAtKey.push_back(area->Text());
    return claimKeys;
}

void ControlsWindow::FieldOpen(fw::Ref<fw::TextField> const& field)
{
    events.push_back("Field.Open " + field->Text());
}

// Records the text as it is after the change, so a test can follow the field's content from one
// event to the next.
void ControlsWindow::FieldTextChange(fw::Ref<fw::TextField> const& field)
{
    events.push_back("Field.TextChange " + field->Text());
}

void ControlsWindow::ButtonAction(fw::Ref<fw::PushButton> const&)
{
    events.emplace_back("Button.Action");
}

void ControlsWindow::BoxOpen(fw::Ref<fw::CheckBox> const& box)
{
    // to_string writes the box's value as a number, so an unchecked box gives "Box.Open 0", not
    // "false".
    events.push_back("Box.Open " + std::to_string(box->Value()));
}

void ControlsWindow::BoxAction(fw::Ref<fw::CheckBox> const& box)
{
    events.push_back("Box.Action " + std::to_string(box->Value()));
}

void ControlsWindow::PopupOpen(fw::Ref<fw::PopupMenu> const& popup)
{
    events.push_back("Popup.Open " + std::to_string(popup->ListIndex()));
}

void ControlsWindow::PopupChange(fw::Ref<fw::PopupMenu> const& popup)
{
    // Records the selected index, not the item's text: choosing the first item gives "Popup.Change
    // 0".
    events.push_back("Popup.Change " + std::to_string(popup->ListIndex()));
}

void ControlsTest::SetUp()
{
    // A window left over from earlier would disturb the focus and the list of open windows; a
    // failure here keeps the test body from running.
    ASSERT_TRUE(fw::Window::OpenWindows().empty());
}

void ControlsTest::TearDown()
{
    // The fixture gives up its own reference first, so that it does not keep the window alive once
    // it is closed.
    window.clear();
    for (auto const& open : fw::Window::OpenWindows())
        open->Close();
    // Lets work that closing has queued run now, not in the middle of the next test.
    QApplication::processEvents();
}

void ControlsTest::Open(std::function<void(ControlsWindow&)> const& setup)
{
    window = fw::New<ControlsWindow>();
    if (setup)
        setup(*window);
    // Nothing has been laid out until this call, so setup above can still fill extra but finds no
    // controls yet.
    window->Constructor();
    // Showing a window and giving it the focus go through the event queue, so the queue is emptied
    // before the focus is checked.
    QApplication::processEvents();
    // A failed check leaves just this function; the test that called Open carries on unless it
    // looks for the failure itself.
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(window->Area()));
}

}
