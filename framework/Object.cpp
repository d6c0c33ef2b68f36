/*
 * Ties weak references to an object's life and gives the root class its record. The link is made
 * on first demand, its count starting at one for the object itself, which the destructor gives
 * back.
 */
#include "Object.h"

#include "ClassRecord.h"

namespace fw {

void WeakLink::Drop(WeakLink* link)
{
    // The last holder, object or WeakPtr, frees the link.
    if (link && --link->count == 0)
        delete link;
}

Object::~Object()
{
    if (m_link) {
        m_link->target = nullptr;
        WeakLink::Drop(m_link);
    }
}

WeakLink* Object::Link() const
{
    if (!m_link)
        m_link = new WeakLink { const_cast<Object*>(this), 1 };
    return m_link;
}

ClassRecord const& Object::StaticRecord()
{
    static ClassRecord const record("Object", nullptr, nullptr);
    return record;
}

ClassRecord const& Object::Record() const
{
    return StaticRecord();
}

bool Object::IsA(ClassRecord const& record) const
{
    return Record().IsA(record);
}

}
