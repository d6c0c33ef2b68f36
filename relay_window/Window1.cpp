/*
 * Registers the relay window with the framework and brings it up. The name tables feed the class
 * registration, and the settings table is encoded by Layout and applied to the window as one
 * record. ImplicitInstance looks for a window under the registered class name before it makes one.
 */
#include "Window1.h"

#include <app_shell/MainMenuBar.h>

namespace pelmora {

namespace {

// These are plain strings, which the compiler doesn't check against the methods: a method renamed
// in the header has to be renamed here by hand.
constexpr char const* kOperations[] = {
    "Layout", "CreateControls", "_CreateControls0",
    "AddressEF", "PortEF", "ConnPM", "LeavePM", "SendToSelfCheck", "udps", "msgEF", "Label1", "Label2",
    "CrossTimer", "OvalTimer", "RepEF", "uef", "PastePB", "EOLCodePM1",
    "AddressEF_Open", "AddressEF_TextChange", "PortEF_Open", "PortEF_TextChange", "ConnPM_Action",
    "LeavePM_Action", "SendToSelfCheck_Open", "SendToSelfCheck_Action", "udps_DataAvailable", "msgEF_Open",
    "msgEF_KeyDown", "CrossTimer_Action", "OvalTimer_Action", "RepEF_Open", "RepEF_TextChange", "uef_KeyDown",
    "uef_Open", "PastePB_Action", "EOLCodePM1_Open", "EOLCodePM1_Change",
    "EditMenu", "EditSelectAll", "EditSeparator2", "EditClear", "EditPaste", "EditCopy", "EditCut",
    "EditSeparator1", "EditUndo", "FileMenu", "FileQuit",
    "AddMessage", "DownCross", "DownOval",
};

struct PropertyRow {
    char const* name;
    fw::ValueType type;
};

// Each type follows the field's declaration in the header: Int32 for int32_t, String for
// fw::String.
constexpr PropertyRow kProperties[] = {
    { "mAddress", fw::ValueType::String },
    { "mPort", fw::ValueType::Int32 },
    { "mX", fw::ValueType::Int32 },
    { "mY", fw::ValueType::Int32 },
    { "mCrossIndex", fw::ValueType::Int32 },
    { "mOvalIndex", fw::ValueType::Int32 },
    { "mOvalBtn", fw::ValueType::Int32 },
    { "mRepeat", fw::ValueType::Int32 },
    { "mReturnCode", fw::ValueType::String },
};

// The window's form: a 450 by 370 content area, which the controls are laid
// out for, below the menu bar.
fw::Settings const kWindowSettings {
    { "Width", int32_t(450) },
    { "Height", int32_t(370) },
    { "MinWidth", int32_t(64) },
    { "MinHeight", int32_t(64) },
    { "MaxWidth", int32_t(32000) },
    { "MaxHeight", int32_t(32000) },
    { "Frame", int32_t(0) },
    { "Title", fw::String("Pelmora for IchigoJam") },
    { "CloseButton", true },
    { "Resizeable", true },
    { "MaximizeButton", true },
    { "MinimizeButton", true },
    { "FullScreenButton", false },
    { "Composite", false },
    { "MacProcID", int32_t(0) },
    { "Placement", int32_t(0) },
    { "Visible", true },
    { "LiveResize", true },
    { "FullScreen", false },
    { "MenuBarVisible", true },
    { "HasBackColor", false },
    { "BackColor", fw::Color { 0xFF, 0xFF, 0xFF, 0x00 } },
};

}

// The flag is true for _CreateControls0 alone; string_view makes the test compare characters,
// where two char pointers would compare addresses.
FW_DEFINE_CLASS(Window1, "Window1.Window1", fw::Window, fw::Factory<Window1>(),
    for (auto const* name : kOperations)
        self.AddOperation(name, std::string_view(name) == "_CreateControls0");
    for (auto const& property : kProperties)
        self.AddProperty(property.name, property.type));

fw::Ref<Window1> Window1::ImplicitInstance()
{
    auto window = fw::Window::_GetImplicitWindow(StaticRecord().Name());
    if (!window) {
        // Creating the object and running its Constructor are separate steps, both taken only
        // here, so a window that was found is not constructed a second time.
        window = fw::Cast<fw::Window>(StaticRecord().NewObject());
        window->Constructor();
    }
    return fw::Cast<Window1>(window);
}

void Window1::Layout()
{
    // The menu bar goes in first: the window's size is that of its content area below it.
    SetMenuBar(MainMenuBar::ImplicitInstance());
    // _SetProperties takes an encoded record, not the table itself, so the settings are encoded
    // first, at every call.
    fw::_SetProperties(*this, fw::EncodeSettings(kWindowSettings));
}

}
