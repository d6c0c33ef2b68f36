/*
 * Keeps a check box's caption and state in the object and mirrors them into a QCheckBox once there
 * is one. Setters that run before that only store their values, which MakeWidget then reads.
 * Afterwards Qt's change signal brings each new state back into m_state and raises Action.
 */
#include "CheckBox.h"

#include "Exceptions.h"

#include <QCheckBox>

namespace fw {

FW_DEFINE_CLASS(CheckBox, "CheckBox", RectControl, Factory<CheckBox>(),
    self.AddProperty("Caption", ValueType::String, &CheckBox::SetCaption)
        .AddProperty("State", ValueType::Int32, &CheckBox::SetState)
        .AddProperty("Value", ValueType::Boolean, &CheckBox::SetValue));

namespace {

Qt::CheckState CheckStateOf(int32_t state)
{
    switch (state) {
    case 0:
        return Qt::Unchecked;
    case 1:
        return Qt::Checked;
    case 2:
        return Qt::PartiallyChecked;
    default:
        throw InvalidArgumentException("a check box state is 0, 1 or 2, not " + std::to_string(state));
    }
}

}

std::vector<Control::EventInfo> CheckBox::Events() const
{
    auto events = RectControl::Events();
    // RuntimeAddEventHandler compares this text with the delegate's, spaces included.
    events.push_back({ "Action", "( " + Record().Name() + " )" });
    return events;
}

String CheckBox::Caption() const
{
    return m_caption;
}

void CheckBox::SetCaption(String const& caption)
{
    m_caption = caption;
    if (auto* box = static_cast<QCheckBox*>(Widget()))
        box->setText(QString::fromStdString(caption));
}

bool CheckBox::Value() const
{
    // Indeterminate counts as false, with or without a widget.
    auto* box = static_cast<QCheckBox*>(Widget());
    return box ? box->checkState() == Qt::Checked : m_state == 1;
}

void CheckBox::SetValue(bool value)
{
    SetState(value ? 1 : 0);
}

void CheckBox::SetState(int32_t state)
{
    // Converted before anything is stored, so a bad state throws and changes nothing.
    auto const checkState = CheckStateOf(state);
    m_state = state;
    auto* box = static_cast<QCheckBox*>(Widget());
    if (!box)
        return;
    // Only the program makes a box indeterminate; a click never does.
    if (checkState == Qt::PartiallyChecked)
        box->setTristate(true);
    // A real change emits Qt's signal at once, so the program's own change raises Action too.
    box->setCheckState(checkState);
}

QWidget* CheckBox::MakeWidget(QWidget* contentArea)
{
    auto* box = new QCheckBox(QString::fromStdString(m_caption), contentArea);
    box->setFocusPolicy(Qt::TabFocus);
    box->setTristate(m_state == 2);
    // Set before the signal is connected, so making the widget raises no Action.
    box->setCheckState(CheckStateOf(m_state));
    WeakPtr<CheckBox> weak(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    auto const changed = &QCheckBox::checkStateChanged;
#else
    auto const changed = &QCheckBox::stateChanged;
#endif
    QObject::connect(box, changed, box, [weak, box](int state) {
        if (state != Qt::PartiallyChecked)
            box->setTristate(false);
        if (auto control = weak.lock()) {
            // Qt numbers partially checked 1 and checked 2, the reverse of the states kept here.
            control->m_state = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
            control->DispatchEvent("Action");
        }
    });
    return box;
}

}
