/*
 * Registers MenuBar as a MenuItem class that adds no properties.
 */
#include "MenuBar.h"

namespace fw {

FW_DEFINE_CLASS(MenuBar, "MenuBar", MenuItem, Factory<MenuBar>(), (void)self);

}
