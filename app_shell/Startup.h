#pragma once

#include <exception>

namespace pelmora {

// The start-up sequence, in the order main runs it: _Main installs the
// exception helper, runs the early step, hands the late step to the
// framework and runs the event loop, and catches whatever escapes.
void _Main();
void _EarlyStartup();
void _InitPluginEntrypoints();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();

// Calls the routine and gives back the RuntimeException it raised, or nil.
std::exception_ptr _CallFunctionWithExceptionHandling(void (*routine)(void*), void* argument);

// The whole life of the process; gives the exit status.
int RunProcess();

}
