#include "ClassRecord.h"

#include <algorithm>
#include <cctype>

namespace fw {

ClassRecord::ClassRecord(std::string name, ClassRecord const* parent, std::function<Ref<Object>()> factory)
    : m_name(std::move(name))
    , m_parent(parent)
    , m_factory(std::move(factory))
{
}

bool ClassRecord::IsA(ClassRecord const& other) const
{
    for (auto const* record = this; record; record = record->m_parent) {
        if (record == &other)
            return true;
    }
    return false;
}

ClassRecord::Property const* ClassRecord::FindProperty(std::string_view name) const
{
    for (auto const* record = this; record; record = record->m_parent) {
        for (auto const& property : record->m_properties) {
            if (property.name == name)
                return &property;
        }
    }
    return nullptr;
}

Ref<Object> ClassRecord::NewObject() const
{
    if (!m_factory)
        throw RuntimeException("class " + m_name + " cannot be instantiated");
    return m_factory();
}

ClassRecord& ClassRecord::AddOperation(std::string name, bool hidden)
{
    m_operations.push_back({ std::move(name), hidden });
    return *this;
}

ClassRecord& ClassRecord::AddProperty(std::string name, ValueType type, std::function<void(Object&, Value const&)> set)
{
    m_properties.push_back({ std::move(name), type, std::move(set) });
    return *this;
}

namespace {

struct Entry {
    std::string name;
    void (*run)();
};

std::vector<Entry>& Initializers()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry>& Finalizers()
{
    static std::vector<Entry> entries;
    return entries;
}

bool LessCaseInsensitive(Entry const& a, Entry const& b)
{
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

}

void Detail::RegisterInitializer(std::string name, void (*run)())
{
    Initializers().push_back({ std::move(name), run });
}

void Detail::RegisterFinalizer(std::string name, void (*run)())
{
    Finalizers().push_back({ std::move(name), run });
}

void RuntimePerformInitializers()
{
    auto entries = Initializers();
    std::stable_sort(entries.begin(), entries.end(), LessCaseInsensitive);
    for (auto const& entry : entries)
        entry.run();
}

void RuntimePerformFinalizers()
{
    auto entries = Finalizers();
    std::stable_sort(entries.begin(), entries.end(), LessCaseInsensitive);
    for (auto const& entry : entries)
        entry.run();
}

}
