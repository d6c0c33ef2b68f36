#pragma once

#include "Control.h"
#include "MenuBar.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace fw {

// A top-level window built from a settings record, with a menu bar and named
// controls on a content area. Width and Height are the content area's, below
// the menu bar. Closing the window lets it go; the application ends with its
// last window.
class Window : public Object {
    FW_OBJECT(Window)

public:
    Window();
    ~Window() override;

    // Builds the window: raises Layout, then CreateControls, orders the tab
    // stops by TabIndex, raises every control's Open in creation order, gives
    // the focus to the first tab stop inside the content area and shows the
    // window when its Visible setting says so.
    virtual void Constructor();

    // The window events a subclass implements; both do nothing here.
    virtual void Layout() { }
    virtual void CreateControls() { }

    Ref<fw::MenuBar> const& MenuBar() const { return m_menuBar; }
    void SetMenuBar(Ref<fw::MenuBar>);

    // A new object of the class, made for this window and not yet constructed.
    Ref<Object> __New(ClassRecord const&);
    // From now on the window holds the object as its control under the name.
    void _AddControl(std::string const& name, Ref<Object> const& control);
    // The control added under the name, or nil.
    Ref<Object> _ControlByName(std::string const& name) const;
    std::vector<std::pair<std::string, Ref<Object>>> const& Controls() const { return m_controls; }

    // The open window whose class has the registered name, or nil.
    static Ref<Window> _GetImplicitWindow(std::string const& className);
    static std::vector<Ref<Window>> OpenWindows();

    void Close();
    bool IsOpen() const { return m_open; }

    String const& Title() const { return m_title; }
    void SetTitle(String);
    int32_t Width() const;
    int32_t Height() const;
    void SetWidth(int32_t);
    void SetHeight(int32_t);
    void SetMinWidth(int32_t);
    void SetMinHeight(int32_t);
    void SetMaxWidth(int32_t);
    void SetMaxHeight(int32_t);
    void SetCloseButton(bool);
    void SetResizeable(bool);
    void SetMaximizeButton(bool);
    void SetMinimizeButton(bool);
    void SetFullScreenButton(bool);
    void SetVisible(bool);
    void SetFullScreen(bool);
    void SetMenuBarVisible(bool);
    void SetHasBackColor(bool);
    void SetBackColor(Color);

    void Keep(Setting const&) override;
    std::vector<Setting> const& Kept() const { return m_kept; }
    // A record gives the frame one resize.
    void _BeginSettings() override;
    void _EndSettings() override;

    // For the framework's own classes only.
    struct Impl;
    Impl& impl() const { return *m_impl; }
    QWidget* ContentArea() const;

private:
    std::unique_ptr<Impl> m_impl;
    Ref<fw::MenuBar> m_menuBar;
    std::vector<std::pair<std::string, Ref<Object>>> m_controls;
    std::vector<Setting> m_kept;
    String m_title;
    bool m_open { false };
    bool m_visible { true };
};

}
