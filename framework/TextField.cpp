/*
 * Keeps a one-line input's settings in members, so they can be set before its QLineEdit exists.
 * The setters store the value first; SetText then writes to the widget if there is one, the others
 * call OwnChanged. MakeWidget builds the widget from the stored values, and Apply writes all of
 * them but the text on each call. Once the widget exists it holds the current text, and its
 * textChanged signal becomes the TextChange event.
 */
#include "TextField.h"

#include <QLineEdit>

namespace fw {

// A property listed with no setter is still decoded by its type, then goes to Object::Keep and
// never reaches the widget.
FW_DEFINE_CLASS(TextField, "TextField", RectControl, Factory<TextField>(),
    self.AddProperty("Border", ValueType::Boolean, &TextField::SetBorder)
        .AddProperty("Password", ValueType::Boolean, &TextField::SetPassword)
        .AddProperty("Format", ValueType::String)
        .AddProperty("CueText", ValueType::String, &TextField::SetCueText)
        .AddProperty("Text", ValueType::String, &TextField::SetText)
        .AddProperty("Mask", ValueType::String)
        .AddProperty("ReadOnly", ValueType::Boolean, &TextField::SetReadOnly)
        .AddProperty("LimitText", ValueType::Int32, &TextField::SetLimitText)
        .AddProperty("AcceptTabs", ValueType::Boolean)
        .AddProperty("Alignment", ValueType::Int32, &TextField::SetAlignment)
        .AddProperty("AutomaticallyCheckSpelling", ValueType::Boolean));

std::vector<Control::EventInfo> TextField::Events() const
{
    auto events = RectControl::Events();
    events.push_back({ "TextChange", "( " + Record().Name() + " )" });
    return events;
}

// Typing changes only the widget, not m_text, so the widget answers as soon as there is one.
String TextField::Text() const
{
    auto* edit = Edit();
    return edit ? edit->text().toStdString() : m_text;
}

void TextField::SetText(String const& text)
{
    m_text = text;
    if (auto* edit = Edit())
        edit->setText(QString::fromStdString(text));
}

void TextField::SetBorder(bool border)
{
    m_border = border;
    OwnChanged();
}

void TextField::SetPassword(bool password)
{
    m_password = password;
    OwnChanged();
}

void TextField::SetCueText(String const& text)
{
    m_cueText = text;
    OwnChanged();
}

void TextField::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    OwnChanged();
}

void TextField::SetLimitText(int32_t limit)
{
    m_limitText = limit;
    OwnChanged();
}

void TextField::SetAlignment(int32_t alignment)
{
    m_alignment = alignment;
    OwnChanged();
}

void TextField::ApplyOwn()
{
    if (auto* edit = Edit())
        Apply(*edit);
}

QLineEdit* TextField::Edit() const
{
    return static_cast<QLineEdit*>(Widget());
}

void TextField::Apply(QLineEdit& edit) const
{
    edit.setFrame(m_border);
    edit.setEchoMode(m_password ? QLineEdit::Password : QLineEdit::Normal);
    edit.setPlaceholderText(QString::fromStdString(m_cueText));
    edit.setReadOnly(m_readOnly);
    // Qt's own default stands for no limit.
    edit.setMaxLength(m_limitText > 0 ? m_limitText : 32767);
    // 0 default, 1 left, 2 centre, 3 right.
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Values outside the list, such as 7, stay left as 0 and 1 do.
    if (m_alignment == 2)
        horizontal = Qt::AlignHCenter;
    else if (m_alignment == 3)
        horizontal = Qt::AlignRight;
    edit.setAlignment(horizontal | Qt::AlignVCenter);
}

QWidget* TextField::MakeWidget(QWidget* contentArea)
{
    auto* edit = new QLineEdit(QString::fromStdString(m_text), contentArea);
    Apply(*edit);
    // Weak, so the handler doesn't keep the field alive. Connecting after the constructor and
    // Apply means that neither the starting text nor a cut to the length limit raises TextChange.
    WeakPtr<TextField> weak(this);
    // Also on the program's changes: setText changes the text as typing does.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [weak] {
        if (auto field = weak.lock())
            field->DispatchEvent("TextChange");
    });
    return edit;
}

}
