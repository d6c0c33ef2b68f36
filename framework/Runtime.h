#pragma once

#include "Object.h"

#include <exception>
#include <functional>

namespace fw {

class Application;
class ClassRecord;

// Starts the run time and the toolkit under it. Takes nothing from the
// command line: the platform plugin comes from QT_QPA_PLATFORM, as usual.
int32_t RuntimeInit();

// The routine that calls a routine and gives back the RuntimeException it
// raised, or nil. Every call of the program's code from the event loop (event
// handlers, timer actions, the late start-up step) goes through it, so no
// exception ever unwinds through the toolkit.
using ExceptionHelper = std::exception_ptr (*)(void (*routine)(void*), void* argument);
void RuntimeSetExceptionHelper(ExceptionHelper);

// Calls the program's code through the exception helper; an exception that it
// gives back goes to RuntimeUnhandledException. Returns false when it did.
bool Dispatch(std::function<void()> const& call);

// Prints one line naming the exception's class and message on standard error,
// ends the event loop (or keeps it from starting) and makes the exit status
// non-zero.
void RuntimeUnhandledException(std::exception_ptr);

void RuntimeInitExternalClasses();
void RuntimeAllocatePluginEntrypointsTable(int32_t count);
void ResolvePluginClasses();

Ref<Object> RuntimeNewObject(ClassRecord const&);

// One application object per process: a second registration raises.
void RuntimeRegisterAppObject(Ref<Application> const&);
Ref<Application> RuntimeAppObject();

// Initialises the framework and calls the late start-up step exactly once, on
// this thread, before it returns.
void RunFrameworkInitialization(void (*lateStartup)());

// Runs the event loop until the application quits.
void RuntimeRun();

// Asks the event loop to return.
void RuntimeQuit();

// Ends the run time: 0 after a quit, non-zero after an unhandled exception.
int32_t RuntimeExit();

}
