#include "MenuBarView.h"

#include "EditCommands.h"
#include "Internal.h"
#include "Runtime.h"
#include "Window.h"
#include "WindowImpl.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <optional>

namespace fw {

namespace {

std::vector<MenuBarView*>& views()
{
    static auto* all = new std::vector<MenuBarView*>;
    return *all;
}

// "Cmd" is the platform's command modifier, which Qt's portable text calls
// Ctrl (Command on macOS).
std::optional<QKeySequence> ShortcutOf(std::optional<String> const& text)
{
    if (!text || text->empty())
        return std::nullopt;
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
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
}

}

MenuBarView::MenuBarView(QMenuBar& bar)
    : m_bar(&bar)
{
    views().push_back(this);
    EditCommands::Track(&MenuBarView::UpdateAll);
}

MenuBarView::~MenuBarView()
{
    Clear();
    std::erase(views(), this);
}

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
        AddItems(*m_bar, *bar);
    auto const shown = m_bar->actions();
    bool const anyShown = std::any_of(shown.begin(), shown.end(), [](QAction* action) { return action->isVisible(); });
    m_bar->setVisible(visible && anyShown);
    UpdateEnabled();
}

void MenuBarView::AddItems(QWidget& container, MenuItem const& parent)
{
    for (int32_t i = 0; i < parent.Count(); ++i) {
        auto item = parent.Item(i);
        if (!item)
            continue;
        QAction* action = nullptr;
        if (item->IsSeparator()) {
            action = new QAction(&container);
            action->setSeparator(true);
            m_owned.emplace_back(action);
        } else if (item->Count() > 0) {
            auto* menu = new QMenu(QString::fromStdString(item->Text()), &container);
            m_owned.emplace_back(menu);
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { UpdateEnabled(); });
            AddItems(*menu, *item);
            action = menu->menuAction();
        } else {
            action = new QAction(QString::fromStdString(item->Text()), &container);
            m_owned.emplace_back(action);
            if (auto keys = ShortcutOf(item->KeyboardShortcut()))
                action->setShortcut(*keys);
            Ref<MenuItem> target = item;
            QObject::connect(action, &QAction::triggered, action, [this, target] { Activate(*target); });
        }
        action->setVisible(item->Visible());
        container.addAction(action);
        m_entries.push_back({ action, item });
    }
}

QWidget* MenuBarView::Focused() const
{
    auto* frame = m_bar ? m_bar->window() : nullptr;
    return frame ? frame->focusWidget() : nullptr;
}

void MenuBarView::Activate(MenuItem& item)
{
    EditCommands::ScopedFocus focus(Focused());
    Dispatch([&] { item.Activate(); });
}

bool MenuBarView::Enables(MenuItem const& item) const
{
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
            entry.action->setEnabled(Enables(*entry.item));
    }
}

void MenuBarView::UpdateAll()
{
    for (auto* view : views())
        view->UpdateEnabled();
}

QAction* MenuBarView::ActionFor(QKeyCombination key) const
{
    QKeySequence const pressed(key);
    for (auto const& entry : m_entries) {
        if (entry.action && entry.action->isVisible() && !entry.action->shortcut().isEmpty()
            && entry.action->shortcut() == pressed)
            return entry.action;
    }
    return nullptr;
}

bool MenuBarView::TriggerShortcut(QKeyCombination key)
{
    auto* action = ActionFor(key);
    if (!action)
        return false;
    UpdateEnabled();
    if (action->isEnabled())
        action->trigger();
    return true;
}

bool Internal::IsMenuShortcut(Window const& window, QKeyEvent const& event)
{
    return window.impl().menus->ActionFor(CombinationOf(event)) != nullptr;
}

void Internal::TriggerMenuShortcut(Window& window, QKeyEvent const& event)
{
    window.impl().menus->TriggerShortcut(CombinationOf(event));
}

}
