#pragma once

// Glue between the framework's own classes; never included outside framework/.

#include "Strings.h"

#include <optional>

class QKeyEvent;
class QWidget;

namespace fw {

class Window;

namespace Internal {

// The text a key gives its KeyDown event: a character key its text as typed
// (UTF-8); Return 13, keypad Enter 3, Tab 9, Backspace 8, forward Delete 127,
// Escape 27, Left 28, Right 29, Up 30, Down 31, Home 1, End 4, Page Up 11,
// Page Down 12; Ctrl with a letter its control character; any other key its
// text, a control character too (the X11 Linefeed key LF). Nothing for keys
// that carry no text (a modifier alone, function keys).
std::optional<String> KeyText(QKeyEvent const&);

// Whether the key is the shortcut of an item in the window's menu bar. Such a
// key goes to its menu item and never becomes a KeyDown.
bool IsMenuShortcut(Window const&, QKeyEvent const&);

// Carries out the item whose shortcut the key is, when automatic enabling
// allows it now. For a key press that reached a widget although it is a menu
// shortcut (the item was disabled when the toolkit looked).
void TriggerMenuShortcut(Window&, QKeyEvent const&);

// The framework window that holds the widget, or none.
Window* WindowOf(QWidget const*);

}

}
