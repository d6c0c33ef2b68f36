#pragma once

#include <framework/Label.h>
#include <framework/MenuBar.h>
#include <framework/RectControl.h>
#include <framework/Window.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework_testing {

// The smallest focusable control: a line edit with no behaviour of its own.
class Field : public fw::RectControl {
    FW_OBJECT(Field)

protected:
    QWidget* MakeWidget(QWidget* contentArea) override { return new QLineEdit(contentArea); }
};

// A push button, to show what the window does with buttons.
class Button : public fw::RectControl {
    FW_OBJECT(Button)

protected:
    QWidget* MakeWidget(QWidget* contentArea) override { return new QPushButton(contentArea); }
};

enum class Kind { Field, Label, Button };

struct FieldRow {
    char const* name;
    int32_t left, top, width, height;
    unsigned locks; // 1 left, 2 top, 4 right, 8 bottom
    int32_t tabIndex;
    bool tabStop { true };
    Kind kind { Kind::Field };

    QRect Rect() const { return QRect(left, top, width, height); }
};

// A form of fields and labels made from tables, recording its events.
class FormWindow : public fw::Window {
    FW_OBJECT(FormWindow)

public:
    void Layout() override;
    void CreateControls() override;

    void Noted(fw::Ref<Field> const&);
    bool KeyNoted(fw::Ref<Field> const&, fw::String const&);

    // Made, added and given its record as a form's control is, after the window opened.
    QLabel* AddLabel(char const* name, int32_t left, int32_t top, int32_t width, int32_t height, int32_t tabIndex);

    std::vector<FieldRow> rows;
    fw::Settings record;
    fw::Ref<fw::MenuBar> bar;
    std::string failIn;
    std::vector<std::string> calls;
};

// 320 by 200, visible, as the record a form usually carries.
fw::Settings DefaultWindowRecord();

// A bar of File (Quit) and Edit (the standard editing commands).
fw::Ref<fw::MenuBar> StandardMenuBar();

class FrameworkWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fw::Ref<FormWindow> Open(std::vector<FieldRow> rows, fw::Settings record = DefaultWindowRecord(),
        fw::Ref<fw::MenuBar> bar = nullptr);

    static QMainWindow* Frame(fw::Window const&);
    static QWidget* WidgetOf(fw::Window const&, std::string const& name);
};

}
