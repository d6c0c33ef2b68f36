#pragma once

#include <relay_window/Window1.h>
#include <support/UdpReceiver.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The real relay window on the offscreen platform. Tests point it at
// receivers on loopback before they type: it never sends anywhere else.
class RelayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = pelmora::Window1::ImplicitInstance();
        ASSERT_TRUE(window);
    }

    void TearDown() override
    {
        if (window && window->IsOpen())
            window->Close();
        window.clear();
        QApplication::processEvents();
    }

    static QWidget* WidgetOf(fw::Ref<fw::RectControl> const& control) { return control->Widget(); }

    // As a user would: address 127.0.0.1, the receiver's port, then Connect.
    void ConnectTo(testing_support::UdpReceiver const& receiver, char const* address = "127.0.0.1")
    {
        window->AddressEF()->SetText(address);
        window->PortEF()->SetText(std::to_string(receiver.Port()));
        window->ConnPM()->Push();
        ASSERT_TRUE(window->udps()->IsConnected());
    }

    // A key pressed in the typing area, through the window as the platform delivers it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* area = WidgetOf(window->uef());
        area->setFocus();
        QTest::keyClick(area, key, modifiers);
    }

    void Type(char const* text)
    {
        auto* area = WidgetOf(window->uef());
        area->setFocus();
        QTest::keyClicks(area, text);
    }

    fw::Ref<pelmora::Window1> window;
};
