/*
 * Registers the application class with a factory and no properties or operations.
 */
#include "Application.h"

namespace fw {

FW_DEFINE_CLASS(Application, "Application", fw::Object, Factory<Application>(), (void)self);

}
