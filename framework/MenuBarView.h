#pragma once

// A window's menu bar as the toolkit shows it; framework-internal.

#include "MenuBar.h"

#include <QKeyCombination>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace fw {

class MenuBarView {
public:
    explicit MenuBarView(QMenuBar&);
    ~MenuBarView();

    MenuBarView(MenuBarView const&) = delete;
    MenuBarView& operator=(MenuBarView const&) = delete;

    // Rebuilds the toolkit's menus from the tree; nil shows none.
    void Show(Ref<MenuBar> const&, bool visible);
    bool HasMenus() const { return !m_entries.empty(); }

    // Automatic enabling, for this bar and for every bar shown.
    void UpdateEnabled();
    static void UpdateAll();

    // The action of the visible item whose shortcut the key is, or none.
    QAction* ActionFor(QKeyCombination) const;
    // Carries out that item if it is enabled now; false when the key is no shortcut.
    bool TriggerShortcut(QKeyCombination);

private:
    struct Entry {
        QPointer<QAction> action;
        Ref<MenuItem> item;
    };

    void Clear();
    void AddItems(QWidget& container, MenuItem const& parent);
    // The window's focused widget, which the edit commands act on.
    QWidget* Focused() const;
    void Activate(MenuItem&);
    bool Enables(MenuItem const&) const;

    QPointer<QMenuBar> m_bar;
    std::vector<Entry> m_entries;
    std::vector<QPointer<QObject>> m_owned;
};

}
