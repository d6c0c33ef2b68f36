#pragma once

#include "MenuItem.h"

namespace fw {

// The root of a menu tree. One bar can be installed on the application and on
// any number of windows; each window shows it in its own menu bar.
class MenuBar : public MenuItem {
    FW_OBJECT(MenuBar)

public:
    MenuBar() = default;
};

}
