#pragma once

#include "RectControl.h"

namespace fw {

// A push button. Raises Action when pressed. It takes the focus from the Tab
// key only, never from a click, so pressing it leaves the focus where it was.
class PushButton : public RectControl {
    FW_OBJECT(PushButton)

public:
    std::vector<EventInfo> Events() const override;

    String Caption() const;
    void SetCaption(String const&);
    void SetDefault(bool);
    void SetCancel(bool);

    // Presses the button, as a click does.
    void Push();

protected:
    QWidget* MakeWidget(QWidget* contentArea) override;
    void ApplyOwn() override;

private:
    String m_caption;
    bool m_default { false };
};

}
