/*
 * Choosing the item asks the event loop to return through RuntimeQuit.
 */
#include "QuitMenuItem.h"

#include "Runtime.h"

namespace fw {

FW_DEFINE_CLASS(QuitMenuItem, "QuitMenuItem", MenuItem, Factory<QuitMenuItem>(), (void)self);

void QuitMenuItem::Activate()
{
    RuntimeQuit();
}

}
