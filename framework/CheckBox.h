#pragma once

#include "RectControl.h"

namespace fw {

// A check box. Raises Action whenever its value changes.
class CheckBox : public RectControl {
    FW_OBJECT(CheckBox)

public:
    std::vector<EventInfo> Events() const override;

    String Caption() const;
    void SetCaption(String const&);
    bool Value() const;
    void SetValue(bool);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetState(int32_t);

protected:
    QWidget* MakeWidget(QWidget* contentArea) override;

private:
    String m_caption;
    int32_t m_state { 0 };
};

}
