#pragma once

#include <utility>

namespace fw {

// What changed of an object's settings, to be carried out at once or, while a
// settings record is applied, all together at the record's end.
class PendingChanges {
public:
    void BeginRecord() { ++m_depth; }
    // Whether the outermost record has ended, so the changes are due.
    bool EndRecord() { return --m_depth == 0; }
    // Notes a change; whether the changes are due now.
    bool Mark(unsigned what)
    {
        m_pending |= what;
        return m_depth == 0;
    }
    // The changes noted so far, forgotten here.
    unsigned Take() { return std::exchange(m_pending, 0u); }

private:
    int m_depth { 0 };
    unsigned m_pending { 0 };
};

}
