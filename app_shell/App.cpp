/*
 * Registers App with the framework: its factory and one operation, Constructor.
 */
#include "App.h"

namespace pelmora {

FW_DEFINE_CLASS(App, "App", fw::Application, fw::Factory<App>(),
    self.AddOperation("Constructor"));

}
