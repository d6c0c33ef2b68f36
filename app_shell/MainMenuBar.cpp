#include "MainMenuBar.h"

#include <framework/QuitMenuItem.h>

namespace pelmora {

namespace {

struct ItemRow {
    char const* name;
    char const* text;
    char const* shortcut; // nullptr: never set
};

// The Edit menu in its order; "-" makes a separator.
constexpr ItemRow kEditItems[] = {
    { "EditUndo", "&Undo", "Cmd+Z" },
    { "EditSeparator1", "-", nullptr },
    { "EditCut", "Cu&t", "Cmd+X" },
    { "EditCopy", "&Copy", "Cmd+C" },
    { "EditPaste", "&Paste", "Cmd+V" },
    { "EditClear", "&Delete", "" },
    { "EditSeparator2", "-", nullptr },
    { "EditSelectAll", "Select &All", "Cmd+A" },
};

// Every item gets all its settings, in this order, before it is appended.
void Configure(fw::Ref<fw::MenuItem> const& item, ItemRow const& row)
{
    fw::NotNil(item, row.name)->SetName(row.name);
    fw::NotNil(item, row.name)->SetAutoEnable(true);
    fw::NotNil(item, row.name)->SetText(row.text);
    fw::NotNil(item, row.name)->SetVisible(true);
    if (row.shortcut)
        fw::NotNil(item, row.name)->SetKeyboardShortcut(row.shortcut);
}

fw::Ref<fw::MenuItem> MenuTitle(ItemRow const& row)
{
    auto title = fw::New<fw::MenuItem>();
    Configure(title, row);
    return title;
}

}

fw::Ref<MainMenuBar> MainMenuBar::_implicitInstance;

FW_DEFINE_CLASS(MainMenuBar, "MainMenuBar.MainMenuBar", fw::MenuBar, fw::Factory<MainMenuBar>(),
    self.AddOperation("Untitled0");
    self.AddOperation("Untitled1");
    self.AddOperation("Constructor"));

// Sorted with the class records, the global's initialiser runs just before
// MainMenuBar's record is built, and its finaliser is the one at shutdown.
static fw::Detail::Registrar const implicitInstanceRegistrar("MainMenuBar._implicitInstance",
    MainMenuBar::_implicitInstance__Init, MainMenuBar::_implicitInstance__Exit);

fw::Ref<MainMenuBar> MainMenuBar::ImplicitInstance()
{
    if (!_implicitInstance) {
        auto bar = fw::Cast<MainMenuBar>(StaticRecord().NewObject());
        bar->Constructor();
        // Stored only once built, so a failed build leaves the global empty.
        _implicitInstance = bar;
    }
    return _implicitInstance;
}

void MainMenuBar::Constructor()
{
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0()
{
    Append(MenuTitle({ "FileMenu", "&File", "" }));
    auto quit = fw::New<fw::QuitMenuItem>();
    Configure(quit, { "FileQuit", "&Quit", "Cmd+Q" });
    fw::NotNil(Child("FileMenu"), "FileMenu")->Append(quit);
}

void MainMenuBar::Untitled1()
{
    Append(MenuTitle({ "EditMenu", "&Edit", "" }));
    for (auto const& row : kEditItems) {
        auto item = fw::New<fw::MenuItem>();
        Configure(item, row);
        fw::NotNil(Child("EditMenu"), "EditMenu")->Append(item);
    }
}

void MainMenuBar::_implicitInstance__Init()
{
}

void MainMenuBar::_implicitInstance__Exit()
{
    // Empty the global before the instance goes, so nothing finds it half gone.
    auto instance = std::move(_implicitInstance);
    _implicitInstance = nullptr;
    instance.clear();
}

}
