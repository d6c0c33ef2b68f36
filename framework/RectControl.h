#pragma once

#include "Control.h"
#include "PendingChanges.h"

class QFont;
class QWidget;

namespace fw {

// The base of the visual controls: a widget on its window's content area,
// placed by Left, Top, Width and Height and kept there by its locked edges when
// the window is resized. Coordinates are pixels from the content area's top
// left; a control above the top edge is simply not seen.
class RectControl : public Control {
    FW_OBJECT(RectControl)

public:
    ~RectControl() override;

    // The visual-control constructor: makes the widget on the window the
    // control was made for.
    virtual void Constructor();

    std::vector<EventInfo> Events() const override;

    void SetName(std::string);
    std::string const& Name() const { return m_name; }
    void SetIndex(int32_t index) { m_index = index; }
    int32_t Index() const { return m_index; }

    void SetLeft(int32_t);
    void SetTop(int32_t);
    void SetWidth(int32_t);
    void SetHeight(int32_t);
    void SetLockLeft(bool);
    void SetLockTop(bool);
    void SetLockRight(bool);
    void SetLockBottom(bool);
    int32_t Left() const { return m_left; }
    int32_t Top() const { return m_top; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

    void SetTabIndex(int32_t index) { m_tabIndex = index; }
    int32_t TabIndex() const { return m_tabIndex; }
    void SetTabStop(bool);
    bool TabStop() const { return m_tabStop; }

    void SetEnabled(bool);
    void SetVisible(bool);
    void SetTextFont(std::string);
    void SetTextSize(float);
    void SetBold(bool);
    void SetItalic(bool);
    void SetUnderline(bool);

    // Places the widget for a content area of the given size, from the place
    // the control was given at the window's design size.
    void Relayout(int designWidth, int designHeight, int width, int height);

    QWidget* Widget() const { return m_widget; }

    void Keep(Setting const&) override;
    std::vector<Setting> const& Kept() const { return m_kept; }

    // A record gives the widget one font, one place and one set of colours.
    void _BeginSettings() override;
    void _EndSettings() override;

protected:
    // Makes the class's widget as a child of the content area.
    virtual QWidget* MakeWidget(QWidget* contentArea) = 0;
    void ApplyFont();
    // What the class makes of the font the record asks for, before the widget gets it.
    virtual void AdjustFont(QFont&) const { }
    // The class's own settings on its widget, given to it again as a whole.
    virtual void ApplyOwn() { }
    // A setting of the class's own changed: applied now, or at the record's end.
    void OwnChanged();

    std::string m_textFont { "System" };
    float m_textSize { 0 };
    bool m_bold { false };
    bool m_italic { false };
    bool m_underline { false };

private:
    enum Pending : unsigned { PendingFont = 1, PendingPlace = 2, PendingColors = 4, PendingOwn = 8 };

    void Place();
    void SetTextColor(Color);
    void SetBackColor(Color);
    void ApplyColors();
    void Changed(Pending);
    void ApplyPending();

    QWidget* m_widget { nullptr }; // cleared when the toolkit destroys it
    std::string m_name;
    int32_t m_index { 0 };
    int32_t m_left { 0 };
    int32_t m_top { 0 };
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    bool m_lockLeft { false };
    bool m_lockTop { false };
    bool m_lockRight { false };
    bool m_lockBottom { false };
    int32_t m_tabIndex { 0 };
    bool m_tabStop { true };
    int m_focusPolicy { 0 }; // the widget's own, given back when TabStop is set again
    bool m_enabled { true };
    bool m_visible { true };
    Color m_textColor;
    Color m_backColor;
    bool m_hasTextColor { false };
    bool m_hasBackColor { false };
    std::vector<Setting> m_kept;
    PendingChanges m_pending;
};

}
