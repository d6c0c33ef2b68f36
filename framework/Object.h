#pragma once

#include "Settings.h"

#include <cstdint>
#include <string>
#include <utility>

namespace fw {

class ClassRecord;
class Object;

// Weak references point at a small shared link rather than at the object, so a
// dead object can be told apart from a live one without keeping it alive.
struct WeakLink {
    Object* target { nullptr };
    int32_t count { 1 };

    // Out of line: inlined at every WeakPtr, GCC takes the shared count for a
    // use after free.
    static void Drop(WeakLink*);
};

// The one reference-counting scheme of the run time: intrusive counts, held
// through Ref<T>. An object starts with no owner; the first Ref adopts it.
class Object {
public:
    virtual ~Object();

    Object(Object const&) = delete;
    Object& operator=(Object const&) = delete;

    void AddRef() const { ++m_refCount; }
    void Release() const
    {
        if (--m_refCount == 0) {
            // Cut weak references first: a destructor that locks one must get
            // nil, not a new count on an object already being destroyed.
            if (m_link)
                m_link->target = nullptr;
            delete this;
        }
    }
    int32_t RefCount() const { return m_refCount; }

    static ClassRecord const& StaticRecord();
    virtual ClassRecord const& Record() const;

    bool IsA(ClassRecord const&) const;

    WeakLink* Link() const;

    // Settings that a record gives and that mean nothing on this platform are
    // handed here; classes that keep them override it.
    virtual void Keep(Setting const&) { }

    // A settings record is applied between these two calls, so a class can
    // carry out all of a record's changes at once, at its end.
    virtual void _BeginSettings() { }
    virtual void _EndSettings() { }

protected:
    Object() = default;

private:
    mutable int32_t m_refCount { 0 };
    mutable WeakLink* m_link { nullptr };
};

// A counted reference that may be nil, like a reference in the program.
template<typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* object)
        : m_ptr(object)
    {
        if (m_ptr)
            m_ptr->AddRef();
    }
    Ref(Ref const& other)
        : Ref(other.m_ptr)
    {
    }
    Ref(Ref&& other) noexcept
        : m_ptr(std::exchange(other.m_ptr, nullptr))
    {
    }
    template<typename U>
    Ref(Ref<U> const& other)
        : Ref(static_cast<T*>(other.get()))
    {
    }
    ~Ref() { clear(); }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    void clear()
    {
        if (auto* ptr = std::exchange(m_ptr, nullptr))
            ptr->Release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(Ref const& other) const { return m_ptr == other.m_ptr; }
    bool operator==(std::nullptr_t) const { return m_ptr == nullptr; }

private:
    T* m_ptr { nullptr };
};

template<typename T, typename... Args>
Ref<T> New(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// A reference that does not keep its object alive.
template<typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object)
        : m_link(object ? object->Link() : nullptr)
    {
        if (m_link)
            ++m_link->count;
    }
    WeakPtr(WeakPtr const& other)
        : m_link(other.m_link)
    {
        if (m_link)
            ++m_link->count;
    }
    WeakPtr& operator=(WeakPtr other) noexcept
    {
        std::swap(m_link, other.m_link);
        return *this;
    }
    ~WeakPtr() { WeakLink::Drop(m_link); }

    Ref<T> lock() const
    {
        if (!m_link || !m_link->target)
            return nullptr;
        return Ref<T>(static_cast<T*>(m_link->target));
    }
    T* unsafe_get() const { return m_link ? static_cast<T*>(m_link->target) : nullptr; }

private:
    WeakLink* m_link { nullptr };
};

}
