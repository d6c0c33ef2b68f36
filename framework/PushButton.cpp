#include "PushButton.h"

#include <QPushButton>

namespace fw {

FW_DEFINE_CLASS(PushButton, "PushButton", RectControl, Factory<PushButton>(),
    self.AddProperty("Caption", ValueType::String, &PushButton::SetCaption)
        .AddProperty("Default", ValueType::Boolean, &PushButton::SetDefault)
        .AddProperty("Cancel", ValueType::Boolean, &PushButton::SetCancel)
        .AddProperty("ButtonStyle", ValueType::Int32));

std::vector<Control::EventInfo> PushButton::Events() const
{
    auto events = RectControl::Events();
    events.push_back({ "Action", "( " + Record().Name() + " )" });
    return events;
}

String PushButton::Caption() const
{
    return m_caption;
}

void PushButton::SetCaption(String const& caption)
{
    m_caption = caption;
    OwnChanged();
}

void PushButton::SetDefault(bool isDefault)
{
    m_default = isDefault;
    OwnChanged();
}

void PushButton::SetCancel(bool)
{
    // A cancel button would take Escape from the text areas, whose KeyDown
    // must see it; no form here has one.
}

void PushButton::Push()
{
    if (auto* button = static_cast<QPushButton*>(Widget()))
        button->click();
    else
        DispatchEvent("Action");
}

void PushButton::ApplyOwn()
{
    auto* button = static_cast<QPushButton*>(Widget());
    if (!button)
        return;
    button->setText(QString::fromStdString(m_caption));
    // Qt would otherwise make any button the focus passes the default.
    button->setAutoDefault(false);
    button->setDefault(m_default);
}

QWidget* PushButton::MakeWidget(QWidget* contentArea)
{
    auto* button = new QPushButton(contentArea);
    // A click must leave the focus in the typing area.
    button->setFocusPolicy(Qt::TabFocus);
    WeakPtr<PushButton> weak(this);
    QObject::connect(button, &QPushButton::clicked, button, [weak] {
        if (auto control = weak.lock())
            control->DispatchEvent("Action");
    });
    return button;
}

}
