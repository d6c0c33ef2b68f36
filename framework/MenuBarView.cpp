/*
 * Mirrors a MenuItem tree into Qt menus and actions, and keeps an Entry for each item so that
 * shortcuts and enabling can be decided later. Show() clears the old menus and AddItems() walks
 * the tree; a chosen action leads through Activate() back to its item. Enabling is worked out for
 * the whole tree when a menu is about to show, and for one item when TriggerShortcut() handles a
 * key. Edit commands depend on the focus, so the view also remembers the widget that had it before
 * the bar.
 */
#include "MenuBarView.h"

#include "EditCommands.h"
#include "Internal.h"
#include "Runtime.h"
#include "Window.h"
#include "WindowImpl.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <optional>

namespace fw {

namespace {

// "Cmd" is the platform's command modifier, which Qt's portable text calls
// Ctrl (Command on macOS).
std::optional<QKeySequence> ShortcutOf(std::optional<String> const& text)
{
    if (!text || text->empty())
        return std::nullopt;
    // "Cmd+Option+S" becomes "Ctrl+Alt+S"; parts that match none of these names pass unchanged.
    QStringList parts = QString::fromStdString(*text).split(QLatin1Char('+'));
    for (auto& part : parts) {
        auto const lower = part.trimmed().toLower();
        if (lower == QLatin1String("cmd") || lower == QLatin1String("command"))
            part = QStringLiteral("Ctrl");
        else if (lower == QLatin1String("option"))
            part = QStringLiteral("Alt");
    }
    QKeySequence keys(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
    if (keys.isEmpty())
        return std::nullopt;
    return keys;
}

QKeyCombination CombinationOf(QKeyEvent const& event)
{
    // Keys on the keypad carry an extra modifier that would keep them from equalling a shortcut
    // such as Ctrl+1.
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
}

}

MenuBarView::MenuBarView(QMenuBar& bar)
    : m_bar(&bar)
{
    m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, &bar,
        [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

MenuBarView::~MenuBarView()
{
    // The connection hangs on the bar, which may outlive this view; left in place, it would call
    // into a destroyed object.
    QObject::disconnect(m_focusWatch);
    Clear();
}

// A menu stands in m_owned before its contents, and deleting it deletes them as its children.
// Their guarded pointers then read null, so nothing is deleted twice.
void MenuBarView::Clear()
{
    m_entries.clear();
    // Deleting the menus and actions ends their connections to this view.
    for (auto const& object : m_owned)
        delete object.data();
    m_owned.clear();
}

void MenuBarView::Show(Ref<MenuBar> const& bar, bool visible)
{
    Clear();
    if (!m_bar)
        return;
    if (bar)
        AddItems(*m_bar, *bar, true);
    SetVisible(visible);
}

void MenuBarView::SetVisible(bool visible)
{
    if (!m_bar)
        return;
    // A bar with no visible item stays hidden even when asked to show.
    auto const shown = m_bar->actions();
    bool const anyShown = std::any_of(shown.begin(), shown.end(), [](QAction* action) { return action->isVisible(); });
    m_bar->setVisible(visible && anyShown);
}

// Reachability is handed down combined with each item's Visible(), so one hidden menu takes away
// the shortcuts of everything below it.
void MenuBarView::AddItems(QWidget& container, MenuItem const& parent, bool reachable)
{
    for (int32_t i = 0; i < parent.Count(); ++i) {
        auto item = parent.Item(i);
        if (!item)
            continue;
        Entry entry { nullptr, item, reachable && item->Visible(), std::nullopt };
        QAction* action = nullptr;
        if (item->IsSeparator()) {
            action = new QAction(&container);
            action->setSeparator(true);
            m_owned.emplace_back(action);
        } else if (item->Count() > 0) {
            auto* menu = new QMenu(QString::fromStdString(item->Text()), &container);
            m_owned.emplace_back(menu);
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { UpdateEnabled(); });
            AddItems(*menu, *item, entry.reachable);
            action = menu->menuAction();
        } else {
            action = new QAction(QString::fromStdString(item->Text()), &container);
            m_owned.emplace_back(action);
            if (auto keys = ShortcutOf(item->KeyboardShortcut())) {
                action->setShortcut(*keys);
                // An Entry holds a single key combination. A sequence such as "Ctrl+K, Ctrl+C"
                // stays on the action, but EntryFor() does not find it.
                if (keys->count() == 1)
                    entry.shortcut = (*keys)[0];
            }
            // Qt would still take the key of an item in a hidden menu.
            if (!entry.reachable)
                action->setEnabled(false);
            // The connection holds a counted reference, so the item lives as long as its action
            // can trigger it.
            Ref<MenuItem> target = item;
            QObject::connect(action, &QAction::triggered, action, [this, target] { Activate(*target); });
        }
        action->setVisible(item->Visible());
        container.addAction(action);
        entry.action = action;
        m_entries.push_back(std::move(entry));
    }
}

bool MenuBarView::IsBar(QWidget const* widget) const
{
    return m_bar && widget && (widget == m_bar || m_bar->isAncestorOf(widget));
}

// When the focus goes to another window or to nothing, the remembered widget stays as it was.
void MenuBarView::FocusChanged(QWidget* old, QWidget* now)
{
    auto* frame = m_bar ? m_bar->window() : nullptr;
    auto const inFrame = [&](QWidget* widget) { return widget && widget->window() == frame && !IsBar(widget); };
    if (inFrame(now))
        m_lastFocus = now;
    else if (IsBar(now) && inFrame(old))
        m_lastFocus = old;
}

QWidget* MenuBarView::Focused() const
{
    auto* frame = m_bar ? m_bar->window() : nullptr;
    auto* focused = frame ? frame->focusWidget() : nullptr;
    // Navigated by keyboard (Alt, F10), the bar takes the focus and gives it
    // back when it is left.
    if (IsBar(focused))
        return m_lastFocus;
    return focused;
}

void MenuBarView::Activate(MenuItem& item)
{
    // MenuItem::Activate() asks EditCommands::Focused() for its target, so this scope must be open
    // while the item runs.
    EditCommands::ScopedFocus focus(Focused());
    Dispatch([&] { item.Activate(); });
}

// The order matters: an unreachable item is off whatever its settings, then submenus and items
// without automatic enabling are on, and only then is an edit command asked whether it can act.
bool MenuBarView::Enables(Entry const& entry) const
{
    auto const& item = *entry.item;
    if (!entry.reachable)
        return false;
    if (!item.AutoEnable() || item.Count() > 0)
        return true;
    if (auto command = EditCommands::ForItem(item.Name()))
        return EditCommands::CanPerform(*command, Focused());
    return true;
}

void MenuBarView::UpdateEnabled()
{
    for (auto const& entry : m_entries) {
        if (entry.action && !entry.action->isSeparator())
            entry.action->setEnabled(Enables(entry));
    }
}

// When two reachable items share a shortcut, the first in tree order wins.
MenuBarView::Entry const* MenuBarView::EntryFor(QKeyCombination key) const
{
    for (auto const& entry : m_entries) {
        if (entry.reachable && entry.shortcut == key && entry.action)
            return &entry;
    }
    return nullptr;
}

QAction* MenuBarView::ActionFor(QKeyCombination key) const
{
    auto const* entry = EntryFor(key);
    return entry ? entry->action.data() : nullptr;
}

bool MenuBarView::TriggerShortcut(QKeyCombination key)
{
    auto const* entry = EntryFor(key);
    if (!entry)
        return false;
    // Only this item is decided: the others wait for their menu to show.
    QPointer<QAction> action = entry->action;
    // Running the item may rebuild the menus and free the entry, so after this line only the
    // guarded action is used.
    action->setEnabled(Enables(*entry));
    if (action->isEnabled())
        action->trigger();
    // True for a disabled item too: the key still belongs to the menu.
    return true;
}

// Enabling is not looked at, so a disabled item still claims its key.
bool Internal::IsMenuShortcut(Window const& window, QKeyEvent const& event)
{
    return window.impl().menus->ActionFor(CombinationOf(event)) != nullptr;
}

void Internal::TriggerMenuShortcut(Window& window, QKeyEvent const& event)
{
    window.impl().menus->TriggerShortcut(CombinationOf(event));
}

}
