#pragma once

#include "ClassRecord.h"
#include "Strings.h"

#include <functional>
#include <optional>
#include <vector>

namespace fw {

// An item of a menu tree. Text "-" makes a separator; "&" marks the access
// key. KeyboardShortcut "Cmd+X" means the platform's command modifier (Ctrl
// here) with X; empty means none. The items named EditUndo, EditCut, EditCopy,
// EditPaste, EditClear and EditSelectAll carry out the standard editing
// commands on the focused text field or text area.
class MenuItem : public Object {
    FW_OBJECT(MenuItem)

public:
    MenuItem() = default;

    String const& Name() const { return m_name; }
    void SetName(String name) { m_name = std::move(name); }
    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool value) { m_autoEnable = value; }
    String const& Text() const { return m_text; }
    void SetText(String text) { m_text = std::move(text); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    // Empty when never set.
    std::optional<String> const& KeyboardShortcut() const { return m_shortcut; }
    void SetKeyboardShortcut(String shortcut) { m_shortcut = std::move(shortcut); }

    bool IsSeparator() const { return m_text == "-"; }

    void Append(Ref<MenuItem> const& child);
    int32_t Count() const { return int32_t(m_children.size()); }
    Ref<MenuItem> Item(int32_t index) const;
    // The direct child of that name, or nil.
    Ref<MenuItem> Child(String const& name) const;
    // The item of that name anywhere below this one, or nil.
    Ref<MenuItem> _Lookup(String const& name) const;

    // What choosing the item does; the framework's own items (quit, the edit
    // commands) need none of the program's.
    virtual void Activate();

private:
    String m_name;
    bool m_autoEnable { false };
    String m_text;
    bool m_visible { true };
    std::optional<String> m_shortcut;
    std::vector<Ref<MenuItem>> m_children;
};

}
