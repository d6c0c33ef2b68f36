#pragma once

// A window's menu bar as the toolkit shows it; framework-internal.

#include "MenuBar.h"

#include <QKeyCombination>
#include <QMetaObject>
#include <QPointer>

#include <optional>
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
    // Shows or hides the bar without building its menus again.
    void SetVisible(bool visible);
    bool HasMenus() const { return !m_entries.empty(); }

    // The action of the item whose shortcut the key is, or none. An item that
    // cannot be seen, or that sits in a menu that cannot, has no shortcut.
    QAction* ActionFor(QKeyCombination) const;
    // Carries out that item if it is enabled now; false when the key is no shortcut.
    bool TriggerShortcut(QKeyCombination);

private:
    struct Entry {
        QPointer<QAction> action;
        Ref<MenuItem> item;
        // The item and every menu above it are visible.
        bool reachable { true };
        std::optional<QKeyCombination> shortcut;
    };

    void Clear();
    // Automatic enabling, decided as a menu is about to show: between shows
    // nothing is asked, however the focused text changes.
    void UpdateEnabled();
    Entry const* EntryFor(QKeyCombination) const;
    void AddItems(QWidget& container, MenuItem const& parent, bool reachable);
    // The window's focused widget, which the edit commands act on; while the
    // menu bar holds the focus, the widget it took it from.
    QWidget* Focused() const;
    void FocusChanged(QWidget* old, QWidget* now);
    bool IsBar(QWidget const*) const;
    void Activate(MenuItem&);
    bool Enables(Entry const&) const;

    QPointer<QMenuBar> m_bar;
    std::vector<Entry> m_entries;
    std::vector<QPointer<QObject>> m_owned;
    QPointer<QWidget> m_lastFocus;
    QMetaObject::Connection m_focusWatch;
};

}
