#pragma once

#include "RectControl.h"

class QLineEdit;

namespace fw {

// A single-line text field. Raises TextChange at every change of its text.
class TextField : public RectControl {
    FW_OBJECT(TextField)

public:
    std::vector<EventInfo> Events() const override;

    String Text() const;
    void SetText(String const&);

protected:
    QWidget* MakeWidget(QWidget* contentArea) override;
    void ApplyOwn() override;

private:
    void SetBorder(bool);
    void SetPassword(bool);
    void SetCueText(String const&);
    void SetReadOnly(bool);
    void SetLimitText(int32_t);
    void SetAlignment(int32_t);
    QLineEdit* Edit() const;
    void Apply(QLineEdit&) const;

    // Kept for a widget made later.
    String m_text;
    String m_cueText;
    bool m_border { true };
    bool m_password { false };
    bool m_readOnly { false };
    int32_t m_limitText { 0 };
    int32_t m_alignment { 0 };
};

}
