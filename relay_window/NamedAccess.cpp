// The window keeps no references to its controls or menu items: each
// accessor looks its object up by name at every call. A name that matches
// nothing gives nil; callers test what they get.

#include "Window1.h"

namespace pelmora {

namespace {

template<typename T>
fw::Ref<T> ControlNamed(Window1* window, char const* name)
{
    fw::NotNil(window, "the window");
    return fw::Cast<T>(window->_ControlByName(name));
}

template<typename T>
fw::Ref<T> MenuItemNamed(Window1& window, char const* name)
{
    return fw::Cast<T>(fw::NotNil(window.MenuBar(), "the window's menu bar")->_Lookup(name));
}

}

#define CONTROL_ACCESSOR(Name, Class) \
    fw::Ref<fw::Class> Window1::Name() { return ControlNamed<fw::Class>(this, #Name); }

CONTROL_ACCESSOR(AddressEF, TextField)
CONTROL_ACCESSOR(PortEF, TextField)
CONTROL_ACCESSOR(ConnPM, PushButton)
CONTROL_ACCESSOR(LeavePM, PushButton)
CONTROL_ACCESSOR(SendToSelfCheck, CheckBox)
CONTROL_ACCESSOR(udps, UDPSocket)
CONTROL_ACCESSOR(msgEF, TextArea)
CONTROL_ACCESSOR(Label1, Label)
CONTROL_ACCESSOR(Label2, Label)
CONTROL_ACCESSOR(CrossTimer, Timer)
CONTROL_ACCESSOR(OvalTimer, Timer)
CONTROL_ACCESSOR(RepEF, TextField)
CONTROL_ACCESSOR(uef, TextArea)
CONTROL_ACCESSOR(PastePB, PushButton)
CONTROL_ACCESSOR(EOLCodePM1, PopupMenu)

#define MENU_ITEM_ACCESSOR(Name, Class) \
    fw::Ref<fw::Class> Window1::Name() { return MenuItemNamed<fw::Class>(*this, #Name); }

MENU_ITEM_ACCESSOR(EditMenu, MenuItem)
MENU_ITEM_ACCESSOR(EditSelectAll, MenuItem)
MENU_ITEM_ACCESSOR(EditSeparator2, MenuItem)
MENU_ITEM_ACCESSOR(EditClear, MenuItem)
MENU_ITEM_ACCESSOR(EditPaste, MenuItem)
MENU_ITEM_ACCESSOR(EditCopy, MenuItem)
MENU_ITEM_ACCESSOR(EditCut, MenuItem)
MENU_ITEM_ACCESSOR(EditSeparator1, MenuItem)
MENU_ITEM_ACCESSOR(EditUndo, MenuItem)
MENU_ITEM_ACCESSOR(FileMenu, MenuItem)
MENU_ITEM_ACCESSOR(FileQuit, QuitMenuItem)

}
