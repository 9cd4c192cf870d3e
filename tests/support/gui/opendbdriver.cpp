/*
 * Fills in a connection dialog from the given data and confirms it, setting the values directly
 * rather than sending keys.
 */
#include "support/gui/opendbdriver.h"

#include "support/gui/dialogdriver.h"
#include "support/gui/widgetfinder.h"

#include "campaign/dbinfos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace KelvorTest {

bool openMySQLDialog(QDialog &p_dialog, const KELVOR::DBInfos &p_infos, std::source_location p_where)
{
    auto *host = named<QComboBox>(&p_dialog, "m_host", p_where);
    auto *database = named<QLineEdit>(&p_dialog, "m_database", p_where);
    auto *user = named<QLineEdit>(&p_dialog, "m_username", p_where);
    auto *password = named<QLineEdit>(&p_dialog, "m_password", p_where);
    auto *changePort = named<QPushButton>(&p_dialog, "m_changePort", p_where);
    auto *port = named<QSpinBox>(&p_dialog, "m_port", p_where);
    // All six widgets are looked up before the first is changed, so a missing one leaves the
    // dialog as it was.
    if (!host || !database || !user || !password || !changePort || !port)
        return false;
    host->setEditText(p_infos.getHost());
    database->setText(p_infos.getDatabase());
    user->setText(p_infos.getUser());
    password->setText(p_infos.getPassword());
    // Checked before the port is set, so a slot directly connected to the button cannot override
    // the value afterwards.
    changePort->setChecked(true);
    // QSpinBox clamps the value to its own range.
    port->setValue(int(p_infos.getPort()));
    return DialogDriver(p_dialog).ok(p_where);
}

} // namespace KelvorTest
