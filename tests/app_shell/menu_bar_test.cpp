/*
 * Checks the menu bar that the whole process shares: that repeated requests give the same object,
 * that its menus and items match a table written out in the test, and that the finaliser releases
 * it. Each test fetches the bar through ImplicitInstance and so needs no other test to have run
 * before it. The last one takes the global away again.
 */
#include <app_shell/MainMenuBar.h>

#include <framework/QuitMenuItem.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using pelmora::MainMenuBar;

TEST(MainMenuBar, IsBuiltOnceAndSharedByEveryCaller)
{
    auto first = MainMenuBar::ImplicitInstance();
    auto second = MainMenuBar::ImplicitInstance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Count(), 2);
    // Six commands and two separators: separators count as items.
    EXPECT_EQ(first->Child("EditMenu")->Count(), 8);
}

TEST(MainMenuBar, HoldsFileThenEditWithTheirItemsInOrder)
{
    struct Row {
        char const* name;
        char const* text;
        // Tells two cases apart: nullopt for a separator, which has no shortcut value, and an
        // empty string for an item whose shortcut is blank.
        std::optional<std::string> shortcut;
        bool quit;
    };
    auto none = std::nullopt;
    std::vector<std::vector<Row>> const menus {
        { { "FileMenu", "&File", "", false }, { "FileQuit", "&Quit", "Cmd+Q", true } },
        {
            { "EditMenu", "&Edit", "", false },
            { "EditUndo", "&Undo", "Cmd+Z", false },
            { "EditSeparator1", "-", none, false },
            { "EditCut", "Cu&t", "Cmd+X", false },
            { "EditCopy", "&Copy", "Cmd+C", false },
            { "EditPaste", "&Paste", "Cmd+V", false },
            { "EditClear", "&Delete", "", false },
            { "EditSeparator2", "-", none, false },
            { "EditSelectAll", "Select &All", "Cmd+A", false },
        },
    };

    auto bar = MainMenuBar::ImplicitInstance();
    ASSERT_EQ(bar->Count(), int32_t(menus.size()));
    for (size_t m = 0; m < menus.size(); ++m) {
        auto menu = bar->Item(int32_t(m));
        auto const& rows = menus[m];
        // Row 0 describes the menu itself, hence the - 1: nine rows for Edit mean eight items. A
        // mismatch stops the test here, before Item is asked for an index that does not exist.
        ASSERT_EQ(menu->Count(), int32_t(rows.size() - 1)) << rows[0].name;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Row 0 is the menu and row i is its item i - 1, so row 1 of the File menu is item 0,
            // FileQuit.
            auto item = i == 0 ? menu : menu->Item(int32_t(i - 1));
            auto const& row = rows[i];
            EXPECT_EQ(item->Name(), row.name);
            EXPECT_EQ(item->Text(), row.text) << row.name;
            EXPECT_EQ(item->KeyboardShortcut(), row.shortcut) << row.name;
            EXPECT_TRUE(item->AutoEnable()) << row.name;
            EXPECT_TRUE(item->Visible()) << row.name;
            EXPECT_EQ(item->IsA(fw::QuitMenuItem::StaticRecord()), row.quit) << row.name;
            EXPECT_EQ(bar->_Lookup(row.name), item) << row.name;
        }
    }
}

TEST(MainMenuBar, TheFinaliserEmptiesTheGlobalAndLetsTheBarGo)
{
    // The reference that ImplicitInstance returns ends with this statement, so the test itself
    // does not keep the bar alive and lock() can show whether the global was its last holder.
    fw::WeakPtr<MainMenuBar> weak(MainMenuBar::ImplicitInstance().get());
    MainMenuBar::_implicitInstance__Exit();
    EXPECT_FALSE(MainMenuBar::HasImplicitInstance());
    EXPECT_FALSE(weak.lock());
    // Finalising an empty global releases nothing and does not fail.
    MainMenuBar::_implicitInstance__Exit();
}
