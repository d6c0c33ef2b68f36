#include "TextArea.h"

#include "Internal.h"

#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <utility>
#include <vector>

namespace fw {

namespace {

// The plain-text layout ignores a block's line height, so the spacing is laid
// out here: every line takes its height times the spacing, the text at the
// top. It costs nothing per block until a block is shown, however long the text.
class SpacedLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    void SetSpacing(double spacing)
    {
        if (spacing == m_spacing)
            return;
        m_spacing = spacing;
        emit documentSizeChanged(documentSize());
        requestUpdate();
    }

    QRectF blockBoundingRect(QTextBlock const& block) const override
    {
        // The base lays a block out afresh whenever it changes; placing its
        // lines again is cheap and gives the same result each time.
        ensureBlockLayout(block);
        auto* layout = block.layout();
        qreal y = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            auto line = layout->lineAt(i);
            line.setPosition(QPointF(line.position().x(), y));
            qreal height = line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
            y += height * m_spacing;
        }
        auto rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (!rect.isNull() && m_spacing != 1.0)
            rect.setHeight(y + (block.next().isValid() ? 0 : document()->documentMargin()));
        return rect;
    }

private:
    double m_spacing { 1.0 };
};

}

// Sees each key before the editor acts on it.
class TextAreaWidget final : public QPlainTextEdit {
public:
    TextAreaWidget(TextArea& owner, QWidget* parent)
        : QPlainTextEdit(parent)
        , m_owner(&owner)
    {
        // One KeyDown per key: Qt may otherwise merge a burst of keys into one event.
        setAttribute(Qt::WA_KeyCompression, false);
        auto* spaced = new QTextDocument(this);
        m_layout = new SpacedLayout(spaced);
        spaced->setDocumentLayout(m_layout);
        m_layout->setPaintDevice(viewport());
        spaced->setDefaultFont(font());
        setDocument(spaced);
    }

    SpacedLayout& Layout() const { return *m_layout; }

    // The text with "\n" line endings. The raw text: the plain one would also
    // turn non-breaking spaces into blanks.
    QString PlainText() const
    {
        auto text = document()->toRawText();
        for (auto& c : text) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                c = u'\n';
        }
        return text;
    }

    // One change of the document, not a clear and an insert, and no undo
    // step: the program's text is not the user's edit.
    // A new text that only adds to the old, as a status line does, is
    // inserted at the end, as one undo step: laying out the whole text again
    // would grow with it, and the user's typing before it stays undoable. Any
    // other text replaces the whole and leaves nothing to undo; so does the
    // text the area starts with, which an empty area would take as an addition.
    void Replace(QString const& text, bool starting = false)
    {
        auto* spaced = document();
        auto const current = PlainText();
        bool const extends = !starting && text.startsWith(current);
        if (!extends)
            spaced->setUndoRedoEnabled(false);
        QTextCursor cursor(spaced);
        cursor.beginEditBlock();
        if (extends) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(text.sliced(current.size()));
        } else {
            cursor.select(QTextCursor::Document);
            cursor.insertText(text);
        }
        cursor.endEditBlock();
        spaced->setUndoRedoEnabled(true);
        moveCursor(QTextCursor::End);
        ensureCursorVisible();
    }

protected:
    bool event(QEvent* event) override
    {
        auto const type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return QPlainTextEdit::event(event);
        auto& key = static_cast<QKeyEvent&>(*event);
        if (auto* window = Internal::WindowOf(this); window && Internal::IsMenuShortcut(*window, key)) {
            if (type == QEvent::ShortcutOverride) {
                // Unaccepted, the key goes to the menu bar's shortcut.
                event->ignore();
                return true;
            }
            // Its item was disabled when the toolkit looked.
            Internal::TriggerMenuShortcut(*window, key);
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress && KeyDown(key)) {
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress && BreaksLine(key)) {
            // The editor types no control character: an end of line that
            // comes without Return breaks the line as Return does.
            QKeyEvent asReturn(QEvent::KeyPress, Qt::Key_Return, key.modifiers(), QStringLiteral("\r"), key.isAutoRepeat(), key.count());
            bool const handled = QPlainTextEdit::event(&asReturn);
            event->setAccepted(asReturn.isAccepted());
            return handled;
        }
        return QPlainTextEdit::event(event);
    }

    // A character composed through an input method (a dead key, a compose
    // sequence) is a typed key too: its committed text raises KeyDown.
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        auto owner = m_owner.lock();
        auto const committed = event->commitString();
        if (owner && !committed.isEmpty() && owner->DispatchEvent("KeyDown", committed.toStdString())) {
            QInputMethodEvent withheld(event->preeditString(), event->attributes());
            QPlainTextEdit::inputMethodEvent(&withheld);
            return;
        }
        QPlainTextEdit::inputMethodEvent(event);
    }

private:
    // A key other than Return whose text is a line ending, as the X11
    // Linefeed key's LF. Ctrl+J and Ctrl+M stay control keys.
    static bool BreaksLine(QKeyEvent const& key)
    {
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        auto const text = key.text();
        return text == QLatin1String("\n") || text == QLatin1String("\r");
    }

    bool KeyDown(QKeyEvent const& key) const
    {
        auto owner = m_owner.lock();
        if (!owner)
            return false;
        if (auto text = Internal::KeyText(key); text && owner->DispatchEvent("KeyDown", *text))
            return true;
        bool const newLine = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || BreaksLine(key);
        return newLine && !owner->m_multiline;
    }

    WeakPtr<TextArea> m_owner;
    SpacedLayout* m_layout { nullptr };
};

FW_DEFINE_CLASS(TextArea, "TextArea", RectControl, Factory<TextArea>(),
    self.AddProperty("Border", ValueType::Boolean, &TextArea::SetBorder)
        .AddProperty("Multiline", ValueType::Boolean, &TextArea::SetMultiline)
        .AddProperty("ScrollbarHorizontal", ValueType::Boolean, &TextArea::SetScrollbarHorizontal)
        .AddProperty("ScrollbarVertical", ValueType::Boolean, &TextArea::SetScrollbarVertical)
        .AddProperty("Styled", ValueType::Boolean)
        .AddProperty("Format", ValueType::String)
        .AddProperty("HideSelection", ValueType::Boolean)
        .AddProperty("LineHeight", ValueType::Double)
        .AddProperty("LineSpacing", ValueType::Double, &TextArea::SetLineSpacing)
        .AddProperty("Text", ValueType::String, &TextArea::SetStartingText)
        .AddProperty("Mask", ValueType::String)
        .AddProperty("ReadOnly", ValueType::Boolean, &TextArea::SetReadOnly)
        .AddProperty("LimitText", ValueType::Int32)
        .AddProperty("AcceptTabs", ValueType::Boolean, &TextArea::SetAcceptTabs)
        .AddProperty("Alignment", ValueType::Int32, &TextArea::SetAlignment)
        .AddProperty("AutomaticallyCheckSpelling", ValueType::Boolean));

std::vector<Control::EventInfo> TextArea::Events() const
{
    auto events = RectControl::Events();
    events.push_back({ "KeyDown", "( " + Record().Name() + ", String ) as Boolean" });
    return events;
}

String TextArea::Text() const
{
    auto* edit = Edit();
    if (!edit)
        return m_text;
    return edit->PlainText().toStdString();
}

void TextArea::SetText(String const& text)
{
    Assign(text, false);
}

void TextArea::SetStartingText(String const& text)
{
    Assign(text, true);
}

void TextArea::Assign(String const& text, bool starting)
{
    auto normalised = QString::fromStdString(text);
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    if (auto* edit = Edit())
        edit->Replace(normalised, starting);
    else
        m_text = normalised.toStdString();
}

void TextArea::SetLineSpacing(double spacing)
{
    m_lineSpacing = spacing > 0 ? spacing : 1.0;
    if (auto* edit = Edit())
        edit->Layout().SetSpacing(m_lineSpacing);
}

void TextArea::SetMultiline(bool multiline)
{
    m_multiline = multiline;
}

void TextArea::SetScrollbarVertical(bool shown)
{
    m_scrollbarVertical = shown;
    OwnChanged();
}

void TextArea::SetScrollbarHorizontal(bool shown)
{
    m_scrollbarHorizontal = shown;
    OwnChanged();
}

void TextArea::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    OwnChanged();
}

void TextArea::SetBorder(bool border)
{
    m_border = border;
    OwnChanged();
}

void TextArea::SetAcceptTabs(bool accept)
{
    m_acceptTabs = accept;
    OwnChanged();
}

void TextArea::SetAlignment(int32_t alignment)
{
    m_alignment = alignment;
    OwnChanged();
}

TextAreaWidget* TextArea::Edit() const
{
    return static_cast<TextAreaWidget*>(Widget());
}

void TextArea::Apply(TextAreaWidget& edit) const
{
    edit.setFrameShape(m_border ? QFrame::StyledPanel : QFrame::NoFrame);
    // A horizontal scroll bar means long lines run on rather than wrap.
    edit.setLineWrapMode(m_scrollbarHorizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit.setHorizontalScrollBarPolicy(m_scrollbarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit.setVerticalScrollBarPolicy(m_scrollbarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit.setReadOnly(m_readOnly);
    edit.setTabChangesFocus(!m_acceptTabs);
    // 0 default, 1 left, 2 centre, 3 right.
    Qt::Alignment alignment = Qt::AlignLeft;
    if (m_alignment == 2)
        alignment = Qt::AlignHCenter;
    else if (m_alignment == 3)
        alignment = Qt::AlignRight;
    auto* document = edit.document();
    auto option = document->defaultTextOption();
    if (option.alignment() != alignment) {
        option.setAlignment(alignment);
        document->setDefaultTextOption(option);
    }
    edit.Layout().SetSpacing(m_lineSpacing);
}

QWidget* TextArea::MakeWidget(QWidget* contentArea)
{
    auto* edit = new TextAreaWidget(*this, contentArea);
    Apply(*edit);
    if (!m_text.empty())
        edit->Replace(QString::fromStdString(m_text), true);
    return edit;
}

void TextArea::ApplyOwn()
{
    if (auto* edit = Edit())
        Apply(*edit);
}

namespace {

// Whether the family is installed, looked up once for each family among the
// installed ones: hasFamily would first resolve the name as a fontconfig
// alias, a match about as costly as loading a font.
bool Installed(String const& family)
{
    static std::vector<std::pair<String, bool>> known;
    for (auto const& [name, installed] : known) {
        if (name == family)
            return installed;
    }
    auto const wanted = QString::fromStdString(family);
    bool installed = false;
    for (auto const& listed : QFontDatabase::families()) {
        // A family found at more than one foundry is listed once for each, as "Family [Foundry]".
        auto const bracket = listed.indexOf(QLatin1String(" ["));
        if (QStringView(listed).left(bracket < 0 ? listed.size() : bracket).compare(wanted, Qt::CaseInsensitive) == 0) {
            installed = true;
            break;
        }
    }
    known.emplace_back(family, installed);
    return installed;
}

}

void TextArea::AdjustFont(QFont& font) const
{
    if (m_textFont.empty() || m_textFont == "System" || Installed(m_textFont))
        return;
    // A missing display font: a fixed-width one of the size given keeps the
    // columns as intended.
    font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
}

}
