#pragma once

#include "RectControl.h"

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
};

}
