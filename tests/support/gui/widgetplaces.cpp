#include "support/gui/widgetplaces.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QStackedWidget>
#include <QWidget>

namespace KelvorTest {

namespace {

/** The widget's name within its window: each holder's class and object name, and for a
 *  page of a stack the page's number, so that another page's parts are other parts. */
QString nameOf(const QWidget &p_widget, const QWidget &p_window)
{
    QStringList path;
    for (const QWidget *widget = &p_widget; widget && widget != &p_window; widget = widget->parentWidget()) {
        QString step = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            step += QLatin1Char(' ') + widget->objectName();
        if (const auto *stack = qobject_cast<const QStackedWidget *>(widget->parentWidget()))
            step += QStringLiteral(" (page %1)").arg(stack->indexOf(const_cast<QWidget *>(widget)));
        path.prepend(step);
    }
    return path.join(QLatin1Char('/'));
}

/** Whether the widget is what a list or a panel's facts scroll through, or a part of it. */
bool isContents(const QWidget &p_widget, const QWidget &p_window)
{
    for (const QWidget *holder = p_widget.parentWidget(); holder && holder != &p_window; holder = holder->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(holder) || holder->property("holdsStill").toBool())
            return true;
    }
    return false;
}

QString described(const QRect &p_rect)
{
    return QStringLiteral("%1, %2, %3 x %4").arg(p_rect.x()).arg(p_rect.y()).arg(p_rect.width()).arg(p_rect.height());
}

} // namespace

WidgetPlaces WidgetPlaces::of(const QWidget &p_window)
{
    WidgetPlaces places;
    places.m_places.insert(QStringLiteral("the window"), QRect(QPoint(0, 0), p_window.size()));
    QHash<QString, int> seen;
    const auto add = [&](const QString &p_name, const QRect &p_rect) {
        const int n = seen[p_name]++;
        places.m_places.insert(n == 0 ? p_name : QStringLiteral("%1 #%2").arg(p_name).arg(n + 1), p_rect);
    };
    for (const QWidget *widget : p_window.findChildren<QWidget *>()) {
        if (widget->window() != &p_window || !widget->isVisible() || isContents(*widget, p_window))
            continue;
        const QString name = nameOf(*widget, p_window);
        add(name, QRect(widget->mapTo(&p_window, QPoint(0, 0)), widget->size()));
        // A list's columns are where its reader finds a figure: they hold still too. The
        // last one may stretch to the list's edge, which a scroll bar moves.
        const auto *view = qobject_cast<const QAbstractItemView *>(widget);
        const QHeaderView *heading = view ? view->findChild<QHeaderView *>() : nullptr;
        if (!heading || heading->orientation() != Qt::Horizontal || heading->isHidden())
            continue;
        const QPoint origin = heading->mapTo(&p_window, QPoint(0, 0));
        const int last = heading->logicalIndex(heading->count() - 1);
        for (int section = 0; section < heading->count(); ++section) {
            if (heading->isSectionHidden(section))
                continue;
            const int width = section == last && heading->stretchLastSection() ? 0 : heading->sectionSize(section);
            add(QStringLiteral("%1, column %2").arg(name).arg(section),
                QRect(origin.x() + heading->sectionViewportPosition(section), origin.y(), width, 0));
        }
    }
    return places;
}

QStringList WidgetPlaces::movedIn(const WidgetPlaces &p_after) const
{
    QStringList moved;
    for (auto place = m_places.cbegin(); place != m_places.cend(); ++place) {
        const auto now = p_after.m_places.constFind(place.key());
        if (now != p_after.m_places.cend() && *now != place.value())
            moved << QStringLiteral("%1 from %2 to %3").arg(place.key(), described(place.value()), described(*now));
    }
    return moved;
}

void settleLayout(const QWidget &p_window)
{
    WidgetPlaces before = WidgetPlaces::of(p_window);
    for (int turn = 0, still = 0; turn < 100 && still < 10; ++turn) {
        QCoreApplication::processEvents();
        WidgetPlaces now = WidgetPlaces::of(p_window);
        still = before.movedIn(now).isEmpty() ? still + 1 : 0;
        before = std::move(now);
    }
}

} // namespace KelvorTest
