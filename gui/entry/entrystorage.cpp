#include "entry/entrystorage.h"

#include "foundation/settingkeys.h"

#include <QEvent>
#include <QLayout>
#include <QSettings>
#include <QSplitter>


namespace EntryStorage {

namespace {

/** Gives the splitters their sizes when the window first comes on screen: before, they
 *  have no room to share out, and sizes given then are lost. Then a pane that comes to
 *  need more room than it has (the name of a discount chosen wraps on more lines) takes it
 *  from the panes beside, down to their least: a splitter does not look again by itself. */
class SplitterSizes : public QObject
{
public:
    SplitterSizes(QWidget *p_window, const char *p_name, QSplitter *p_main, QSplitter *p_right)
        : QObject(p_window), m_name(QString::fromLatin1(p_name)), m_main(p_main), m_right(p_right)
    {
        p_window->installEventFilter(this);
        for (QSplitter *splitter : {m_main, m_right}) {
            for (int pane = 0; pane < splitter->count(); ++pane)
                splitter->widget(pane)->installEventFilter(this);
        }
    }

    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_event->type() == QEvent::LayoutRequest && m_shown) {
            // Looked at once the pane's layout is done: its least may grow while the
            // splitter lays it out (a row that stands its parts below each other at the width
            // it is given), and the splitter then gives the pane its new least without moving
            // the one after.
            if (!m_fitQueued) {
                m_fitQueued = true;
                QMetaObject::invokeMethod(this, &SplitterSizes::fitPanes, Qt::QueuedConnection);
            }
            return false;
        }
        if (p_event->type() == QEvent::Show && p_watched == parent() && !m_shown) {
            m_shown = true;
            const WindowGeometry geometry(m_name);
            // A window of no stored size opens at its form's size, with the splitters' handles
            // (which their size hints leave out).
            auto *window = static_cast<QWidget *>(parent());
            if (!QSettings().contains(geometry.sizeKey())) {
                const QSize handles(m_main->handleWidth() * (m_main->count() - 1),
                                    m_right->handleWidth() * (m_right->count() - 1));
                WindowGeometry::place(window, window->pos(), window->size().expandedTo(window->sizeHint() + handles));
                if (window->layout())
                    window->layout()->activate();
            }
            // The panes are measured as they are now: the layouts inside a splitter are not
            // laid out with the window's, and a nested one still gives the size it had before
            // the names and amounts were filled in.
            for (QSplitter *splitter : {m_right, m_main}) {
                for (int pane = 0; pane < splitter->count(); ++pane) {
                    if (QLayout *layout = splitter->widget(pane)->layout())
                        layout->activate();
                }
            }
            // Without stored sizes, each pane shows what it holds and the rest goes two to
            // three, and half and half.
            WindowGeometry::shareOut(m_main, {2, 3});
            WindowGeometry::shareOut(m_right, {1, 1});
            geometry.restoreSplitter(m_main, QStringLiteral("MainSplitters"));
            geometry.restoreSplitter(m_right, QStringLiteral("RightSplitters"));
            // Shared out in a narrow window, a pane may have come below its least: looked at
            // once the window is laid out at its size.
            QMetaObject::invokeMethod(this, &SplitterSizes::fitPanes, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void fitPanes()
    {
        m_fitQueued = false;
        for (QSplitter *splitter : {m_main, m_right}) {
            for (int pane = 0; pane < splitter->count(); ++pane) {
                if (lacksRoom(*splitter, pane)) {
                    splitter->refresh();
                    break;
                }
            }
        }
    }

    /** Whether the pane is smaller than the least its form needs, along the splitter, or
     *  reaches into the pane after it. */
    static bool lacksRoom(const QSplitter &p_splitter, int p_pane)
    {
        const QWidget *widget = p_splitter.widget(p_pane);
        const QSize least = widget->minimumSizeHint().expandedTo(widget->minimumSize());
        const bool vertical = p_splitter.orientation() == Qt::Vertical;
        if (vertical ? widget->height() < least.height() : widget->width() < least.width())
            return true;
        const QWidget *next = p_pane + 1 < p_splitter.count() ? p_splitter.widget(p_pane + 1) : nullptr;
        return next && (vertical ? widget->geometry().bottom() >= next->y() : widget->geometry().right() >= next->x());
    }

    bool m_shown = false;
    bool m_fitQueued = false;
    QString m_name;
    QSplitter *m_main;
    QSplitter *m_right;
};

} // namespace

void restoreGeometry(QWidget *p_window, const char *p_name, QSplitter *p_main, QSplitter *p_right)
{
    WindowGeometry(QString::fromLatin1(p_name)).restore(p_window, QPoint(30, 30), QSize(800, 600));
    new SplitterSizes(p_window, p_name, p_main, p_right);
}

void saveGeometry(const QWidget *p_window, const char *p_name, const QSplitter *p_main, const QSplitter *p_right)
{
    const WindowGeometry geometry(QString::fromLatin1(p_name));
    geometry.save(p_window);
    geometry.saveSplitter(p_main, QStringLiteral("MainSplitters"));
    geometry.saveSplitter(p_right, QStringLiteral("RightSplitters"));
}

} // namespace EntryStorage
