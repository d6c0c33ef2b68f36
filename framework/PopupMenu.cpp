#include "PopupMenu.h"

#include "Exceptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>

#include <utility>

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

// A combo box passes a new font on to its list at once, making the list and
// laying out all its items, though the list shows only when opened. Here the
// list takes the font from the event loop, or as the box is measured or
// opened, whichever comes first; the box is redrawn in the new font at once.
class PopupWidget final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        TakeFont();
        QComboBox::showPopup();
    }

    QSize sizeHint() const override
    {
        const_cast<PopupWidget*>(this)->TakeFont();
        return QComboBox::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        const_cast<PopupWidget*>(this)->TakeFont();
        return QComboBox::minimumSizeHint();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() != QEvent::FontChange) {
            QComboBox::changeEvent(event);
            return;
        }
        QWidget::changeEvent(event);
        if (!std::exchange(m_fontPending, true))
            QCoreApplication::postEvent(this, new QEvent(FontPending()));
    }

    void customEvent(QEvent* event) override
    {
        if (event->type() == FontPending())
            TakeFont();
        QComboBox::customEvent(event);
    }

private:
    static QEvent::Type FontPending()
    {
        static auto const type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    void TakeFont()
    {
        if (!std::exchange(m_fontPending, false))
            return;
        QEvent changed(QEvent::FontChange);
        QComboBox::changeEvent(&changed);
    }

    bool m_fontPending { false };
};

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
    auto* combo = new PopupWidget(contentArea);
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
