#include "foundation/wrapfit.h"

#include "foundation/elidedlabel.h"

#include <QEvent>
#include <QLabel>
#include <QWizard>

#include <algorithm>

namespace {

/** Keeps the texts of a wizard's header whole: the wizard measures its subtitle and fixes
 *  the header's height before the program's font reaches them, so that a larger font left
 *  the subtitle's last line out. Once the wizard has laid out a page's header (as it is
 *  shown, as the page changes, as it is resized), each text is given the height of its
 *  lines at its width and the header grows by what it lacked. */
class HeaderWatch : public QObject
{
public:
    explicit HeaderWatch(QWizard *p_wizard) : QObject(p_wizard), m_wizard(p_wizard)
    {
        m_wizard->installEventFilter(this);
        connect(m_wizard, &QWizard::currentIdChanged, this, &HeaderWatch::fitSoon);
    }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        const QEvent::Type type = p_event->type();
        if (p_watched == m_wizard && (type == QEvent::Show || type == QEvent::Resize || type == QEvent::LayoutRequest))
            fitSoon();
        return QObject::eventFilter(p_watched, p_event);
    }

private:
    /** After the wizard's own layout of the header, which it makes when it gets there. */
    void fitSoon() { QMetaObject::invokeMethod(this, &HeaderWatch::fit, Qt::QueuedConnection); }

    void fit()
    {
        // The header's texts are the wrapping labels outside the pages.
        for (QLabel *label : m_wizard->findChildren<QLabel *>()) {
            if (!label->isVisible() || !label->wordWrap() || inPage(*label))
                continue;
            const int lacking = label->heightForWidth(label->width()) - label->height();
            if (lacking <= 0)
                continue;
            label->setMinimumHeight(label->height() + lacking);
            QWidget *header = label->parentWidget();
            header->setFixedHeight(header->height() + lacking);
        }
    }

    static bool inPage(const QWidget &p_widget)
    {
        for (const QWidget *holder = p_widget.parentWidget(); holder; holder = holder->parentWidget()) {
            if (qobject_cast<const QWizardPage *>(holder))
                return true;
        }
        return false;
    }

    QWizard *m_wizard;
};

} // namespace

WrapFit::WrapFit(QLabel *p_label) : QObject(p_label), m_label(p_label)
{
    m_label->setWordWrap(true);
    m_label->installEventFilter(this);
}

void WrapFit::wizardHeader(QWizard *p_wizard)
{
    new HeaderWatch(p_wizard);
}

void WrapFit::wrapLongLines(QWidget *p_window)
{
    // A line of two dozen characters stands in any window; a label that shortens itself
    // already gives width back, down to the words it keeps whole, which are one line.
    constexpr int LongLine = 24;
    const QList<QLabel *> labels = p_window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const QString text = label->text();
        if (label->wordWrap() || qobject_cast<ElidedLabel *>(label) || !text.contains(QLatin1Char(' '))
            || text.contains(QLatin1Char('\n')))
            continue;
        if (label->minimumSizeHint().width() > label->fontMetrics().averageCharWidth() * LongLine)
            new WrapFit(label);
    }
}

bool WrapFit::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // A new text repaints the label without resizing it: the fit follows the paint too.
    const QEvent::Type type = p_event->type();
    if (p_watched == m_label && (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint))
        fit();
    return QObject::eventFilter(p_watched, p_event);
}

void WrapFit::fit()
{
    // A hidden label has no width of its own yet (a page not shown keeps whatever size it was
    // made or last drawn at, and drawing the window off screen lays it out there): the
    // height of lines at that width would count, in a window that reserves room for every
    // page, for nothing anyone sees.
    if (!m_label->isVisible())
        return;
    const Measure now{m_label->width(), m_label->text(), m_label->font()};
    if (now == m_fitted)
        return;
    m_fitted = now;
    // The label's own measure never falls below its minimum height: measured with the one
    // that a narrower width needed (as a page is shown before it is given its width), it
    // would keep that height, in an empty band around its lines, at every wider width.
    m_label->setMinimumHeight(0);
    m_label->setMinimumHeight(std::max(0, m_label->heightForWidth(now.width)));
}
