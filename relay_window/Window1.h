#pragma once

#include <framework/CheckBox.h>
#include <framework/Label.h>
#include <framework/PopupMenu.h>
#include <framework/PushButton.h>
#include <framework/QuitMenuItem.h>
#include <framework/TextArea.h>
#include <framework/TextField.h>
#include <framework/Timer.h>
#include <framework/UDPSocket.h>
#include <framework/Window.h>

namespace pelmora {

// The relay window: every key typed into its typing area leaves as one UDP
// datagram for the address and port in its fields.
class Window1 : public fw::Window {
    FW_OBJECT(Window1)

public:
    // The open relay window, or a new one when none is open.
    static fw::Ref<Window1> ImplicitInstance();

    // The window events: the menu bar and the window's settings; the controls.
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // Named access: each looks its control up afresh at every call.
    virtual fw::Ref<fw::TextField> AddressEF();
    virtual fw::Ref<fw::TextField> PortEF();
    virtual fw::Ref<fw::PushButton> ConnPM();
    virtual fw::Ref<fw::PushButton> LeavePM();
    virtual fw::Ref<fw::CheckBox> SendToSelfCheck();
    virtual fw::Ref<fw::UDPSocket> udps();
    virtual fw::Ref<fw::TextArea> msgEF();
    virtual fw::Ref<fw::Label> Label1();
    virtual fw::Ref<fw::Label> Label2();
    virtual fw::Ref<fw::Timer> CrossTimer();
    virtual fw::Ref<fw::Timer> OvalTimer();
    virtual fw::Ref<fw::TextField> RepEF();
    virtual fw::Ref<fw::TextArea> uef();
    virtual fw::Ref<fw::PushButton> PastePB();
    virtual fw::Ref<fw::PopupMenu> EOLCodePM1();

    // Handlers, bound to their controls' events when the controls are made.
    virtual void AddressEF_Open(fw::Ref<fw::TextField> const&);
    virtual void AddressEF_TextChange(fw::Ref<fw::TextField> const&);
    virtual void PortEF_Open(fw::Ref<fw::TextField> const&);
    virtual void PortEF_TextChange(fw::Ref<fw::TextField> const&);
    virtual void ConnPM_Action(fw::Ref<fw::PushButton> const&);
    virtual void LeavePM_Action(fw::Ref<fw::PushButton> const&);
    virtual void SendToSelfCheck_Open(fw::Ref<fw::CheckBox> const&);
    virtual void SendToSelfCheck_Action(fw::Ref<fw::CheckBox> const&);
    virtual void udps_DataAvailable(fw::Ref<fw::UDPSocket> const&);
    virtual void msgEF_Open(fw::Ref<fw::TextArea> const&);
    virtual bool msgEF_KeyDown(fw::Ref<fw::TextArea> const&, fw::String const& key);
    virtual void CrossTimer_Action(fw::Ref<fw::Timer> const&);
    virtual void OvalTimer_Action(fw::Ref<fw::Timer> const&);
    virtual void RepEF_Open(fw::Ref<fw::TextField> const&);
    virtual void RepEF_TextChange(fw::Ref<fw::TextField> const&);
    virtual bool uef_KeyDown(fw::Ref<fw::TextArea> const&, fw::String const& key);
    virtual void uef_Open(fw::Ref<fw::TextArea> const&);
    virtual void PastePB_Action(fw::Ref<fw::PushButton> const&);
    virtual void EOLCodePM1_Open(fw::Ref<fw::PopupMenu> const&);
    virtual void EOLCodePM1_Change(fw::Ref<fw::PopupMenu> const&);

    // The items of the window's menu bar, by name.
    virtual fw::Ref<fw::MenuItem> EditMenu();
    virtual fw::Ref<fw::MenuItem> EditSelectAll();
    virtual fw::Ref<fw::MenuItem> EditSeparator2();
    virtual fw::Ref<fw::MenuItem> EditClear();
    virtual fw::Ref<fw::MenuItem> EditPaste();
    virtual fw::Ref<fw::MenuItem> EditCopy();
    virtual fw::Ref<fw::MenuItem> EditCut();
    virtual fw::Ref<fw::MenuItem> EditSeparator1();
    virtual fw::Ref<fw::MenuItem> EditUndo();
    virtual fw::Ref<fw::MenuItem> FileMenu();
    virtual fw::Ref<fw::QuitMenuItem> FileQuit();

    // Appends a status line to the typing area, after the text of msgEF.
    virtual void AddMessage(fw::String const& line);
    // Game-pad messages: a step of the cross, and a button with its value.
    virtual void DownCross(int32_t index);
    virtual void DownOval(int32_t index, int32_t value);

    fw::String mAddress;
    int32_t mPort { 0 };
    int32_t mX { 0 };
    int32_t mY { 0 };
    int32_t mCrossIndex { 0 };
    int32_t mOvalIndex { 0 };
    int32_t mOvalBtn { 0 };
    int32_t mRepeat { 0 };
    fw::String mReturnCode;
};

}
