#pragma once

#include "RectControl.h"

class QLabel;

namespace fw {

// A static label; never takes the focus.
class Label : public RectControl {
    FW_OBJECT(Label)

public:
    String Text() const;
    void SetText(String const&);
    // 0 default, 1 left, 2 right, 3 centre.
    void SetTextAlign(int32_t);

protected:
    QWidget* MakeWidget(QWidget* contentArea) override;
    void ApplyOwn() override;

private:
    void SetMultiline(bool);
    void Apply(QLabel*) const;

    String m_text;
    int32_t m_textAlign { 0 };
    bool m_multiline { false };
};

}
