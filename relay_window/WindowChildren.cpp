/*
 * Registers the window's socket and two timers, each with its own factory and framework base, and
 * adds the shared child members to each.
 */
#include "WindowChildren.h"

namespace pelmora {

FW_DEFINE_CLASS(_wrapper_udps, "Window1._wrapper_udps", fw::UDPSocket, fw::Factory<_wrapper_udps>(),
    AddChildMembers(self));
FW_DEFINE_CLASS(_wrapper_CrossTimer, "Window1._wrapper_CrossTimer", fw::Timer, fw::Factory<_wrapper_CrossTimer>(),
    AddChildMembers(self));
FW_DEFINE_CLASS(_wrapper_OvalTimer, "Window1._wrapper_OvalTimer", fw::Timer, fw::Factory<_wrapper_OvalTimer>(),
    AddChildMembers(self));

}
