#include "Internal.h"

#include <QKeyEvent>

namespace fw {

namespace {

// Qt calls the Command key Ctrl on macOS; the control characters come from the
// key that is Ctrl on every keyboard.
#ifdef Q_OS_MACOS
constexpr Qt::KeyboardModifier kControl = Qt::MetaModifier;
#else
constexpr Qt::KeyboardModifier kControl = Qt::ControlModifier;
#endif

std::optional<char> EditingKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Return:
        return 13;
    case Qt::Key_Enter:
        return 3;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 127;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Left:
        return 28;
    case Qt::Key_Right:
        return 29;
    case Qt::Key_Up:
        return 30;
    case Qt::Key_Down:
        return 31;
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return 4;
    case Qt::Key_PageUp:
        return 11;
    case Qt::Key_PageDown:
        return 12;
    default:
        return std::nullopt;
    }
}

}

std::optional<String> Internal::KeyText(QKeyEvent const& event)
{
    // Platforms disagree on these keys' texts (and QTest makes up its own), so
    // the key code decides.
    if (auto code = EditingKeyCode(event.key()))
        return String(1, *code);
    auto const modifiers = event.modifiers();
    // AltGr may arrive as Ctrl+Alt; then the key types its character.
    if ((modifiers & kControl) && !(modifiers & Qt::AltModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return String(1, char(event.key() - Qt::Key_A + 1));
    // Any other text is the key's, a control character too: the X11 Linefeed
    // key brings LF, an end of line like Return.
    if (!event.text().isEmpty())
        return event.text().toStdString();
    return std::nullopt;
}

}
