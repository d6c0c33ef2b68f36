/*
 * Hands out the two tool bar extension icons as engines that at first hold only what is needed to
 * ask for them: base style, pixmap and direction. The first call that needs pixels, a size, a name
 * or a null check goes through Icon(), which asks the base style once and keeps the answer for
 * later calls. Other standard icons come straight from QProxyStyle.
 */
#include "FrameworkStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <optional>

namespace fw {

namespace {

// Asks the base style for its icon when the icon is first used.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(QStyle* base, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_base(base)
        , m_which(which)
        , m_direction(direction)
    {
    }

    void paint(QPainter* painter, QRect const& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(QSize const& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(QSize const& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(QSize const& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

    // This has to load the icon to answer, so even a null check ends the deferral.
    bool isNull() override { return Icon().isNull(); }

    QString iconName() override { return Icon().name(); }

    QString key() const override { return QStringLiteral("fw::DeferredIconEngine"); }

    QIconEngine* clone() const override
    {
        auto* copy = new DeferredIconEngine(m_base, m_which, m_direction);
        // A copy made after the first use shares the loaded icon; one made before it loads its own
        // later.
        copy->m_icon = m_icon;
        return copy;
    }

private:
    QIcon const& Icon()
    {
        if (!m_icon) {
            // Set before the base is looked at: if the style is gone, an empty icon is kept and
            // the question is not asked again.
            m_icon = QIcon();
            if (m_base) {
                // The icon depends on the layout direction only.
                QStyleOption option;
                option.direction = m_direction;
                *m_icon = m_base->standardIcon(m_which, &option);
            }
        }
        return *m_icon;
    }

    // Becomes null by itself when the style is deleted while an icon still lives.
    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    std::optional<QIcon> m_icon;
};

}

QIcon FrameworkStyle::standardIcon(StandardPixmap which, QStyleOption const* option, QWidget const* widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // Mirrored for right-to-left text: the direction is taken now, as the base would.
    auto const direction = option ? option->direction : QGuiApplication::layoutDirection();
    return QIcon(new DeferredIconEngine(baseStyle(), which, direction));
}

}
