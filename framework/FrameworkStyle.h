#pragma once

// The application's style; framework-internal.

#include <QProxyStyle>

namespace fw {

// The platform's own style, but the icons of the menu bar's overflow button
// are read from their image files only when the button is first drawn: every
// menu bar makes that button, and reading its images loads each image format
// plug-in, at start-up, for a button that shows only in a window too narrow
// for its menus.
class FrameworkStyle final : public QProxyStyle {
public:
    FrameworkStyle() = default;

    QIcon standardIcon(StandardPixmap, QStyleOption const* = nullptr, QWidget const* = nullptr) const override;
};

}
