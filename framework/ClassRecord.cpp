/*
 * Implements the lookups on class records and the two passes that run registered functions. Static
 * registrars fill the two lists, and each pass copies its list, sorts the copy by name and runs
 * it. Parent links let IsA and FindProperty climb from a class to its ancestors.
 */
#include "ClassRecord.h"

#include <algorithm>

namespace fw {

ClassRecord::ClassRecord(std::string name, ClassRecord const* parent, std::function<Ref<Object>()> factory)
    : m_name(std::move(name))
    , m_parent(parent)
    , m_factory(std::move(factory))
{
}

bool ClassRecord::IsA(ClassRecord const& other) const
{
    // Compares addresses, not names: a class has one record, built once, and counts as its own
    // kind.
    for (auto const* record = this; record; record = record->m_parent) {
        if (record == &other)
            return true;
    }
    return false;
}

ClassRecord::Property const* ClassRecord::FindProperty(std::string_view name) const
{
    // Starts at the class itself, so its own property hides an ancestor's of the same name.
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
    // A class defined with a null factory, as Control is, ends here.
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
    // Local to the function, so the list exists whichever source file's registrar runs first.
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry>& Finalizers()
{
    static std::vector<Entry> entries;
    return entries;
}

// ASCII folding only: the toolkit sets the user's locale before the pass runs,
// and std::tolower would then sort by it. Names equal but for case fall back to
// their bytes, so the order does not depend on the order of linking.
unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool LessCaseInsensitive(Entry const& a, Entry const& b)
{
    auto folded = [](unsigned char x, unsigned char y) { return Fold(x) < Fold(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), folded))
        return true;
    // Reached when a does not fold below b. If b does not fold below a either, bytes decide: "Box"
    // and "box" fold alike, and 'B' (66) puts "Box" first.
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), folded))
        return false;
    return a.name < b.name;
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
    // Runs from a copy, so a function that registers another cannot upset the loop; the newcomer
    // waits for a later pass.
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
