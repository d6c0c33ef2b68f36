// The window's link to its socket and its only report on it: Connect and
// Disconnect write their outcome as status lines into the typing area.

#include "Window1.h"

namespace pelmora {

namespace {

// Disconnect, and the hidden Paste button, which does exactly the same.
void CloseLink(Window1& window)
{
    fw::NotNil(window.udps(), "udps")->Close();
    if (fw::NotNil(window.udps(), "udps")->LastErrorCode() == 0)
        window.AddMessage("Dissconnected..." + fw::EndOfLine());
    else
        window.AddMessage("Error: " + fw::Str(fw::NotNil(window.udps(), "udps")->LastErrorCode()) + fw::EndOfLine());
}

}

void Window1::PortEF_Open(fw::Ref<fw::TextField> const& field)
{
    mPort = fw::ToInt32(fw::Val(fw::NotNil(field, "PortEF")->Text()));
}

void Window1::PortEF_TextChange(fw::Ref<fw::TextField> const& field)
{
    mPort = fw::ToInt32(fw::Val(fw::NotNil(field, "PortEF")->Text()));
}

void Window1::ConnPM_Action(fw::Ref<fw::PushButton> const&)
{
    fw::NotNil(udps(), "udps")->SetPort(mPort);
    fw::NotNil(udps(), "udps")->Connect();
    if (fw::NotNil(udps(), "udps")->IsConnected()) {
        AddMessage(fw::EndOfLine() + "Connect to " + mAddress + fw::EndOfLine());
    } else {
        auto code = fw::NotNil(udps(), "udps")->LastErrorCode();
        AddMessage(fw::EndOfLine() + "Connect error...." + fw::Str(code) + fw::EndOfLine());
    }
}

void Window1::LeavePM_Action(fw::Ref<fw::PushButton> const&)
{
    CloseLink(*this);
}

void Window1::PastePB_Action(fw::Ref<fw::PushButton> const&)
{
    CloseLink(*this);
}

void Window1::SendToSelfCheck_Open(fw::Ref<fw::CheckBox> const& box)
{
    fw::NotNil(box, "SendToSelfCheck")->SetValue(fw::NotNil(udps(), "udps")->SendToSelf());
}

void Window1::SendToSelfCheck_Action(fw::Ref<fw::CheckBox> const& box)
{
    fw::NotNil(udps(), "udps")->SetSendToSelf(fw::NotNil(box, "SendToSelfCheck")->Value());
}

// What arrives on the socket is never read.
void Window1::udps_DataAvailable(fw::Ref<fw::UDPSocket> const&)
{
}

void Window1::msgEF_Open(fw::Ref<fw::TextArea> const& area)
{
    fw::NotNil(area, "msgEF")->SetLineSpacing(1.2);
}

// Keys typed here are not sent; they stay in its text, which goes before every status line.
bool Window1::msgEF_KeyDown(fw::Ref<fw::TextArea> const&, fw::String const&)
{
    return false;
}

void Window1::AddMessage(fw::String const& line)
{
    auto typed = fw::NotNil(uef(), "uef")->Text();
    auto hidden = fw::NotNil(msgEF(), "msgEF")->Text();
    fw::NotNil(uef(), "uef")->SetText(typed + hidden + line);
}

}
