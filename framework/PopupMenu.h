#pragma once

#include "RectControl.h"

namespace fw {

// A popup menu. Its items come from InitialValue, one per CR-separated text, a
// doubled ampersand shown as one. Raises Change whenever the selected row
// changes, by the user or by the program.
class PopupMenu : public RectControl {
    FW_OBJECT(PopupMenu)

public:
    std::vector<EventInfo> Events() const override;

    void SetInitialValue(String const&);
    int32_t ListCount() const;
    String List(int32_t row) const;
    // The 0-based selected row, -1 when none.
    int32_t ListIndex() const;
    void SetListIndex(int32_t);

protected:
    QWidget* MakeWidget(QWidget* contentArea) override;

private:
    std::vector<String> m_items;
    int32_t m_listIndex { -1 };
};

}
