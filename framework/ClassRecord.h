#pragma once

#include "Exceptions.h"
#include "Object.h"
#include "Settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// What the run time knows of a class: its registered name, its parent, the
// class's own operations and properties in declared order, and how to make an
// object of it. Forms are built from data through these records: a settings
// record names properties, and a window allocates its controls by class.
class ClassRecord {
public:
    struct Operation {
        std::string name;
        bool hidden { false };
    };

    struct Property {
        std::string name;
        ValueType type;
        std::function<void(Object&, Value const&)> set; // empty: not settable from a record
    };

    ClassRecord(std::string name, ClassRecord const* parent, std::function<Ref<Object>()> factory);

    std::string const& Name() const { return m_name; }
    ClassRecord const* Parent() const { return m_parent; }
    bool IsA(ClassRecord const& other) const;

    std::vector<Operation> const& Operations() const { return m_operations; }
    std::vector<Property> const& Properties() const { return m_properties; }

    // Looks through this class and then its ancestors.
    Property const* FindProperty(std::string_view name) const;

    Ref<Object> NewObject() const;

    ClassRecord& AddOperation(std::string name, bool hidden = false);
    ClassRecord& AddProperty(std::string name, ValueType, std::function<void(Object&, Value const&)> set = { });

    template<typename T, typename V>
    ClassRecord& AddProperty(std::string name, ValueType type, void (T::*setter)(V))
    {
        return AddProperty(std::move(name), type, [setter](Object& object, Value const& value) {
            (static_cast<T&>(object).*setter)(std::get<std::remove_cvref_t<V>>(value));
        });
    }

private:
    std::string m_name;
    ClassRecord const* m_parent;
    std::function<Ref<Object>()> m_factory;
    std::vector<Operation> m_operations;
    std::vector<Property> m_properties;
};

// The initialiser pass: builds every registered class record and runs every
// registered global initialiser, in case-insensitive order of their names. A
// record that exists already is left alone, so the order carries no dependency.
void RuntimePerformInitializers();

// The finaliser pass: runs the registered global finalisers.
void RuntimePerformFinalizers();

namespace Detail {
void RegisterInitializer(std::string name, void (*run)());
void RegisterFinalizer(std::string name, void (*run)());
struct Registrar {
    Registrar(char const* name, void (*init)(), void (*exit)() = nullptr)
    {
        if (init)
            RegisterInitializer(name, init);
        if (exit)
            RegisterFinalizer(name, exit);
    }
};
}

// The verifying cast: nil stays nil, an object of another class raises
// IllegalCastException.
template<typename T>
Ref<T> Cast(Ref<Object> const& object)
{
    if (!object)
        return nullptr;
    if (!object->IsA(T::StaticRecord()))
        throw IllegalCastException(object->Record().Name() + " is not a " + T::StaticRecord().Name());
    return Ref<T>(static_cast<T*>(object.get()));
}

template<typename T>
std::function<Ref<Object>()> Factory()
{
    return [] { return Ref<Object>(new T); };
}

}

// Declares a class's record inside its body.
#define FW_OBJECT(ClassName)                                                   \
public:                                                                        \
    static ::fw::ClassRecord const& StaticRecord();                            \
    ::fw::ClassRecord const& Record() const override { return StaticRecord(); } \
                                                                               \
private:

// Defines a class's record: registered name, parent, and a body that adds the
// class's operations and properties. The record is built on first use or by the
// initialiser pass, whichever comes first.
#define FW_DEFINE_CLASS(ClassName, RegisteredName, ParentName, Factory, ...)            \
    ::fw::ClassRecord const& ClassName::StaticRecord()                                   \
    {                                                                                    \
        static ::fw::ClassRecord const* const record = [] {                              \
            auto* r = new ::fw::ClassRecord(RegisteredName, &ParentName::StaticRecord(), \
                Factory);                                                                \
            [](::fw::ClassRecord& self) { __VA_ARGS__; }(*r);                           \
            return r;                                                                    \
        }();                                                                             \
        return *record;                                                                  \
    }                                                                                    \
    static ::fw::Detail::Registrar const ClassName##_registrar(RegisteredName,           \
        [] { (void)ClassName::StaticRecord(); })

