// The relay window's controls: what each is, where it sits, its settings and
// the handlers bound to its events.

#include "Window1.h"
#include "WindowChildren.h"

#include <climits>

namespace pelmora {

namespace {

using fw::Color;
using fw::Settings;
using fw::String;

// One bit for each edge, so that a row can join several with |. Place takes them apart again:
// LockTop | LockRight is 2 + 4 = 6, which gives true for top and right and false for left and
// bottom.
enum Lock : unsigned {
    LockLeft = 1,
    LockTop = 2,
    LockRight = 4,
    LockBottom = 8,
};

// A row names two classes because they can differ: udps is made as _wrapper_udps but checked as
// fw::UDPSocket. The classes are held as functions, not as records, so filling the table calls no
// StaticRecord; that waits until a window creates its controls.
struct ControlRow {
    char const* name;
    fw::ClassRecord const& (*made)();
    void (*construct)(fw::Ref<fw::Object> const&);
    fw::ClassRecord const& (*used)();
    int32_t left, top, width, height;
    unsigned locks;
    int32_t tabIndex;
    // Gets the whole row, so one builder can serve several controls that differ just in name,
    // place and text.
    Settings (*settings)(ControlRow const&);
    char const* text; // the text or caption; the popup's items
};

constexpr Color kBlack { 0, 0, 0, 0 };
constexpr Color kWhite { 0xFF, 0xFF, 0xFF, 0x00 };
// The lowest int32_t, which no index counted from zero can equal.
constexpr int32_t kNoControlArray = INT32_MIN;

// Every visual control's record begins with its name, index, place, locks and tab index.
Settings Place(ControlRow const& row)
{
    // The & leaves a number, 8 for LockBottom, so bool() is needed to store a plain true or false.
    // Name repeats the name that _AddControl registers the control under; both come from row.name
    // and so cannot drift apart.
    return {
        { "Name", String(row.name) },
        { "Index", kNoControlArray },
        { "Left", row.left },
        { "Top", row.top },
        { "Width", row.width },
        { "Height", row.height },
        { "LockLeft", bool(row.locks & LockLeft) },
        { "LockTop", bool(row.locks & LockTop) },
        { "LockRight", bool(row.locks & LockRight) },
        { "LockBottom", bool(row.locks & LockBottom) },
        { "TabPanelIndex", int32_t(0) },
        { "TabIndex", row.tabIndex },
    };
}

// Joins the parts in the order given and drops no duplicates: a property named in two parts would
// stand twice in the result. The builders below therefore keep their own lists free of names that
// Place or Font already supply.
Settings Concat(std::initializer_list<Settings> parts)
{
    Settings all;
    for (auto const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Callers may pass a whole number such as 11; the parameter turns it into a float, so TextSize is
// stored with one type for all controls.
Settings Font(char const* font, float size, bool bold = false)
{
    return {
        { "TextFont", String(font) },
        { "TextSize", size },
        { "TextUnit", uint8_t(0) },
        { "Bold", bold },
        { "Italic", false },
        { "Underline", false },
    };
}

// Filled when the program's statics are set up and read when a window creates its controls, so no
// window may be built from another file's static initialiser, which could run first and find these
// lists empty.
Settings const kNoDataBinding { { "DataSource", String() }, { "DataField", String() } };
Settings const kNoInitialParent { { "InitialParent", String() } };

// Serves AddressEF, PortEF and RepEF. The row's text becomes the field's starting content, "10000"
// for PortEF, and is in place before TextChange is bound.
Settings TextFieldSettings(ControlRow const& row)
{
    return Concat({
        Place(row),
        {
            { "TabStop", true },
            { "Border", true },
            { "Password", false },
            { "UseFocusRing", true },
            { "TextColor", kBlack },
            { "BackColor", kWhite },
            { "Enabled", true },
            { "Format", String() },
            { "Visible", true },
            { "HelpTag", String() },
            { "AutoDeactivate", true },
        },
        Font("System", 0),
        {
            { "CueText", String() },
            { "Text", String(row.text) },
            { "Mask", String() },
            { "ReadOnly", false },
            { "LimitText", int32_t(0) },
            { "AcceptTabs", false },
            { "Alignment", int32_t(0) },
            { "AutomaticallyCheckSpelling", false },
        },
        kNoDataBinding,
    });
}

// The two text areas differ in their text, font, styling and spell checking.
Settings TextAreaSettings(ControlRow const& row, char const* font, float size, bool styled, bool spelling)
{
    return Concat({
        Place(row),
        {
            { "TabStop", true },
            { "Border", true },
            { "Multiline", true },
            { "ScrollbarHorizontal", false },
            { "ScrollbarVertical", true },
            { "Styled", styled },
            { "UseFocusRing", true },
            { "TextColor", kBlack },
            { "BackColor", kWhite },
            { "Enabled", true },
            { "Format", String() },
            { "Visible", true },
            { "HelpTag", String() },
            { "AutoDeactivate", true },
            { "HideSelection", true },
            { "LineHeight", 0.0 },
            { "LineSpacing", 1.0 },
        },
        Font(font, size),
        {
            { "Text", String(row.text) },
            { "Mask", String() },
            { "ReadOnly", false },
            { "LimitText", int32_t(0) },
            { "AcceptTabs", false },
            { "Alignment", int32_t(0) },
            { "AutomaticallyCheckSpelling", spelling },
        },
        kNoDataBinding,
    });
}

// For msgEF: styled text with spell checking, at the same font and size 0 that the text fields
// use.
Settings MessageAreaSettings(ControlRow const& row)
{
    return TextAreaSettings(row, "System", 0, true, true);
}

// For uef, the area that fills the window: both flags are off, so its text is unstyled and is not
// spell checked.
Settings TypingAreaSettings(ControlRow const& row)
{
    return TextAreaSettings(row, "IchigoJam-for-Display", 11, false, false);
}

// The row's text goes into Caption here, not Text. Default and Cancel are false for all three
// buttons, so the form makes none of them the window's default or cancel button.
Settings PushButtonSettings(ControlRow const& row)
{
    return Concat({
        Place(row),
        {
            { "TabStop", true },
            { "Caption", String(row.text) },
            { "Default", false },
            { "Cancel", false },
            { "Enabled", true },
            { "Visible", true },
            { "HelpTag", String() },
            { "AutoDeactivate", true },
            { "ButtonStyle", int32_t(0) },
        },
        Font("System", 12),
        kNoInitialParent,
    });
}

// State 0 and Value false both say that the box starts unchecked. Both are in the list that is
// applied, so a different starting state means changing the two together.
Settings CheckBoxSettings(ControlRow const& row)
{
    return Concat({
        Place(row),
        {
            { "TabStop", true },
            { "Caption", String(row.text) },
            { "Enabled", true },
            { "Visible", true },
            { "HelpTag", String() },
            { "AutoDeactivate", true },
        },
        Font("System", 12),
        { { "State", int32_t(0) }, { "Value", false } },
        kNoDataBinding,
        kNoInitialParent,
    });
}

// The one builder that asks Font for bold. It gives no TabStop, although the label rows do carry
// tab indexes, 14 and 15.
Settings LabelSettings(ControlRow const& row)
{
    return Concat({
        Place(row),
        {
            { "Text", String(row.text) },
            { "TextAlign", int32_t(2) },
            { "TextColor", kBlack },
            { "Multiline", false },
            { "Enabled", true },
            { "Visible", true },
            { "Selectable", false },
            { "Transparent", false },
            { "HelpTag", String() },
            { "AutoDeactivate", true },
        },
        Font("System", 11, true),
        kNoDataBinding,
        kNoInitialParent,
    });
}

// The items first, then the row: LF is chosen when the window opens.
Settings PopupSettings(ControlRow const& row)
{
    // InitialValue has to stay ahead of ListIndex, because an index can select nothing while the
    // list is empty. The row's text splits at each \r into items 0, 1 and 2, so index 2 picks the
    // last, "&&hA". Adding or moving items in the row means adjusting this number too.
    return Concat({
        Place(row),
        {
            { "TabStop", true },
            { "Enabled", true },
            { "InitialValue", String(row.text) },
            { "ListIndex", int32_t(2) },
            { "Visible", true },
            { "HelpTag", String() },
            { "AutoDeactivate", true },
        },
        Font("System", 11),
        kNoDataBinding,
        kNoInitialParent,
    });
}

// The row is unused; the parameter is there to fit ControlRow::settings. A socket has no place on
// the window, so Place is left out and the name reaches the window through _AddControl alone, as
// it does for the timers.
Settings SocketSettings(ControlRow const&)
{
    return { { "RouterHops", int32_t(32) }, { "SendToSelf", false }, { "Port", int32_t(0) } };
}

// Both timers start off: mode 0 never raises Action.
Settings TimerSettings(ControlRow const&)
{
    // One list for CrossTimer and OvalTimer. The period equals the "75" that RepEF starts with, so
    // the two should be changed together.
    return { { "Mode", int32_t(0) }, { "Period", int32_t(75) } };
}

// Gives a class's StaticRecord the plain function type that made and used expect.
template<typename T>
fw::ClassRecord const& RecordOf()
{
    return T::StaticRecord();
}

// Runs the class's own constructor: the visual-control one, or the socket's
// and the timers'.
template<typename T>
void Construct(fw::Ref<fw::Object> const& object)
{
    // The cast decides which Constructor is called, so T has to be a class that the row's made
    // class is or derives from.
    fw::Cast<T>(object)->Constructor();
}

// One instantiation serves all the visual rows, whatever their class. It cannot stand in a socket
// or timer row, whose wrapper has a constructor of its own.
constexpr auto kVisualControl = Construct<fw::RectControl>;

// With these two edges locked a control keeps its size and its distance from the top left corner
// as the window is resized. uef locks all four edges instead and so stretches with the window.
constexpr unsigned kLeftTop = LockLeft | LockTop;

// In creation order. The four controls with a negative top lie above the
// content area: never seen, yet enabled and in the tab order.
ControlRow const kControls[] = {
    { "AddressEF", RecordOf<fw::TextField>, kVisualControl, RecordOf<fw::TextField>, 81, 8, 107, 22, kLeftTop, 1, TextFieldSettings, "192.168.4.1" },
    { "PortEF", RecordOf<fw::TextField>, kVisualControl, RecordOf<fw::TextField>, 245, 8, 62, 22, kLeftTop, 2, TextFieldSettings, "10000" },
    { "ConnPM", RecordOf<fw::PushButton>, kVisualControl, RecordOf<fw::PushButton>, 350, 6, 100, 28, LockTop | LockRight, 3, PushButtonSettings, "Connect" },
    { "LeavePM", RecordOf<fw::PushButton>, kVisualControl, RecordOf<fw::PushButton>, 350, 33, 100, 28, LockTop | LockRight, 4, PushButtonSettings, "Disconnect" },
    { "SendToSelfCheck", RecordOf<fw::CheckBox>, kVisualControl, RecordOf<fw::CheckBox>, 97, -65, 98, 20, kLeftTop, 5, CheckBoxSettings, "Send To Self" },
    { "udps", RecordOf<_wrapper_udps>, Construct<_wrapper_udps>, RecordOf<fw::UDPSocket>, 0, 0, 0, 0, 0, 0, SocketSettings, "" },
    { "msgEF", RecordOf<fw::TextArea>, kVisualControl, RecordOf<fw::TextArea>, 0, -120, 364, 43, kLeftTop, 0, MessageAreaSettings, "" },
    { "Label1", RecordOf<fw::Label>, kVisualControl, RecordOf<fw::Label>, 199, 8, 34, 20, kLeftTop, 14, LabelSettings, "Port:" },
    { "Label2", RecordOf<fw::Label>, kVisualControl, RecordOf<fw::Label>, 13, 10, 56, 20, kLeftTop, 15, LabelSettings, "Address:" },
    { "CrossTimer", RecordOf<_wrapper_CrossTimer>, Construct<_wrapper_CrossTimer>, RecordOf<fw::Timer>, 0, 0, 0, 0, 0, 0, TimerSettings, "" },
    { "OvalTimer", RecordOf<_wrapper_OvalTimer>, Construct<_wrapper_OvalTimer>, RecordOf<fw::Timer>, 0, 0, 0, 0, 0, 0, TimerSettings, "" },
    { "RepEF", RecordOf<fw::TextField>, kVisualControl, RecordOf<fw::TextField>, 13, -67, 62, 22, kLeftTop, 16, TextFieldSettings, "75" },
    { "uef", RecordOf<fw::TextArea>, kVisualControl, RecordOf<fw::TextArea>, 0, 66, 450, 284, LockLeft | LockTop | LockRight | LockBottom, 17, TypingAreaSettings, "Tarvelo Utilities\r" },
    { "PastePB", RecordOf<fw::PushButton>, kVisualControl, RecordOf<fw::PushButton>, 229, -69, 89, 28, 0, 18, PushButtonSettings, "Paste" },
    { "EOLCodePM1", RecordOf<fw::PopupMenu>, kVisualControl, RecordOf<fw::PopupMenu>, 358, 354, 85, 16, LockRight | LockBottom, 19, PopupSettings, "&&hD+&&hA\r&&hD\r&&hA" },
};

// control is matched by text against the name in kControls, so it must be spelt exactly alike: a
// binding that matches no row is passed over without an error. handler builds the delegate on
// demand because the table is shared, while a delegate belongs to one window.
struct BindingRow {
    char const* control;
    char const* event;
    fw::Delegate (*handler)(Window1&);
};

// The handler is a template argument, so each one yields a separate function of the same plain
// type. That lets handlers with different parameter lists, such as those for KeyDown and Action,
// sit in one table.
template<auto Handler>
fw::Delegate Bound(Window1& window)
{
    return fw::RuntimeCreateDelegate(window, Handler);
}

// In binding order; the labels have none.
BindingRow const kBindings[] = {
    { "AddressEF", "Open", Bound<&Window1::AddressEF_Open> },
    { "AddressEF", "TextChange", Bound<&Window1::AddressEF_TextChange> },
    { "PortEF", "Open", Bound<&Window1::PortEF_Open> },
    { "PortEF", "TextChange", Bound<&Window1::PortEF_TextChange> },
    { "ConnPM", "Action", Bound<&Window1::ConnPM_Action> },
    { "LeavePM", "Action", Bound<&Window1::LeavePM_Action> },
    { "SendToSelfCheck", "Open", Bound<&Window1::SendToSelfCheck_Open> },
    { "SendToSelfCheck", "Action", Bound<&Window1::SendToSelfCheck_Action> },
    { "udps", "DataAvailable", Bound<&Window1::udps_DataAvailable> },
    { "msgEF", "Open", Bound<&Window1::msgEF_Open> },
    { "msgEF", "KeyDown", Bound<&Window1::msgEF_KeyDown> },
    { "CrossTimer", "Action", Bound<&Window1::CrossTimer_Action> },
    { "OvalTimer", "Action", Bound<&Window1::OvalTimer_Action> },
    { "RepEF", "Open", Bound<&Window1::RepEF_Open> },
    { "RepEF", "TextChange", Bound<&Window1::RepEF_TextChange> },
    { "uef", "KeyDown", Bound<&Window1::uef_KeyDown> },
    { "uef", "Open", Bound<&Window1::uef_Open> },
    { "PastePB", "Action", Bound<&Window1::PastePB_Action> },
    { "EOLCodePM1", "Open", Bound<&Window1::EOLCodePM1_Open> },
    { "EOLCodePM1", "Change", Bound<&Window1::EOLCodePM1_Change> },
};

// The control made under the name, as the class it is used as.
fw::Ref<fw::Control> Used(fw::Window& window, ControlRow const& row)
{
    auto control = fw::Cast<fw::Control>(window._ControlByName(row.name));
    // A missing control is let through as null, and the caller's NotNil deals with it under the
    // control's name. The class check is for a control that exists but is of another kind than the
    // row promises.
    if (control && !control->IsA(row.used()))
        throw fw::IllegalCastException(std::string(row.name) + " is not a " + row.used().Name());
    return control;
}

}

void Window1::CreateControls()
{
    _CreateControls0();
}

// Each control is made, added, given its settings and only then bound, so no
// change its settings make reaches a handler: the Open handlers set the
// window's starting state instead.
void Window1::_CreateControls0()
{
    for (auto const& row : kControls) {
        {
            // The inner block ends this local reference before the settings are applied; from then
            // on the control is reached through the window, by name.
            auto object = __New(row.made());
            row.construct(object);
            // Must come before the calls to Used below, which look the control up under this name.
            _AddControl(row.name, object);
        }
        fw::_SetProperties(*fw::NotNil(Used(*this, row), row.name), fw::EncodeSettings(row.settings(row)));
        for (auto const& binding : kBindings) {
            // string_view makes this compare characters; == between two char const* would compare
            // addresses. A control with several events, such as AddressEF, gets them in the order
            // of kBindings.
            if (std::string_view(binding.control) == row.name)
                fw::RuntimeAddEventHandler(*fw::NotNil(Used(*this, row), row.name), binding.event, binding.handler(*this));
        }
    }
}

}
