#pragma once

// The standard editing commands on a text widget; framework-internal.

#include "Strings.h"

#include <optional>

class QWidget;

namespace fw::EditCommands {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

// The command of the menu item with that name, if it names one.
std::optional<Command> ForItem(String const& name);

// The widget the commands act on: a focused line edit or plain or rich text
// edit, or none.
QWidget* TextTarget(QWidget* focused);

// The focused widget: the one a menu acts for while it runs, else the
// application's.
QWidget* Focused();

// While one lives, Focused() is the given widget: a window's menu acts on its
// own focus, active or not.
class ScopedFocus {
public:
    explicit ScopedFocus(QWidget*);
    ~ScopedFocus();
    ScopedFocus(ScopedFocus const&) = delete;
    ScopedFocus& operator=(ScopedFocus const&) = delete;

private:
    QWidget* m_previous;
};

bool CanPerform(Command, QWidget* focused);
void Perform(Command, QWidget* focused);

}
