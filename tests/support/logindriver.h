#pragma once
#include "foundation/frmidentification.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace KelvorTest {

/** Logs in through the login dialog on screen (the modal widget a ModalWatch hands over), as
 *  a person does: picks the login type and the name in the lists, types the password and
 *  presses Return. A dialog that stays open afterwards (a refused password) is closed by the
 *  watch. False when the widget is no login dialog or the name is not offered. */
inline bool logInThroughDialog(QWidget *p_modal, const QString &p_login, const QString &p_password,
                               bool p_vendor = false)
{
    auto *dialog = qobject_cast<frmIdentification *>(p_modal);
    if (!dialog)
        return false;
    QComboBox *names = nullptr;
    for (QComboBox *box : dialog->findChildren<QComboBox *>()) {
        if (box->itemText(0) == QLatin1String("User Login")) {
            if (p_vendor)
                box->setCurrentIndex(1);
        } else {
            names = box;
        }
    }
    QLineEdit *password = nullptr;
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>()) {
        if (field->echoMode() == QLineEdit::Password)
            password = field;
    }
    if (!names || !password || names->findText(p_login) < 0)
        return false;
    names->setCurrentIndex(names->findText(p_login));
    QTest::keyClicks(password, p_password);
    QTest::keyClick(password, Qt::Key_Return);
    return true;
}

} // namespace KelvorTest
