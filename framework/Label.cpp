/*
 * Keeps a label's text, alignment and wrapping in its own fields and copies them onto a QLabel.
 * Setters store the value before they call OwnChanged(), and both MakeWidget() and ApplyOwn() go
 * through Apply(), so new and existing widgets are set up alike.
 */
#include "Label.h"

#include <QLabel>

namespace fw {

FW_DEFINE_CLASS(Label, "Label", RectControl, Factory<Label>(),
    self.AddProperty("Text", ValueType::String, [](Object& object, Value const& value) {
            static_cast<Label&>(object).SetText(std::get<String>(value));
        })
        .AddProperty("TextAlign", ValueType::Int32, &Label::SetTextAlign)
        .AddProperty("Multiline", ValueType::Boolean, &Label::SetMultiline)
        .AddProperty("Selectable", ValueType::Boolean)
        .AddProperty("Transparent", ValueType::Boolean));

String Label::Text() const
{
    return m_text;
}

void Label::SetText(String const& text)
{
    m_text = text;
    OwnChanged();
}

void Label::SetTextAlign(int32_t align)
{
    m_textAlign = align;
    OwnChanged();
}

void Label::SetMultiline(bool multiline)
{
    m_multiline = multiline;
    OwnChanged();
}

QWidget* Label::MakeWidget(QWidget* contentArea)
{
    auto* label = new QLabel(contentArea);
    label->setFocusPolicy(Qt::NoFocus);
    // Markup in the text is shown as typed: "<b>" stays three characters.
    label->setTextFormat(Qt::PlainText);
    Apply(label);
    return label;
}

void Label::ApplyOwn()
{
    // Without a widget there is nothing to do, since MakeWidget() applies the fields later.
    if (auto* label = static_cast<QLabel*>(Widget()))
        Apply(label);
}

void Label::Apply(QLabel* label) const
{
    label->setText(QString::fromStdString(m_text));
    // 0, 1 and unknown values stay left.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_textAlign == 2)
        horizontal = Qt::AlignRight;
    else if (m_textAlign == 3)
        horizontal = Qt::AlignHCenter;
    label->setAlignment(horizontal | Qt::AlignVCenter);
    label->setWordWrap(m_multiline);
}

}
