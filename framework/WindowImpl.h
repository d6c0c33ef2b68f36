#pragma once

// The toolkit side of a window; framework-internal.

#include "PendingChanges.h"
#include "Window.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace fw {

class MenuBarView;
class RectControl;

// The top-level widget. A close from the title bar closes its window.
class WindowFrame : public QMainWindow {
public:
    explicit WindowFrame(Window& owner);

    Window* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

protected:
    void closeEvent(QCloseEvent*) override;

private:
    Window* m_owner;
};

// The content area below the menu bar: controls sit on it at their
// coordinates, and its resizes move their locked edges.
class ContentWidget : public QWidget {
public:
    explicit ContentWidget(Window& owner);

    void Detach() { m_owner = nullptr; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    Window* m_owner;
};

struct Window::Impl {
    explicit Impl(Window&);
    ~Impl();

    int MenuBarHeight() const;
    // The frame's size and limits follow from the content area's and the menu bar's.
    void ApplySize();
    void ApplyLimits(int menuBarHeight);
    void ApplyFlags();
    void ApplyBackColor();
    void ShowMenuBar();

    // While a settings record is applied, its changes wait for its end.
    enum Pending : unsigned { PendingSize = 1, PendingLimits = 2, PendingFlags = 4, PendingMenuBar = 8, PendingBackColor = 16 };
    void Changed(Pending);
    void ApplyPending();
    void ContentResized(int newWidth, int newHeight);
    void OrderTabStops();
    void FocusFirstTabStop();
    void Show();
    void Closed();
    void Release();

    Window& owner;
    QPointer<WindowFrame> frame;
    QPointer<ContentWidget> content;
    std::unique_ptr<MenuBarView> menus;

    // The size the controls were laid out for: what the window's settings gave.
    int32_t designWidth { 300 };
    int32_t designHeight { 300 };
    // The content area's size, as set or as last laid out.
    int32_t width { 300 };
    int32_t height { 300 };
    int32_t minWidth { 0 };
    int32_t minHeight { 0 };
    int32_t maxWidth { 32000 };
    int32_t maxHeight { 32000 };
    bool built { false };
    bool resizeable { true };
    bool closeButton { true };
    bool maximizeButton { true };
    bool minimizeButton { true };
    bool fullScreenButton { false };
    bool fullScreen { false };
    bool menuBarVisible { true };
    bool hasBackColor { false };
    Color backColor { 0xFF, 0xFF, 0xFF, 0 };
    std::vector<QPointer<QWidget>> tabStops;
    PendingChanges pending;
};

}
