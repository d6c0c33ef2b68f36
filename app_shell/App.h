#pragma once

#include <framework/Application.h>

namespace pelmora {

// The application object. It handles none of the application's events, so
// each does what the framework does without a handler.
class App : public fw::Application {
    FW_OBJECT(App)

public:
    virtual void Constructor() { }
};

}
