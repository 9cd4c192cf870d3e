#include "entry/entrystorage.h"

#include "foundation/columnfit.h"
#include "foundation/elidedlabel.h"
#include "foundation/settingkeys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QToolBox>

#include <algorithm>


namespace EntryStorage {

namespace {

/** Gives the splitters their sizes when the window first comes on screen: before, they
 *  have no room to share out, and sizes given then are lost. Then a pane that comes to
 *  need more room than it has (the name of a discount chosen wraps on more lines) takes it
 *  from the panes beside, down to their least: a splitter does not look again by itself.
 *  And until the user moves a splitter, a pane that comes to want more width than it has
 *  (a line of a long name added, a customer chosen) takes what a pane beside has beyond
 *  what that one wants. */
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
        connect(m_main, &QSplitter::splitterMoved, this, [this] { m_movedByUser = true; });
        // A list's names and figures change its width without a change to the pane's form.
        const QList<ColumnFit *> fits = m_main->findChildren<ColumnFit *>();
        for (ColumnFit *fit : fits)
            connect(fit, &ColumnFit::widthsChanged, this, &SplitterSizes::fitSoon);
        // Nor does a catalogue that opens another page, of other lists.
        const QList<QToolBox *> boxes = m_main->findChildren<QToolBox *>();
        for (QToolBox *box : boxes)
            connect(box, &QToolBox::currentChanged, this, &SplitterSizes::fitSoon);
    }

    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_event->type() == QEvent::LayoutRequest) {
            // Looked at once the pane's layout is done: its least may grow while the
            // splitter lays it out (a row that stands its parts below each other at the width
            // it is given), and the splitter then gives the pane its new least without moving
            // the one after.
            fitSoon();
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
    void fitSoon()
    {
        if (!m_shown || m_fitQueued)
            return;
        m_fitQueued = true;
        QMetaObject::invokeMethod(this, &SplitterSizes::fitPanes, Qt::QueuedConnection);
    }

    void fitPanes()
    {
        m_fitQueued = false;
        if (!m_movedByUser)
            shareSpareWidth(*m_main, *static_cast<QWidget *>(parent()));
        for (QSplitter *splitter : {m_main, m_right}) {
            for (int pane = 0; pane < splitter->count(); ++pane) {
                if (lacksRoom(*splitter, pane)) {
                    splitter->refresh();
                    break;
                }
            }
        }
    }

    /** The width the pane needs: its form's least, and every column of the lists it shows
     *  (p_names false); or the width it would like: its form's, the lists' names and the
     *  names its labels shorten whole too (p_names true). */
    static int wantedWidth(const QWidget &p_pane, bool p_names)
    {
        int wanted = std::max(p_pane.minimumSizeHint().width(), p_pane.minimumWidth());
        if (p_names) {
            wanted = std::max(wanted, p_pane.sizeHint().width());
            // A name shortened in its label (a form's size hint may leave out a row across
            // its columns).
            const QList<ElidedLabel *> labels = p_pane.findChildren<ElidedLabel *>();
            for (const ElidedLabel *label : labels) {
                if (label->isVisible() && label->isElided())
                    wanted = std::max(wanted, p_pane.width() + label->QLabel::minimumSizeHint().width() - label->width());
            }
        }
        const QList<QAbstractItemView *> views = p_pane.findChildren<QAbstractItemView *>();
        for (const QAbstractItemView *view : views) {
            const ColumnFit *fit = ColumnFit::of(view);
            if (!fit || !view->isVisible())
                continue;
            const int columns = p_names ? fit->widthForWholeNames() : fit->widthForAllColumns();
            wanted = std::max(wanted, p_pane.width() + columns - fit->unshownScrollBar() - view->width());
        }
        return wanted;
    }

    /** Moves width from panes wider than they need to panes narrower, then from panes
     *  wider than they would like to panes narrower: figures whole before names whole.
     *  What the panes still lack, a window of no chosen size widens by, as far as its
     *  screen lets it. */
    static void shareSpareWidth(QSplitter &p_splitter, QWidget &p_window)
    {
        QList<int> sizes = p_splitter.sizes();
        bool moved = false;
        QList<int> wanted;
        for (const bool names : {false, true}) {
            wanted.clear();
            for (int pane = 0; pane < p_splitter.count(); ++pane)
                wanted << (p_splitter.widget(pane)->isHidden() ? 0 : wantedWidth(*p_splitter.widget(pane), names));
            for (int taker = 0; taker < sizes.size(); ++taker) {
                for (int giver = 0; giver < sizes.size() && sizes.at(taker) < wanted.at(taker); ++giver) {
                    const int given = std::min(wanted.at(taker) - sizes.at(taker), sizes.at(giver) - wanted.at(giver));
                    if (giver == taker || given <= 0)
                        continue;
                    sizes[giver] -= given;
                    sizes[taker] += given;
                    moved = true;
                }
            }
        }
        int lacking = 0;
        for (int pane = 0; pane < sizes.size(); ++pane)
            lacking += std::max(0, wanted.at(pane) - sizes.at(pane));
        const QScreen *screen = p_window.screen();
        if (lacking > 0 && screen && !WindowGeometry::sizeChosen(&p_window)) {
            const int room = screen->availableGeometry().width() - WindowGeometry::FrameRoom.width() - p_window.width();
            if (const int wider = std::min(lacking, room); wider > 0) {
                WindowGeometry::place(&p_window, p_window.pos(), p_window.size() + QSize(wider, 0));
                if (QLayout *layout = p_window.layout())
                    layout->activate();
                for (int pane = 0, left = wider; pane < sizes.size() && left > 0; ++pane) {
                    const int more = std::min(left, std::max(0, wanted.at(pane) - sizes.at(pane)));
                    sizes[pane] += more;
                    left -= more;
                }
                moved = true;
            }
        }
        if (moved)
            p_splitter.setSizes(sizes);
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
    bool m_movedByUser = false;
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
