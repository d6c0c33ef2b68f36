#include "Runtime.h"

#include "Application.h"
#include "ClassRecord.h"
#include "Exceptions.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace fw {

namespace {

struct State {
    std::unique_ptr<QApplication> application;
    ExceptionHelper helper { nullptr };
    Ref<Application> appObject;
    bool quitRequested { false };
    int32_t exitStatus { 0 };
};

State& state()
{
    static State s;
    return s;
}

// QApplication keeps these for its whole life.
int g_argc = 1;
char g_argv0[] = "pelmora";
char* g_argv[] = { g_argv0, nullptr };

}

int32_t RuntimeInit()
{
    auto& s = state();
    if (!s.application)
        s.application = std::make_unique<QApplication>(g_argc, g_argv);
    s.quitRequested = false;
    s.exitStatus = 0;
    return 0;
}

void RuntimeSetExceptionHelper(ExceptionHelper helper)
{
    state().helper = helper;
}

bool Dispatch(std::function<void()> const& call)
{
    auto trampoline = [](void* argument) { (*static_cast<std::function<void()> const*>(argument))(); };
    std::exception_ptr raised;
    if (auto helper = state().helper) {
        raised = helper(trampoline, const_cast<std::function<void()>*>(&call));
    } else {
        try {
            call();
        } catch (RuntimeException const&) {
            raised = std::current_exception();
        }
    }
    if (!raised)
        return true;
    RuntimeUnhandledException(raised);
    return false;
}

void RuntimeUnhandledException(std::exception_ptr raised)
{
    try {
        std::rethrow_exception(raised);
    } catch (RuntimeException const& e) {
        std::fprintf(stderr, "pelmora: unhandled %s: %s\n", e.ClassName(), e.Message().c_str());
    } catch (std::exception const& e) {
        std::fprintf(stderr, "pelmora: unhandled exception: %s\n", e.what());
    }
    std::fflush(stderr);
    auto& s = state();
    s.exitStatus = 1;
    RuntimeQuit();
}

void RuntimeInitExternalClasses() { }

void RuntimeAllocatePluginEntrypointsTable(int32_t) { }

void ResolvePluginClasses() { }

Ref<Object> RuntimeNewObject(ClassRecord const& record)
{
    return record.NewObject();
}

void RuntimeRegisterAppObject(Ref<Application> const& app)
{
    NotNil(app, "application object");
    auto& s = state();
    if (s.appObject)
        throw RuntimeException("an application object is registered already");
    s.appObject = app;
}

Ref<Application> RuntimeAppObject()
{
    return state().appObject;
}

void RunFrameworkInitialization(void (*lateStartup)())
{
    if (!lateStartup)
        throw NilObjectException("late start-up step is Nil");
    Dispatch(lateStartup);
}

void RuntimeRun()
{
    auto& s = state();
    if (s.quitRequested || !s.application)
        return;
    QApplication::exec();
}

void RuntimeQuit()
{
    state().quitRequested = true;
    QCoreApplication::exit(state().exitStatus);
}

int32_t RuntimeExit()
{
    auto& s = state();
    s.appObject.clear();
    return s.exitStatus;
}

}
