#include "foundation/wheelrule.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace {

/** The boxes whose value the toolkit turns under the wheel. */
bool turnsUnderTheWheel(const QObject *p_widget)
{
    return qobject_cast<const QComboBox *>(p_widget) || qobject_cast<const QAbstractSpinBox *>(p_widget);
}

} // namespace

void WheelRule::install()
{
    auto *application = qApp;
    if (!application || application->findChild<WheelRule *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new WheelRule(application));
}

bool WheelRule::wheelChanges(const QWidget *p_box)
{
    return !turnsUnderTheWheel(p_box) || p_box->hasFocus();
}

bool WheelRule::eventFilter(QObject *p_watched, QEvent *p_event)
{
    switch (p_event->type()) {
    case QEvent::Polish:
        // The toolkit gives these boxes the focus on a turn of the wheel over them, which
        // would let the turn change them after all.
        if (auto *box = qobject_cast<QWidget *>(p_watched);
            box && turnsUnderTheWheel(box) && (box->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            box->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        // Ignored by the box, the turn goes on to its parents, up to the scroll area that
        // holds it.
        if (auto *box = qobject_cast<QWidget *>(p_watched); box && !wheelChanges(box)) {
            p_event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
