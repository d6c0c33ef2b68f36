#include "Runtime.h"

#include "Application.h"
#include "ClassRecord.h"
#include "Exceptions.h"
#include "FrameworkStyle.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <string>

namespace fw {

namespace {

struct State {
    // Lives until the process ends: destroyed among the static destructors,
    // it would reach Qt's own statics that are already gone, and crash.
    QApplication* application { nullptr };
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
    if (!s.application) {
        s.application = new QApplication(g_argc, g_argv);
        QApplication::setStyle(new FrameworkStyle);
    }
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
    // Whatever the helper lets through is caught here all the same: nothing
    // may unwind through the toolkit's event loop.
    try {
        if (auto helper = state().helper)
            raised = helper(trampoline, const_cast<std::function<void()>*>(&call));
        else
            call();
    } catch (...) {
        raised = std::current_exception();
    }
    if (!raised)
        return true;
    RuntimeUnhandledException(raised);
    return false;
}

void RuntimeUnhandledException(std::exception_ptr raised)
{
    std::string name = "exception";
    std::string message = "of unknown kind";
    try {
        if (raised)
            std::rethrow_exception(raised);
    } catch (RuntimeException const& e) {
        name = e.ClassName();
        message = e.Message();
    } catch (std::exception const& e) {
        message = e.what();
    } catch (...) {
    }
    // One line, whatever the message holds.
    for (auto& c : message) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::fprintf(stderr, "pelmora: unhandled %s: %s\n", name.c_str(), message.c_str());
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
    // Outside an event loop the flag is enough: QCoreApplication::exit would
    // leave Qt's own quit mark set, and every event loop started before the
    // next exec() would then return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(state().exitStatus);
}

int32_t RuntimeExit()
{
    auto& s = state();
    s.appObject.clear();
    return s.exitStatus;
}

}
