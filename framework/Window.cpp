/*
 * Drives a Qt main window from a Window object's settings and controls. Setters store a value in
 * Impl and mark what kind of change it is; ApplyPending then brings the frame up to date, at once
 * or at the end of a settings record. Sizes are kept for the content area and the menu bar's
 * height is added for the frame, while resizes of the content come back through ContentResized.
 * Constructor builds the controls, then enters the window in a registry whose reference keeps it
 * alive. Closing moves that reference to a second list, and the event loop later releases controls
 * and frame.
 */
#include "Window.h"

#include "Internal.h"
#include "MenuBarView.h"
#include "PaneChild.h"
#include "RectControl.h"
#include "WindowImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace fw {

// Entries without a setter, such as Placement, are declared by name and type; no method of this
// class acts on their values.
FW_DEFINE_CLASS(Window, "Window", fw::Object, Factory<Window>(),
    self.AddOperation("Constructor")
        .AddOperation("Close")
        .AddProperty("Width", ValueType::Int32, &Window::SetWidth)
        .AddProperty("Height", ValueType::Int32, &Window::SetHeight)
        .AddProperty("MinWidth", ValueType::Int32, &Window::SetMinWidth)
        .AddProperty("MinHeight", ValueType::Int32, &Window::SetMinHeight)
        .AddProperty("MaxWidth", ValueType::Int32, &Window::SetMaxWidth)
        .AddProperty("MaxHeight", ValueType::Int32, &Window::SetMaxHeight)
        .AddProperty("Frame", ValueType::Int32)
        .AddProperty("Title", ValueType::String, &Window::SetTitle)
        .AddProperty("CloseButton", ValueType::Boolean, &Window::SetCloseButton)
        .AddProperty("Resizeable", ValueType::Boolean, &Window::SetResizeable)
        .AddProperty("MaximizeButton", ValueType::Boolean, &Window::SetMaximizeButton)
        .AddProperty("MinimizeButton", ValueType::Boolean, &Window::SetMinimizeButton)
        .AddProperty("FullScreenButton", ValueType::Boolean, &Window::SetFullScreenButton)
        .AddProperty("Composite", ValueType::Boolean)
        .AddProperty("MacProcID", ValueType::Int32)
        .AddProperty("Placement", ValueType::Int32)
        .AddProperty("Visible", ValueType::Boolean, &Window::SetVisible)
        .AddProperty("LiveResize", ValueType::Boolean)
        .AddProperty("FullScreen", ValueType::Boolean, &Window::SetFullScreen)
        .AddProperty("MenuBarVisible", ValueType::Boolean, &Window::SetMenuBarVisible)
        .AddProperty("HasBackColor", ValueType::Boolean, &Window::SetHasBackColor)
        .AddProperty("BackColor", ValueType::Color, &Window::SetBackColor));

namespace {

// Never destroyed: windows left open at exit must not outlive the toolkit's
// teardown in a static destructor.
struct Registry {
    std::vector<Ref<Window>> open;
    std::vector<Ref<Window>> closed; // let go from the event loop
};

Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

void ReleaseClosedWindows()
{
    // The list is taken out before the walk: releasing a control may close another window, which
    // then enters an empty list and schedules its own call. The references held here are dropped
    // on return, after every window in the batch has released its controls.
    auto closed = std::move(registry().closed);
    registry().closed.clear();
    for (auto const& window : closed)
        window->impl().Release();
}

}

WindowFrame::WindowFrame(Window& owner)
    : m_owner(&owner)
{
}

void WindowFrame::closeEvent(QCloseEvent* event)
{
    if (m_owner)
        m_owner->impl().Closed();
    event->accept();
}

ContentWidget::ContentWidget(Window& owner)
    : m_owner(&owner)
{
}

void ContentWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_owner)
        m_owner->impl().ContentResized(event->size().width(), event->size().height());
}

Window::Impl::Impl(Window& window)
    : owner(window)
    , frame(new WindowFrame(window))
    , content(new ContentWidget(window))
{
    frame->setCentralWidget(content);
    menus = std::make_unique<MenuBarView>(*frame->menuBar());
    // The window's own members are not made yet: it has no menu bar so far.
    menus->Show(nullptr, menuBarVisible);
    ApplyFlags();
    ApplySize();
}

Window::Impl::~Impl()
{
    // The menu view works on the frame's menu bar, so it goes before the frame. Both widgets are
    // detached first, so that events during their teardown don't reach an owner that is itself
    // being destroyed. The content area is the frame's child and is deleted with it.
    menus.reset();
    if (content)
        content->Detach();
    if (frame) {
        frame->Detach();
        delete frame.data();
    }
}

int Window::Impl::MenuBarHeight() const
{
    auto* bar = frame ? frame->menuBar() : nullptr;
    // isVisibleTo asks whether the bar would show once the frame does, so the height is right
    // before the first Show. A native menu bar sits outside the frame and takes no height from it.
    if (!bar || !bar->isVisibleTo(frame) || bar->isNativeMenuBar())
        return 0;
    int h = bar->heightForWidth(width);
    if (h < 0)
        h = bar->sizeHint().height();
    return std::max(h, bar->minimumHeight());
}

void Window::Impl::ApplySize()
{
    if (!frame)
        return;
    // The limits go first because Qt clips a resize to them: a fixed frame of 300 could not grow
    // to 400 while its old limits stood. With a bar of 22, a content area of 300 by 300 needs a
    // frame of 300 by 322.
    int const bar = MenuBarHeight();
    ApplyLimits(bar);
    QSize const size(width, height + bar);
    if (frame->size() != size)
        frame->resize(size);
}

void Window::Impl::ApplyLimits(int bar)
{
    if (!frame)
        return;
    // A fixed size is an equal minimum and maximum, so the window's own limits have no effect
    // until it is resizeable again.
    if (!resizeable) {
        frame->setFixedSize(width, height + bar);
        return;
    }
    int const minW = std::max(0, minWidth);
    int const minH = std::max(0, minHeight);
    QSize const least(minW, minH + bar);
    // A maximum below the minimum is raised to it: with minHeight 100, maxHeight 50 and a bar of
    // 22, least and most are both 122 high. The bar is taken off Qt's largest size before clamping
    // and added afterwards, so the sum stays within it.
    QSize const most(std::clamp(maxWidth, minW, QWIDGETSIZE_MAX), std::clamp(maxHeight, minH, QWIDGETSIZE_MAX - bar) + bar);
    if (frame->minimumSize() != least)
        frame->setMinimumSize(least);
    if (frame->maximumSize() != most)
        frame->setMaximumSize(most);
}

void Window::Impl::ApplyFlags()
{
    if (!frame)
        return;
    // CustomizeWindowHint turns off the platform's default decorations, so a button shows only if
    // its hint is added below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (closeButton)
        flags |= Qt::WindowCloseButtonHint;
    if (minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    if (fullScreenButton)
        flags |= Qt::WindowFullscreenButtonHint;
    if (frame->windowFlags() == flags)
        return;
    // New flags hide a shown window.
    bool const shown = frame->isVisible();
    frame->setWindowFlags(flags);
    if (shown)
        frame->show();
}

void Window::Impl::ApplyBackColor()
{
    if (!content)
        return;
    content->setAutoFillBackground(hasBackColor);
    auto palette = content->palette();
    // The alpha of Color counts transparency and Qt's counts opacity: 0 here becomes 255, fully
    // opaque.
    if (hasBackColor)
        palette.setColor(QPalette::Window, QColor(backColor.red, backColor.green, backColor.blue, 255 - backColor.alpha));
    else
        palette = QApplication::palette(content);
    content->setPalette(palette);
}

void Window::Impl::ShowMenuBar()
{
    if (!frame)
        return;
    menus->Show(owner.m_menuBar, menuBarVisible);
    ApplySize();
}

void Window::Impl::Changed(Pending what)
{
    // Inside a settings record the change is only noted, and _EndSettings applies it.
    if (pending.Mark(what))
        ApplyPending();
}

void Window::Impl::ApplyPending()
{
    // ApplySize sets the limits too, so they are applied alone only when neither the size nor the
    // menu bar changed. A record with Width and MaxWidth gives 1 | 2 = 3 and runs ApplySize; one
    // with just MinWidth gives 2 and runs ApplyLimits.
    auto const what = pending.Take();
    // New flags may show the frame again, and the menu bar's height goes into its size.
    if (what & PendingFlags)
        ApplyFlags();
    if (what & PendingMenuBar)
        menus->SetVisible(menuBarVisible);
    if (what & (PendingSize | PendingMenuBar))
        ApplySize();
    else if (what & PendingLimits)
        ApplyLimits(MenuBarHeight());
    if (what & PendingBackColor)
        ApplyBackColor();
}

void Window::Impl::ContentResized(int newWidth, int newHeight)
{
    // Stored directly, not through Changed, so a resize by the user is not answered with another
    // resize of the frame. Relayout gets the design size and the new size, not the size before
    // this resize.
    width = newWidth;
    height = newHeight;
    for (auto const& [name, object] : owner.m_controls) {
        if (auto* control = dynamic_cast<RectControl*>(object.get()))
            control->Relayout(designWidth, designHeight, width, height);
    }
}

void Window::Impl::OrderTabStops()
{
    std::vector<RectControl*> stops;
    for (auto const& [name, object] : owner.m_controls) {
        auto* control = dynamic_cast<RectControl*>(object.get());
        if (!control || !control->Widget())
            continue;
        // Must come before the test below, which then leaves the control out. NoFocus also stops a
        // click from focusing it.
        if (!control->TabStop())
            control->Widget()->setFocusPolicy(Qt::NoFocus);
        if (control->Widget()->focusPolicy() & Qt::TabFocus)
            stops.push_back(control);
    }
    // Stable, so controls with equal TabIndex keep their creation order: A with 2, B with 1 and C
    // with 1 become B, C, A. Each is then linked to the one before it, which gives the right chain
    // only when done from first to last.
    std::stable_sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
    tabStops.clear();
    for (size_t i = 0; i < stops.size(); ++i) {
        if (i > 0)
            QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
        tabStops.emplace_back(stops[i]->Widget());
    }
}

void Window::Impl::FocusFirstTabStop()
{
    QRect const area(0, 0, width, height);
    for (auto const& stop : tabStops) {
        // The whole control must lie inside the content area: in one 300 wide, a control at 250
        // that is 100 wide is passed over. A stop whose widget has been deleted reads as null.
        if (stop && stop->isEnabled() && stop->isVisibleTo(content) && area.contains(stop->geometry())) {
            stop->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Window::Impl::Show()
{
    if (!frame)
        return;
    // Kept aside because showing the frame can run ContentResized, which overwrites width and
    // height. If the content then comes out 5 lower than wanted, the frame grows by 5. In full
    // screen the screen sets the size, so nothing is corrected.
    QSize const wanted(width, height);
    ApplySize();
    if (fullScreen)
        frame->showFullScreen();
    else
        frame->show();
    // The menu bar's height is only certain once it is laid out.
    if (!fullScreen && content->size() != wanted && content->size().isValid())
        frame->resize(frame->size() + (wanted - content->size()));
    frame->activateWindow();
    // The platform grants activation later; the focus must be in the first
    // tab stop as soon as the window is open, so the window counts as active now.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(frame);
    QT_WARNING_POP
}

void Window::Impl::Closed()
{
    if (!owner.m_open)
        return;
    // Cleared first: Close calls this again after the frame's close event has, and the second call
    // must do nothing.
    owner.m_open = false;
    auto& r = registry();
    auto found = std::find_if(r.open.begin(), r.open.end(), [&](auto const& w) { return w.get() == &owner; });
    // The reference is moved, not dropped, so the window lives until the event loop releases it. A
    // timer is started when the list gets its first entry; windows closed before it fires share
    // that call.
    if (found != r.open.end()) {
        r.closed.push_back(std::move(*found));
        r.open.erase(found);
    }
    // The children's counted references to the window would keep it alive.
    for (auto const& [name, object] : owner.m_controls) {
        if (auto* child = dynamic_cast<PaneChild*>(object.get()))
            child->_SetWindow(nullptr);
    }
    // The controls go from the event loop: this may run inside one of their handlers.
    if (r.closed.size() == 1)
        QTimer::singleShot(0, qApp, ReleaseClosedWindows);
}

void Window::Impl::Release()
{
    // Moved out first, so whatever a control sets off as it goes finds an empty list, not one
    // being torn down. If someone still holds the window, it lives on without a frame once the
    // deferred deletion has run, which is why other methods test frame for null.
    auto controls = std::move(owner.m_controls);
    owner.m_controls.clear();
    controls.clear();
    tabStops.clear();
    if (content)
        content->Detach();
    if (frame) {
        frame->Detach();
        frame->deleteLater();
    }
}

Window::Window()
    : m_impl(std::make_unique<Impl>(*this))
{
}

Window::~Window()
{
    // The controls' widgets go before the content area they sit on.
    auto controls = std::move(m_controls);
    controls.clear();
}

void Window::Constructor()
{
    Layout();
    CreateControls();
    auto& impl = *m_impl;
    // From here on a new Width or Height no longer changes the design size.
    impl.built = true;
    impl.OrderTabStops();
    // A copy, because an Open handler may add controls and so move the list's storage. Controls
    // added that way get no Open from this loop.
    auto const controls = m_controls;
    for (auto const& [name, object] : controls) {
        if (auto* control = dynamic_cast<Control*>(object.get()))
            control->RaiseEvent("Open");
    }
    // Done while the frame is still hidden: Qt remembers the focus widget and uses it when the
    // window becomes active.
    impl.FocusFirstTabStop();
    // Until now SetVisible has only stored its value; Show below acts on the last one.
    m_open = true;
    registry().open.emplace_back(this);
    if (m_visible)
        impl.Show();
}

void Window::SetMenuBar(Ref<fw::MenuBar> bar)
{
    m_menuBar = std::move(bar);
    // Applied at once, even inside a settings record. The frame is resized for the new bar, so the
    // content area keeps its size.
    m_impl->ShowMenuBar();
}

Ref<Object> Window::__New(ClassRecord const& record)
{
    auto object = record.NewObject();
    // The owner is set before the object is constructed, so its construction can already rely on
    // it. The object joins m_controls only through _AddControl.
    if (auto* control = dynamic_cast<Control*>(object.get()))
        control->SetOwningWindow(this);
    return object;
}

void Window::_AddControl(std::string const& name, Ref<Object> const& control)
{
    NotNil(control, name.c_str());
    // A name used again replaces the object in its old place, so the new one inherits that
    // position in the creation order.
    auto found = std::find_if(m_controls.begin(), m_controls.end(), [&](auto const& entry) { return entry.first == name; });
    if (found != m_controls.end())
        found->second = control;
    else
        m_controls.emplace_back(name, control);
    if (auto* child = dynamic_cast<PaneChild*>(control.get()))
        child->_SetWindow(this);
}

Ref<Object> Window::_ControlByName(std::string const& name) const
{
    for (auto const& [controlName, control] : m_controls) {
        if (controlName == name)
            return control;
    }
    return nullptr;
}

Ref<Window> Window::_GetImplicitWindow(std::string const& className)
{
    // The earliest opened match wins. A window still inside Constructor is not registered yet and
    // is not found.
    for (auto const& window : registry().open) {
        if (window->Record().Name() == className)
            return window;
    }
    return nullptr;
}

std::vector<Ref<Window>> Window::OpenWindows()
{
    // A copy, so the caller can close windows while walking it.
    return registry().open;
}

void Window::Close()
{
    if (!m_open)
        return;
    // The registry's reference may be the last one.
    Ref<Window> self(this);
    // Closing normally reaches Closed through closeEvent. The frame outlasts this method because
    // Release waits for the event loop.
    auto& frame = m_impl->frame;
    if (frame)
        frame->close();
    // A frame that was never shown may not have seen a close event.
    m_impl->Closed();
    if (frame && frame->isVisible())
        frame->hide();
}

void Window::SetTitle(String title)
{
    m_title = std::move(title);
    if (m_impl->frame)
        m_impl->frame->setWindowTitle(QString::fromStdString(m_title));
}

int32_t Window::Width() const
{
    return m_impl->width;
}

int32_t Window::Height() const
{
    return m_impl->height;
}

void Window::SetWidth(int32_t width)
{
    auto& impl = *m_impl;
    impl.width = width;
    // While the window is being built the design size follows. With 400 set then and 600 later,
    // Relayout is given 400 as the design width and 600 as the current one.
    if (!impl.built)
        impl.designWidth = width;
    impl.Changed(Impl::PendingSize);
}

void Window::SetHeight(int32_t height)
{
    auto& impl = *m_impl;
    impl.height = height;
    if (!impl.built)
        impl.designHeight = height;
    impl.Changed(Impl::PendingSize);
}

void Window::SetMinWidth(int32_t value)
{
    m_impl->minWidth = value;
    m_impl->Changed(Impl::PendingLimits);
}

void Window::SetMinHeight(int32_t value)
{
    m_impl->minHeight = value;
    m_impl->Changed(Impl::PendingLimits);
}

void Window::SetMaxWidth(int32_t value)
{
    m_impl->maxWidth = value;
    m_impl->Changed(Impl::PendingLimits);
}

void Window::SetMaxHeight(int32_t value)
{
    m_impl->maxHeight = value;
    m_impl->Changed(Impl::PendingLimits);
}

void Window::SetCloseButton(bool value)
{
    m_impl->closeButton = value;
    m_impl->Changed(Impl::PendingFlags);
}

void Window::SetResizeable(bool value)
{
    m_impl->resizeable = value;
    // Resizing is switched through the frame's limits, not its flags, so a shown frame need not be
    // hidden and shown again.
    m_impl->Changed(Impl::PendingLimits);
}

void Window::SetMaximizeButton(bool value)
{
    m_impl->maximizeButton = value;
    m_impl->Changed(Impl::PendingFlags);
}

void Window::SetMinimizeButton(bool value)
{
    m_impl->minimizeButton = value;
    m_impl->Changed(Impl::PendingFlags);
}

void Window::SetFullScreenButton(bool value)
{
    m_impl->fullScreenButton = value;
    m_impl->Changed(Impl::PendingFlags);
}

void Window::SetVisible(bool visible)
{
    m_visible = visible;
    if (!m_open || !m_impl->frame)
        return;
    if (visible)
        m_impl->Show();
    else
        m_impl->frame->hide();
}

void Window::SetFullScreen(bool value)
{
    auto& impl = *m_impl;
    impl.fullScreen = value;
    // A hidden frame only stores the value; Show picks the mode later.
    if (!impl.frame || !impl.frame->isVisible())
        return;
    if (value)
        impl.frame->showFullScreen();
    else
        impl.frame->showNormal();
}

void Window::SetMenuBarVisible(bool value)
{
    m_impl->menuBarVisible = value;
    m_impl->Changed(Impl::PendingMenuBar);
}

void Window::SetHasBackColor(bool value)
{
    m_impl->hasBackColor = value;
    m_impl->Changed(Impl::PendingBackColor);
}

void Window::SetBackColor(Color color)
{
    m_impl->backColor = color;
    m_impl->Changed(Impl::PendingBackColor);
}

void Window::_BeginSettings()
{
    m_impl->pending.BeginRecord();
}

void Window::_EndSettings()
{
    // Changes noted since _BeginSettings are applied in ApplyPending's order, whatever their order
    // in the record.
    if (m_impl->pending.EndRecord())
        m_impl->ApplyPending();
}

void Window::Keep(Setting const& setting)
{
    // One entry per name: a later value replaces the earlier one but keeps its place in the list.
    for (auto& kept : m_kept) {
        if (kept.name == setting.name) {
            kept.value = setting.value;
            return;
        }
    }
    m_kept.push_back(setting);
}

QWidget* Window::ContentArea() const
{
    return m_impl->content;
}

Window* Internal::WindowOf(QWidget const* widget)
{
    // Gives null for a null widget, for one whose top-level widget is not a WindowFrame, and for a
    // frame already detached from its window.
    auto const* frame = widget ? dynamic_cast<WindowFrame const*>(widget->window()) : nullptr;
    return frame ? frame->Owner() : nullptr;
}

}
