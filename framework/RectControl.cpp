/*
 * Keeps a control's settings in its fields and carries them over to a toolkit widget, which may be
 * absent. Font, colours, place, enabled and visible state set before there is a widget are stored
 * and given to it by Constructor. Font, colour, place and class-specific changes pass through
 * Changed, which applies them at once or leaves them as bits in m_pending until the outermost
 * settings record ends. The place is worked out from the design rectangle, not from where the
 * widget is now, so repeated resizing adds up no error.
 */
#include "RectControl.h"

#include "Exceptions.h"
#include "Window.h"
#include "WindowImpl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace fw {

namespace {

// Qt's alpha counts opacity, so the value is turned round: 64 becomes 191.
QColor ToQColor(Color color)
{
    // Alpha counts transparency: 0 is opaque.
    return QColor(color.red, color.green, color.blue, 255 - color.alpha);
}

}

// There is no factory because MakeWidget is pure virtual, so the class itself cannot be made. A
// property listed without a setter is still valid in a record: _SetProperties hands it to Keep.
FW_DEFINE_CLASS(RectControl, "RectControl", Control, nullptr,
    self.AddOperation("Constructor")
        .AddProperty("Name", ValueType::String, &RectControl::SetName)
        .AddProperty("Index", ValueType::Int32, &RectControl::SetIndex)
        .AddProperty("Left", ValueType::Int32, &RectControl::SetLeft)
        .AddProperty("Top", ValueType::Int32, &RectControl::SetTop)
        .AddProperty("Width", ValueType::Int32, &RectControl::SetWidth)
        .AddProperty("Height", ValueType::Int32, &RectControl::SetHeight)
        .AddProperty("LockLeft", ValueType::Boolean, &RectControl::SetLockLeft)
        .AddProperty("LockTop", ValueType::Boolean, &RectControl::SetLockTop)
        .AddProperty("LockRight", ValueType::Boolean, &RectControl::SetLockRight)
        .AddProperty("LockBottom", ValueType::Boolean, &RectControl::SetLockBottom)
        .AddProperty("TabPanelIndex", ValueType::Int32)
        .AddProperty("TabIndex", ValueType::Int32, &RectControl::SetTabIndex)
        .AddProperty("TabStop", ValueType::Boolean, &RectControl::SetTabStop)
        .AddProperty("Enabled", ValueType::Boolean, &RectControl::SetEnabled)
        .AddProperty("Visible", ValueType::Boolean, &RectControl::SetVisible)
        .AddProperty("HelpTag", ValueType::String)
        .AddProperty("AutoDeactivate", ValueType::Boolean)
        .AddProperty("TextFont", ValueType::String, &RectControl::SetTextFont)
        .AddProperty("TextSize", ValueType::Single, &RectControl::SetTextSize)
        .AddProperty("TextUnit", ValueType::Byte)
        .AddProperty("Bold", ValueType::Boolean, &RectControl::SetBold)
        .AddProperty("Italic", ValueType::Boolean, &RectControl::SetItalic)
        .AddProperty("Underline", ValueType::Boolean, &RectControl::SetUnderline)
        .AddProperty("DataSource", ValueType::String)
        .AddProperty("DataField", ValueType::String)
        .AddProperty("InitialParent", ValueType::String)
        .AddProperty("UseFocusRing", ValueType::Boolean)
        .AddProperty("TextColor", ValueType::Color, [](Object& object, Value const& value) {
            // std::get throws if the value holds another type. DecodeSettings reads the value by
            // the type declared above, so that type and this one must agree.
            static_cast<RectControl&>(object).SetTextColor(std::get<Color>(value));
        })
        .AddProperty("BackColor", ValueType::Color, [](Object& object, Value const& value) {
            static_cast<RectControl&>(object).SetBackColor(std::get<Color>(value));
        }));

// The pointer is cleared before the delete, so code that runs while the widget goes finds none. If
// the toolkit destroyed the widget first, the pointer is null already and the delete does nothing.
RectControl::~RectControl()
{
    // Nothing of the toolkit's is on the stack here: a window lets its
    // controls go from the event loop.
    delete std::exchange(m_widget, nullptr);
}

// Needs a window with a content area, and raises otherwise. m_widget must be set before the Apply
// calls and Place, which return at once while it is null.
void RectControl::Constructor()
{
    auto* window = NotNil(OwningWindow(), "the control's window");
    auto* widget = MakeWidget(NotNil(window->ContentArea(), "the window's content area"));
    NotNil(widget, "the control's widget");
    m_widget = widget;
    // Buttons, check boxes and popups take the focus from Tab only: a click on
    // one leaves the focus where it was.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget))
        widget->setFocusPolicy(Qt::TabFocus);
    else if (qobject_cast<QLabel*>(widget))
        widget->setFocusPolicy(Qt::NoFocus);
    // Read after the policy for this kind of widget is settled and before a missing tab stop takes
    // it away, so that SetTabStop(true) can give it back.
    m_focusPolicy = widget->focusPolicy();
    // The widget is a child of the content area and can be destroyed with it. Clearing the pointer
    // then keeps the destructor from deleting it a second time.
    WeakPtr<RectControl> weak(this);
    QObject::connect(widget, &QObject::destroyed, [weak] {
        if (auto* control = weak.unsafe_get())
            control->m_widget = nullptr;
    });
    if (!m_tabStop)
        widget->setFocusPolicy(Qt::NoFocus);
    widget->setEnabled(m_enabled);
    // A child added to a parent already on screen stays hidden until shown, so this call is needed
    // even when m_visible has its default.
    widget->setVisible(m_visible);
    ApplyFont();
    ApplyColors();
    Place();
}

// Derived classes start from this list and append their own events, as PushButton does with
// Action.
std::vector<Control::EventInfo> RectControl::Events() const
{
    return { { "Open", "( " + Record().Name() + " )" } };
}

void RectControl::SetName(std::string name)
{
    m_name = std::move(name);
    if (m_widget)
        m_widget->setObjectName(QString::fromStdString(m_name));
}

// Sets the coordinate at the design size. With only the right edge locked the widget may stand
// elsewhere, and Left() still gives this value.
void RectControl::SetLeft(int32_t left)
{
    m_left = left;
    Changed(PendingPlace);
}

void RectControl::SetTop(int32_t top)
{
    m_top = top;
    Changed(PendingPlace);
}

void RectControl::SetWidth(int32_t width)
{
    m_width = width;
    Changed(PendingPlace);
}

void RectControl::SetHeight(int32_t height)
{
    m_height = height;
    Changed(PendingPlace);
}

// At the design size a lock leaves the widget where it is; at another size it can move or stretch
// it, so the place is worked out again.
void RectControl::SetLockLeft(bool lock)
{
    m_lockLeft = lock;
    Changed(PendingPlace);
}

void RectControl::SetLockTop(bool lock)
{
    m_lockTop = lock;
    Changed(PendingPlace);
}

void RectControl::SetLockRight(bool lock)
{
    m_lockRight = lock;
    Changed(PendingPlace);
}

void RectControl::SetLockBottom(bool lock)
{
    m_lockBottom = lock;
    Changed(PendingPlace);
}

// Without a tab stop the widget takes no focus at all, not even from a click.
void RectControl::SetTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    if (m_widget)
        m_widget->setFocusPolicy(tabStop ? Qt::FocusPolicy(m_focusPolicy) : Qt::NoFocus);
}

void RectControl::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void RectControl::SetVisible(bool visible)
{
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible);
}

void RectControl::SetTextFont(std::string font)
{
    m_textFont = std::move(font);
    Changed(PendingFont);
}

void RectControl::SetTextSize(float size)
{
    m_textSize = size;
    Changed(PendingFont);
}

void RectControl::SetBold(bool bold)
{
    m_bold = bold;
    Changed(PendingFont);
}

void RectControl::SetItalic(bool italic)
{
    m_italic = italic;
    Changed(PendingFont);
}

void RectControl::SetUnderline(bool underline)
{
    m_underline = underline;
    Changed(PendingFont);
}

// The flag marks the colour as chosen and is not reset, so a control once coloured does not return
// to the platform's text colour.
void RectControl::SetTextColor(Color color)
{
    m_textColor = color;
    m_hasTextColor = true;
    Changed(PendingColors);
}

void RectControl::SetBackColor(Color color)
{
    m_backColor = color;
    m_hasBackColor = true;
    Changed(PendingColors);
}

namespace {

// One axis: a locked far edge keeps its distance to the content area's far
// edge; both locked stretch; neither keeps the near coordinate.
void Follow(int near, int extent, bool lockNear, bool lockFar, int design, int now, int& place, int& size)
{
    // With the far edge free the design values stand, whether or not the near edge is locked.
    place = near;
    size = extent;
    if (!lockFar)
        return;
    // For design 400, near 300 and extent 80 the distance is 20. At 500 the far lock alone gives
    // place 400, size 80; both locks give place 300, size 180. Below 320 both locks give size 0
    // instead of a negative one.
    int const farDistance = design - (near + extent);
    if (lockNear)
        size = std::max(0, now - farDistance - near);
    else
        place = now - farDistance - extent;
}

}

// The axes are independent, and only the widget is written to, so the design rectangle survives
// any number of calls.
void RectControl::Relayout(int designWidth, int designHeight, int width, int height)
{
    if (!m_widget)
        return;
    int x, w, y, h;
    Follow(m_left, m_width, m_lockLeft, m_lockRight, designWidth, width, x, w);
    Follow(m_top, m_height, m_lockTop, m_lockBottom, designHeight, height, y, h);
    m_widget->setGeometry(x, y, w, h);
}

// Records may nest, but each begin needs its end, or later changes stay pending.
void RectControl::_BeginSettings()
{
    m_pending.BeginRecord();
}

void RectControl::_EndSettings()
{
    if (m_pending.EndRecord())
        ApplyPending();
}

// Outside a record this applies the change at once. Left, Top, Width and Height set within one
// record cause a single Place.
void RectControl::Changed(Pending what)
{
    if (m_pending.Mark(what))
        ApplyPending();
}

void RectControl::ApplyPending()
{
    // Taken out before the steps run, so a setter called from one of them starts a round of its
    // own and its bit is not lost. Bold and Left together give 1 | 2 = 3: font, then place.
    auto const pending = m_pending.Take();
    if (pending & PendingOwn)
        ApplyOwn();
    if (pending & PendingFont)
        ApplyFont();
    if (pending & PendingColors)
        ApplyColors();
    if (pending & PendingPlace)
        Place();
}

void RectControl::OwnChanged()
{
    Changed(PendingOwn);
}

// A name seen before gets its new value where it stands, so there is one entry per name and the
// last value wins.
void RectControl::Keep(Setting const& setting)
{
    for (auto& kept : m_kept) {
        if (kept.name == setting.name) {
            kept.value = setting.value;
            return;
        }
    }
    m_kept.push_back(setting);
}

void RectControl::ApplyFont()
{
    if (!m_widget)
        return;
    // A widget keeps the font it was made with until one is asked for: a font
    // set is passed down to all its children.
    bool const natural = (m_textFont.empty() || m_textFont == "System") && m_textSize <= 0 && !m_bold && !m_italic && !m_underline;
    // WA_SetFont is on once a font has been set. A control going back from bold to plain must
    // still be given the plain font; otherwise the widget is left alone and AdjustFont is not
    // called.
    if (natural && !m_widget->testAttribute(Qt::WA_SetFont))
        return;
    // "System" and size 0 mean the platform's own choice for this kind of widget.
    QFont font = QApplication::font(m_widget);
    if (!m_textFont.empty() && m_textFont != "System")
        font.setFamilies({ QString::fromStdString(m_textFont) });
    // Sizes are in the window's units, pixels, so text fits the places the form gives it.
    if (m_textSize > 0)
        font.setPixelSize(qRound(m_textSize));
    // Passed on even when false: setBold(false) brings a bold platform font back to normal weight.
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    // Comes last, so the class has the final say over family, size and style.
    AdjustFont(font);
    m_widget->setFont(font);
}

void RectControl::ApplyColors()
{
    if (!m_widget || (!m_hasTextColor && !m_hasBackColor))
        return;
    auto palette = m_widget->palette();
    if (m_hasTextColor) {
        auto color = ToQColor(m_textColor);
        // The Disabled group is left alone, so a disabled control keeps its greyed look.
        for (auto group : { QPalette::Active, QPalette::Inactive }) {
            for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
                palette.setColor(group, role, color);
        }
    }
    if (m_hasBackColor) {
        auto color = ToQColor(m_backColor);
        for (auto group : { QPalette::Active, QPalette::Inactive })
            palette.setColor(group, QPalette::Base, color);
    }
    m_widget->setPalette(palette);
}

void RectControl::Place()
{
    if (!m_widget)
        return;
    auto* window = OwningWindow();
    // Without a window there is no design size to measure from, so the locks are ignored.
    if (!window) {
        m_widget->setGeometry(m_left, m_top, m_width, m_height);
        return;
    }
    // The current size is passed too, so a place set after a resize follows the locks at once.
    auto const& impl = window->impl();
    Relayout(impl.designWidth, impl.designHeight, impl.width, impl.height);
}

}
