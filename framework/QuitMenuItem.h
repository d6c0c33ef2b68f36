#pragma once

#include "MenuItem.h"

namespace fw {

// The standard quit item: choosing it ends the event loop.
class QuitMenuItem : public MenuItem {
    FW_OBJECT(QuitMenuItem)

public:
    QuitMenuItem() = default;
    void Activate() override;
};

}
