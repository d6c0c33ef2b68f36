/*
 * Takes the process from run-time set-up to its exit status. RunProcess brackets _Main with the
 * initialiser and finaliser passes. The early step registers an App with its menu bar before the
 * event loop starts; the late step asks for the window.
 */
#include "Startup.h"

#include "App.h"
#include "MainMenuBar.h"

#include <framework/Runtime.h>
#include <relay_window/Window1.h>

namespace pelmora {

std::exception_ptr _CallFunctionWithExceptionHandling(void (*routine)(void*), void* argument)
{
    try {
        fw::NotNil(routine, "the routine")(argument);
    } catch (fw::RuntimeException const&) {
        // Only a RuntimeException becomes a return value; anything else passes on to the caller.
        return std::current_exception();
    }
    return nullptr;
}

// The program brings no plug-ins.
void _InitPluginEntrypoints()
{
    fw::RuntimeAllocatePluginEntrypointsTable(0);
    fw::ResolvePluginClasses();
}

void _InitFileTypes()
{
}

void _NewAppInstance()
{
    auto app = fw::Cast<App>(fw::RuntimeNewObject(App::StaticRecord()));
    app->Constructor();
    app->SetMenuBar(MainMenuBar::ImplicitInstance());
    // Registered last, when the app is constructed and has its menu bar.
    fw::RuntimeRegisterAppObject(app);
}

void _ApplicationAddMenuHandlers()
{
}

void _EarlyStartup()
{
    fw::RuntimeInitExternalClasses();
    _InitPluginEntrypoints();
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void _MakeDefaultView()
{
    // The framework keeps the open window; we keep nothing.
    (void)Window1::ImplicitInstance();
}

void _LateStartup()
{
    _MakeDefaultView();
}

void _Main()
{
    try {
        fw::RuntimeSetExceptionHelper(_CallFunctionWithExceptionHandling);
        _EarlyStartup();
        fw::RunFrameworkInitialization(_LateStartup);
        fw::RuntimeRun();
    } catch (...) {
        fw::RuntimeUnhandledException(std::current_exception());
    }
}

int RunProcess()
{
    fw::RuntimeInit();
    fw::RuntimePerformInitializers();
    _Main();
    // Reached after a failed start-up too if RuntimeUnhandledException returns, as _Main catches
    // everything; this pass empties the menu bar's global.
    fw::RuntimePerformFinalizers();
    return fw::RuntimeExit();
}

}
