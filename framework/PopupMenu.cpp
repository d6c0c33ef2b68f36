#include "PopupMenu.h"

#include "Exceptions.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace fw {

FW_DEFINE_CLASS(PopupMenu, "PopupMenu", RectControl, Factory<PopupMenu>(),
    self.AddProperty("InitialValue", ValueType::String, &PopupMenu::SetInitialValue)
        .AddProperty("ListIndex", ValueType::Int32, &PopupMenu::SetListIndex));

namespace {

// A doubled ampersand shows as one.
String Shown(std::string_view item)
{
    String shown;
    for (size_t i = 0; i < item.size(); ++i) {
        shown += item[i];
        if (item[i] == '&' && i + 1 < item.size() && item[i + 1] == '&')
            ++i;
    }
    return shown;
}

// One item per CR-separated text; a CR at the very end starts no item.
std::vector<String> ItemsOf(std::string_view initialValue)
{
    std::vector<String> items;
    for (size_t start = 0;;) {
        auto const end = initialValue.find('\r', start);
        items.push_back(Shown(initialValue.substr(start, end - start))); // npos - start: to the end
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (items.back().empty())
        items.pop_back();
    return items;
}

}

std::vector<Control::EventInfo> PopupMenu::Events() const
{
    auto events = RectControl::Events();
    events.push_back({ "Change", "( " + Record().Name() + " )" });
    return events;
}

void PopupMenu::SetInitialValue(String const& initialValue)
{
    m_items = ItemsOf(initialValue);
    auto* combo = static_cast<QComboBox*>(Widget());
    if (!combo) {
        if (m_listIndex >= int32_t(m_items.size()))
            m_listIndex = -1;
        return;
    }
    int const before = combo->currentIndex();
    {
        // Qt selects the first item added to an empty box; the row stays as it was.
        QSignalBlocker blocker(combo);
        combo->clear();
        for (auto const& item : m_items)
            combo->addItem(QString::fromStdString(item));
        combo->setCurrentIndex(before < combo->count() ? before : -1);
    }
    if (combo->currentIndex() != before)
        DispatchEvent("Change");
}

int32_t PopupMenu::ListCount() const
{
    return int32_t(m_items.size());
}

String PopupMenu::List(int32_t row) const
{
    if (row < 0 || row >= ListCount())
        throw InvalidArgumentException("no row " + std::to_string(row) + " in a popup menu of " + std::to_string(ListCount()));
    return m_items[size_t(row)];
}

int32_t PopupMenu::ListIndex() const
{
    auto* combo = static_cast<QComboBox*>(Widget());
    return combo ? combo->currentIndex() : m_listIndex;
}

void PopupMenu::SetListIndex(int32_t row)
{
    if (row < -1 || row >= ListCount())
        throw InvalidArgumentException("no row " + std::to_string(row) + " in a popup menu of " + std::to_string(ListCount()));
    m_listIndex = row;
    if (auto* combo = static_cast<QComboBox*>(Widget()))
        combo->setCurrentIndex(row);
}

QWidget* PopupMenu::MakeWidget(QWidget* contentArea)
{
    auto* combo = new QComboBox(contentArea);
    combo->setEditable(false);
    combo->setFocusPolicy(Qt::TabFocus);
    for (auto const& item : m_items)
        combo->addItem(QString::fromStdString(item));
    combo->setCurrentIndex(m_listIndex);
    WeakPtr<PopupMenu> weak(this);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [weak](int row) {
        if (auto control = weak.lock()) {
            control->m_listIndex = row;
            control->DispatchEvent("Change");
        }
    });
    return combo;
}

}
