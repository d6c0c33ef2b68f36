/*
 * Decides whether an edit command can run on a text widget, and runs it. ForItem turns an item's
 * name into a command and Focused picks the widget. CanPerform and Perform then pick the helper
 * for a line edit or for a document edit. Perform asks CanPerform first, and the helpers that act
 * rely on that. The focus override and the kept clipboard answer are shared by all callers.
 */
#include "EditCommands.h"

#include "Testing.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <utility>

namespace fw::EditCommands {

namespace {

// Null means Qt's own focus widget is used. The pointer is not owned, so the widget must outlive
// the override.
QWidget* g_focusOverride = nullptr;

// Asking the clipboard is a round trip to the display server on X11, so the
// answer is kept until the clipboard says it changed. Qt reports every change
// of the clipboard's owner there, ours and other programs', and an owner that
// sets new data takes the selection again, so the kept answer stays true.
struct ClipboardText {
    // Becomes null when the clipboard object is destroyed, so a later one is seen as new and gets
    // its own connection.
    QPointer<QClipboard> watched;
    bool known { false };
    bool hasText { false };
    int64_t queries { 0 };
};

ClipboardText& clipboardText()
{
    // Never freed, so a clipboard signal late in shutdown still finds it.
    static auto* c = new ClipboardText;
    return *c;
}

bool ClipboardHasText()
{
    auto& c = clipboardText();
    auto* clipboard = QApplication::clipboard();
    // Connects once for each clipboard object; without this test every call would add another
    // connection.
    if (c.watched != clipboard) {
        c.watched = clipboard;
        c.known = false;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { clipboardText().known = false; });
    }
    if (!c.known) {
        ++c.queries;
        auto const* data = clipboard->mimeData();
        // Empty text counts as no text, so Paste is not offered for it.
        c.hasText = data && data->hasText() && !data->text().isEmpty();
        c.known = true;
    }
    return c.hasText;
}

// A template because QPlainTextEdit and QTextEdit offer the same calls but share no base class
// that declares them. Read-only text still allows Copy and SelectAll.
template<typename Edit>
bool CanPerformOnDocument(Command command, Edit& edit)
{
    bool const writable = !edit.isReadOnly();
    bool const selection = edit.textCursor().hasSelection();
    switch (command) {
    case Command::Undo:
        return writable && edit.document()->isUndoAvailable();
    case Command::Cut:
    case Command::Clear:
        return writable && selection;
    case Command::Copy:
        return selection;
    case Command::Paste:
        return writable && ClipboardHasText();
    case Command::SelectAll:
        return !edit.document()->isEmpty();
    }
    return false;
}

template<typename Edit>
void PerformOnDocument(Command command, Edit& edit)
{
    switch (command) {
    case Command::Undo:
        edit.undo();
        break;
    case Command::Cut:
        edit.cut();
        break;
    case Command::Copy:
        edit.copy();
        break;
    case Command::Paste:
        edit.paste();
        break;
    case Command::Clear: {
        // textCursor() gives a copy, so the cursor is set back after the removal. Unlike cut, this
        // leaves the clipboard alone.
        auto cursor = edit.textCursor();
        cursor.removeSelectedText();
        edit.setTextCursor(cursor);
        break;
    }
    case Command::SelectAll:
        edit.selectAll();
        break;
    }
}

bool CanPerformOnLine(Command command, QLineEdit const& line)
{
    bool const writable = !line.isReadOnly();
    // A password field never gives its text away.
    bool const selection = line.hasSelectedText();
    bool const readable = line.echoMode() == QLineEdit::Normal;
    switch (command) {
    case Command::Undo:
        return writable && line.isUndoAvailable();
    case Command::Cut:
        return writable && readable && selection;
    case Command::Copy:
        return readable && selection;
    // Does not ask for readable text, as nothing reaches the clipboard: a selection in a password
    // field can be cleared but not cut.
    case Command::Clear:
        return writable && selection;
    case Command::Paste:
        return writable && ClipboardHasText();
    case Command::SelectAll:
        return !line.text().isEmpty();
    }
    return false;
}

void PerformOnLine(Command command, QLineEdit& line)
{
    switch (command) {
    case Command::Undo:
        line.undo();
        break;
    case Command::Cut:
        line.cut();
        break;
    case Command::Copy:
        line.copy();
        break;
    case Command::Paste:
        line.paste();
        break;
    case Command::Clear:
        // del() removes the selection, but with none it would delete the character after the
        // cursor. CanPerformOnLine's demand for a selection rules that out.
        line.del();
        break;
    case Command::SelectAll:
        line.selectAll();
        break;
    }
}

}

std::optional<Command> ForItem(String const& name)
{
    struct Row {
        char const* name;
        Command command;
    };
    static constexpr Row rows[] = {
        { "EditUndo", Command::Undo },
        { "EditCut", Command::Cut },
        { "EditCopy", Command::Copy },
        { "EditPaste", Command::Paste },
        { "EditClear", Command::Clear },
        { "EditSelectAll", Command::SelectAll },
    };
    for (auto const& row : rows) {
        if (name == row.name)
            return row.command;
    }
    return std::nullopt;
}

QWidget* TextTarget(QWidget* focused)
{
    // qobject_cast gives null for null, so having no focus widget also ends in nullptr.
    if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return focused;
    return nullptr;
}

QWidget* Focused()
{
    return g_focusOverride ? g_focusOverride : QApplication::focusWidget();
}

// Keeps the override it replaces, so scopes can nest: with A set and then B, leaving the inner
// scope brings back A. They must end in reverse order.
ScopedFocus::ScopedFocus(QWidget* focused)
    : m_previous(std::exchange(g_focusOverride, focused))
{
}

ScopedFocus::~ScopedFocus()
{
    g_focusOverride = m_previous;
}

bool CanPerform(Command command, QWidget* focused)
{
    auto* target = TextTarget(focused);
    if (!target || !target->isEnabled())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(target))
        return CanPerformOnLine(command, *line);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        return CanPerformOnDocument(command, *plain);
    // TextTarget lets through three types and two are handled above, so this cast cannot give
    // null.
    return CanPerformOnDocument(command, *qobject_cast<QTextEdit*>(target));
}

void Perform(Command command, QWidget* focused)
{
    // Checked again here, so a command that cannot run now does nothing, even if it was possible
    // when the caller last asked.
    if (!CanPerform(command, focused))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        PerformOnLine(command, *line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
        PerformOnDocument(command, *plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(focused))
        PerformOnDocument(command, *rich);
}

}

namespace fw {

int64_t Testing::ClipboardQueries()
{
    // The count is never reset, so compare a reading before with one after.
    return EditCommands::clipboardText().queries;
}

}
