/*
 * Holds the menu tree and finds items by index, by name among the direct children, or by name at
 * any depth. Choosing an item named after a standard edit command performs that command on the
 * focused widget.
 */
#include "MenuItem.h"

#include "EditCommands.h"

namespace fw {

FW_DEFINE_CLASS(MenuItem, "MenuItem", fw::Object, Factory<MenuItem>(),
    self.AddOperation("Append")
        .AddOperation("Child")
        .AddOperation("Item")
        .AddOperation("Count")
        .AddProperty("Name", ValueType::String, &MenuItem::SetName)
        .AddProperty("AutoEnable", ValueType::Boolean, &MenuItem::SetAutoEnable)
        .AddProperty("Text", ValueType::String, &MenuItem::SetText)
        .AddProperty("Visible", ValueType::Boolean, &MenuItem::SetVisible)
        .AddProperty("KeyboardShortcut", ValueType::String, &MenuItem::SetKeyboardShortcut));

void MenuItem::Append(Ref<MenuItem> const& child)
{
    // Nil raises here, so the searches can use each child untested.
    m_children.push_back(NotNil(child, "the appended menu item"));
}

Ref<MenuItem> MenuItem::Item(int32_t index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_children[size_t(index)];
}

Ref<MenuItem> MenuItem::Child(String const& name) const
{
    for (auto const& child : m_children) {
        if (child->Name() == name)
            return child;
    }
    return nullptr;
}

// Goes depth first: a match inside the first child comes before a later direct child. The item
// itself is not tested.
Ref<MenuItem> MenuItem::_Lookup(String const& name) const
{
    for (auto const& child : m_children) {
        if (child->Name() == name)
            return child;
        if (auto found = child->_Lookup(name))
            return found;
    }
    return nullptr;
}

void MenuItem::Activate()
{
    // An item with another name does nothing here.
    if (auto command = EditCommands::ForItem(m_name))
        EditCommands::Perform(*command, EditCommands::Focused());
}

}
