// Every key typed into the typing area leaves at once as one datagram for the
// address in the address field; the end-of-line keys send the chosen line
// ending instead. The relay never claims a key, so the typing area also acts
// on it as usual.

#include "Window1.h"

#include <optional>

namespace pelmora {

namespace {

// What a key counts as an end of line: ETX (keypad Enter), CR, LF and CR LF.
bool IsEndOfLine(fw::String const& key)
{
    return key == fw::ChrB(3) || key == fw::ChrB(13) || key == fw::ChrB(10) || key == fw::ChrB(13) + fw::ChrB(10);
}

// The line ending each row of the popup stands for.
std::optional<fw::String> LineEndingOfRow(int32_t row)
{
    switch (row) {
    case 0:
        return fw::ChrB(13) + fw::ChrB(10);
    case 1:
        return fw::ChrB(13);
    case 2:
        return fw::ChrB(10);
    default:
        return std::nullopt;
    }
}

}

void Window1::AddressEF_Open(fw::Ref<fw::TextField> const& field)
{
    mAddress = fw::NotNil(field, "AddressEF")->Text();
}

void Window1::AddressEF_TextChange(fw::Ref<fw::TextField> const& field)
{
    mAddress = fw::NotNil(field, "AddressEF")->Text();
}

void Window1::EOLCodePM1_Open(fw::Ref<fw::PopupMenu> const&)
{
    mReturnCode = fw::ChrB(10);
}

void Window1::EOLCodePM1_Change(fw::Ref<fw::PopupMenu> const& popup)
{
    if (auto ending = LineEndingOfRow(fw::NotNil(popup, "EOLCodePM1")->ListIndex()))
        mReturnCode = *ending;
}

bool Window1::uef_KeyDown(fw::Ref<fw::TextArea> const&, fw::String const& key)
{
    auto const& payload = IsEndOfLine(key) ? mReturnCode : key;
    fw::NotNil(udps(), "udps")->Write(mAddress, payload);
    return false;
}

void Window1::uef_Open(fw::Ref<fw::TextArea> const& area)
{
    fw::NotNil(area, "uef")->SetLineSpacing(1.25);
}

}
