#pragma once

#include <framework/CheckBox.h>
#include <framework/PopupMenu.h>
#include <framework/PushButton.h>
#include <framework/TextArea.h>
#include <framework/TextField.h>
#include <framework/Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace controls_testing {

// A form of one control of each kind, made and bound as a form's controls are:
// Area (a text area), Field, Button, Box (a check box) and Popup, in that tab
// order. Its bar's Edit menu has Copy (Cmd+C), Paste (Cmd+V) and Select All
// (Cmd+A). The handlers note every event.
class ControlsWindow : public fw::Window {
    FW_OBJECT(ControlsWindow)

public:
    void Layout() override;
    void CreateControls() override;

    fw::Ref<fw::TextArea> Area() const;
    fw::Ref<fw::TextField> Field() const;
    fw::Ref<fw::PushButton> Button() const;
    fw::Ref<fw::CheckBox> Box() const;
    fw::Ref<fw::PopupMenu> Popup() const;

    // Settings given to a control after its usual ones, by its name.
    std::map<std::string, fw::Settings> extra;
    // What the Area's KeyDown handler answers.
    bool claimKeys { false };

    // "Field.TextChange 192", "Box.Action 1", "Popup.Change 2"...
    std::vector<std::string> events;
    // Each KeyDown's text, and the Area's text when it came.
    std::vector<fw::String> keys;
    std::vector<fw::String> textAtKey;

private:
    void AreaOpen(fw::Ref<fw::TextArea> const&);
    bool AreaKeyDown(fw::Ref<fw::TextArea> const&, fw::String const&);
    void FieldOpen(fw::Ref<fw::TextField> const&);
    void FieldTextChange(fw::Ref<fw::TextField> const&);
    void ButtonAction(fw::Ref<fw::PushButton> const&);
    void BoxOpen(fw::Ref<fw::CheckBox> const&);
    void BoxAction(fw::Ref<fw::CheckBox> const&);
    void PopupOpen(fw::Ref<fw::PopupMenu> const&);
    void PopupChange(fw::Ref<fw::PopupMenu> const&);
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the form; the setup may change the window before it is built.
    void Open(std::function<void(ControlsWindow&)> const& setup = { });

    QWidget* WidgetOf(fw::Ref<fw::RectControl> const& control) const { return control->Widget(); }

    fw::Ref<ControlsWindow> window;
};

}
