/*
 * Shows and reads back the connection data of a MySQL campaign. Both constructors build the same
 * form, and the second then fills it from a record. getDBInfos() makes a new record from the
 * fields, which a dialog can pass to missingField() before using it. The host list goes from the
 * settings into the combo box at creation and back at destruction.
 */
#include "setup/dbinfoswidget.h"

#include "foundation/formbuilder.h"
#include "foundation/settingkeys.h"
#include "setup/portfield.h"

#include "campaign/dbinfos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QBoxLayout>

DBInfosWidget::DBInfosWidget(QWidget *p_parent) : QWidget(p_parent)
{
    createUI();
}

DBInfosWidget::DBInfosWidget(const KELVOR::DBInfos &p_infos, QWidget *p_parent) : QWidget(p_parent)
{
    createUI();
    // Sets only the edit text and adds no entry to the list; storeHostHistory() picks the text up
    // from there.
    m_host->setEditText(p_infos.getHost());
    m_database->setText(p_infos.getDatabase());
    m_username->setText(p_infos.getUser());
    m_password->setText(p_infos.getPassword());
    m_port->setValue(p_infos.getPort());
}

DBInfosWidget::~DBInfosWidget()
{
    // The child widgets still exist here, as QWidget's own destructor deletes them afterwards, so
    // the host box can be read.
    storeHostHistory();
}

void DBInfosWidget::createUI()
{
    FormBuilder form(this);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    m_host = form.field<QComboBox>(tr("&Host :"), "m_host");
    m_host->setEditable(true);
    m_host->setMinimumWidth(200);
    m_database = form.field<QLineEdit>(tr("&Database :"), "m_database");
    m_username = form.field<QLineEdit>(tr("&Username :"), "m_username");
    m_password = form.field<QLineEdit>(tr("&Password :"), "m_password");
    m_password->setEchoMode(QLineEdit::Password);

    m_port = form.row(tr("P&ort :"), new PortField(DefaultPort), "m_portField");

    // "localhost" leads the list whatever was stored; a stored duplicate of it is dropped.
    QStringList hosts{QStringLiteral("localhost")};
    hosts += SettingKeys::PreviousHosts.value();
    hosts.removeDuplicates();
    m_host->addItems(hosts);
}

KELVOR::DBInfos DBInfosWidget::getDBInfos() const
{
    KELVOR::DBInfos infos;
    infos.setHost(m_host->currentText());
    infos.setDatabase(m_database->text());
    infos.setUser(m_username->text());
    infos.setPassword(m_password->text());
    infos.setPort(m_port->value());
    return infos;
}

QString DBInfosWidget::missingField(const KELVOR::DBInfos &p_infos)
{
    if (p_infos.getHost().isEmpty())
        return tr("Please enter the host name.");
    if (p_infos.getDatabase().isEmpty())
        return tr("Please enter the database name.");
    if (p_infos.getUser().isEmpty())
        return tr("Please enter a username.");
    return QString();
}

void DBInfosWidget::storeHostHistory() const
{
    // The current text goes first, and removeDuplicates() keeps first occurrences: "b" typed over
    // the list localhost, a, b is stored as b, localhost, a.
    QStringList hosts{m_host->currentText()};
    for (int i = 0; i < m_host->count(); ++i)
        hosts << m_host->itemText(i);
    hosts.removeDuplicates();
    hosts.removeAll(QString());
    SettingKeys::PreviousHosts.setValue(hosts);
}
