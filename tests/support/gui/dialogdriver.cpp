/*
 * Plays a person's mouse clicks and key presses on a dialog that is already shown, and tells how
 * it ended.
 */
#include "support/gui/dialogdriver.h"

#include "support/gui/widgetfinder.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace KelvorTest {

bool DialogDriver::click(const char *p_button, Where p_where)
{
    QPushButton *button = usable<QPushButton>(&m_dialog, p_button, p_where);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool DialogDriver::press(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers, Where p_where)
{
    if (!m_dialog.isVisible())
        return fail(QStringLiteral("%1 is not shown").arg(QString::fromLatin1(m_dialog.metaObject()->className())),
                    p_where);
    // Without a focused widget the dialog itself gets the key.
    QWidget *target = m_dialog.focusWidget();
    QTest::keyClick(target ? target : &m_dialog, p_key, p_modifiers);
    return true;
}

bool DialogDriver::accepted() const
{
    return !m_dialog.isVisible() && m_dialog.result() == QDialog::Accepted;
}

bool DialogDriver::rejected() const
{
    // A QDialog's result starts as Rejected, so without the visibility check an open dialog would
    // count as rejected.
    return !m_dialog.isVisible() && m_dialog.result() == QDialog::Rejected;
}

} // namespace KelvorTest
