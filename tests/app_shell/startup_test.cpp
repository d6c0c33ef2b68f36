/*
 * Runs the program's start-up and shutdown inside the test process. The helper that turns a raised
 * runtime exception into a return value is tried first, then a full run from RuntimeInit through
 * the event loop to RuntimeExit, and last a start-up that fails early. The full run does its
 * checks from a timer callback, because _Main does not return until the program quits.
 */
#include <app_shell/App.h>
#include <app_shell/MainMenuBar.h>
#include <app_shell/Startup.h>

#include <framework/Runtime.h>
#include <relay_window/Window1.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelmora;

namespace {

void RaisesNil(void*)
{
    throw fw::NilObjectException("nothing there");
}

void RaisesNothing(void* argument)
{
    *static_cast<bool*>(argument) = true;
}

void ThrowsSomethingElse(void*)
{
    throw std::logic_error("not ours");
}

}

TEST(ExceptionHelper, GivesBackTheRaisedRuntimeExceptionOrNil)
{
    auto raised = _CallFunctionWithExceptionHandling(RaisesNil, nullptr);
    ASSERT_TRUE(raised);
    try {
        // An exception_ptr can be examined just by throwing it again; another type than the one
        // caught would escape and fail the test.
        std::rethrow_exception(raised);
    } catch (fw::NilObjectException const& e) {
        EXPECT_EQ(e.Message(), "nothing there");
    }

    bool ran = false;
    EXPECT_FALSE(_CallFunctionWithExceptionHandling(RaisesNothing, &ran));
    EXPECT_TRUE(ran);

    // A null function is reported as a raised exception too, not called.
    EXPECT_TRUE(_CallFunctionWithExceptionHandling(nullptr, nullptr));
    // Exceptions from outside the runtime's own family pass straight through the helper.
    EXPECT_THROW(_CallFunctionWithExceptionHandling(ThrowsSomethingElse, nullptr), std::logic_error);
}

// The whole life of the program in this process: start-up, the event loop
// until Quit, shutdown.
TEST(Startup, OpensOneWindowSharingTheMenuBarAndQuitsWithStatusZero)
{
    fw::RuntimeInit();
    bool checked = false;
    // A zero timer fires once the event loop runs, so this is set up before _Main and finds the
    // window already open.
    QTimer::singleShot(0, [&] {
        // Declared outside the block below, so that the references in open and found are gone
        // before RefCount is read.
        fw::Ref<Window1> window;
        {
            // Counted through the framework: the window's own accessor would open one.
            auto const open = fw::Window::OpenWindows();
            auto const found = fw::Window::_GetImplicitWindow(Window1::StaticRecord().Name());
            if (open.size() != 1 || !found || open[0] != found) {
                ADD_FAILURE() << open.size() << " windows open, not just the relay window";
                // Without this the loop would go on and _Main would not return.
                fw::RuntimeQuit();
                return;
            }
            window = fw::Cast<Window1>(found);
        }
        auto app = fw::RuntimeAppObject();
        if (!app) {
            ADD_FAILURE() << "no application object";
            fw::RuntimeQuit();
            return;
        }
        EXPECT_EQ(app->Record().Name(), "App");
        EXPECT_EQ(app->MenuBar(), window->MenuBar());
        EXPECT_EQ(app->MenuBar(), fw::Ref<fw::MenuBar>(MainMenuBar::ImplicitInstance()));
        // The shell keeps nothing: the open-window list, this check, and the socket and two timers that belong to it.
        EXPECT_EQ(window->RefCount(), 1 + 1 + 3);
        // Stays false if the callback gave up early or did not run, which the check after _Main
        // catches.
        checked = true;
        window->FileQuit()->Activate();
    });
    _Main();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(MainMenuBar::HasImplicitInstance());
    // Must come after the check that the menu bar still exists: this is the step that releases it.
    fw::RuntimePerformFinalizers();
    EXPECT_FALSE(MainMenuBar::HasImplicitInstance());
    EXPECT_EQ(fw::RuntimeExit(), 0);
    for (auto const& window : fw::Window::OpenWindows())
        window->Close();
}

TEST(StartupDeathTest, AnExceptionInTheEarlyStepOpensNoWindowAndEndsWithNonZeroStatus)
{
    // The threadsafe style starts the test program afresh for the child, so an application object
    // left by an earlier test is not inherited. Exit code 99 would mean that a window had been
    // opened in spite of the failure.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // One application object per process: registering ours fails.
            fw::RuntimeRegisterAppObject(fw::New<fw::Application>());
            auto status = RunProcess();
            std::exit(fw::Window::OpenWindows().empty() ? status : 99);
        },
        testing::ExitedWithCode(1), "unhandled RuntimeException: an application object is registered already");
}
