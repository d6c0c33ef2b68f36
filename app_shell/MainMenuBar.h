#pragma once

#include <framework/MenuBar.h>

namespace pelmora {

// The program's one menu bar, shared by the application and the main window:
// File with Quit, and Edit with the standard editing commands. No item carries
// a handler of ours; the framework carries out quit and the edit commands.
class MainMenuBar : public fw::MenuBar {
    FW_OBJECT(MainMenuBar)

public:
    // The shared instance, built on the first call.
    static fw::Ref<MainMenuBar> ImplicitInstance();

    // Builds the File menu, then the Edit menu.
    virtual void Constructor();
    virtual void Untitled0();
    virtual void Untitled1();

    // The global's initialiser and finaliser, run by the run time's passes.
    static void _implicitInstance__Init();
    static void _implicitInstance__Exit();

    // Whether the global holds the instance; for tests of start-up and shutdown.
    static bool HasImplicitInstance() { return bool(_implicitInstance); }

private:
    static fw::Ref<MainMenuBar> _implicitInstance;
};

}
