/*
 * Asks for a database campaign in one of two modes, fixed by the constructor used. The mode
 * decides which single input widget is built, and accept branches on it again to check the input.
 * Only input that passes is copied to the caller's target and to the answer map before the dialog
 * closes.
 */
#include "setup/frmopendb.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "setup/dbinfoswidget.h"
#include "setup/localdatabaselist.h"

#include "campaign/dbinfos.h"

// The pointer's type selects the mode, so a bare nullptr would be ambiguous between the two
// constructors; a null pointer must be typed.
frmOpenDB::frmOpenDB(KELVOR::DBInfos *p_infos, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_mode(Mode::MySQL), m_infosTarget(p_infos)
{
    createUI();
}

frmOpenDB::frmOpenDB(int *p_number, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_mode(Mode::LocalDatabase), m_numberTarget(p_number)
{
    createUI();
}

void frmOpenDB::createUI()
{
    setObjectName(QStringLiteral("frmOpenDB"));
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("database48.png")));
    // Only the widget of the current mode is created and the other pointer stays null, so code
    // using either must test m_mode first.
    if (m_mode == Mode::MySQL) {
        setHeaderText(tr("Open MySQL DB Campaign"));
        m_connection = new DBInfosWidget;
        m_connection->setObjectName(QStringLiteral("m_connection"));
        setCentralWidget(m_connection);
    } else {
        setHeaderText(tr("Open Local DB Campaign"));
        m_databases = new LocalDatabaseList;
        m_databases->setObjectName(QStringLiteral("m_databases"));
        setCentralWidget(m_databases);
        // A double click goes through the same accept as OK, with the same checks.
        connect(m_databases, &QListWidget::doubleClicked, this, &frmOpenDB::accept);
    }
    setWindowTitle(headerText());
    connect(this, &KELVORDialog::btnOKClicked, this, &frmOpenDB::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmOpenDB::reject);
}

QVariantMap frmOpenDB::answer() const
{
    return m_answer;
}

void frmOpenDB::refuse(const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, tr("Open Database"), p_text, QMessageBox::Ok);
}

void frmOpenDB::accept()
{
    if (m_mode == Mode::LocalDatabase) {
        const std::optional<unsigned int> number = m_databases->currentNumber();
        if (!number) {
            refuse(tr("You need to select a DB Campaign to open."));
            m_databases->setFocus();
            return;
        }
        // The target may be null; the answer map is filled either way.
        if (m_numberTarget)
            *m_numberTarget = int(*number);
        m_selectedName = m_databases->currentItem()->text();
        m_answer = {{QStringLiteral("number"), int(*number)}, {QStringLiteral("name"), m_selectedName}};
        KELVORDialog::accept();
        return;
    }

    const KELVOR::DBInfos infos = m_connection->getDBInfos();
    // The returned text doubles as the message to show, and an empty one means that nothing is
    // missing.
    const QString missing = DBInfosWidget::missingField(infos);
    if (!missing.isEmpty()) {
        refuse(missing);
        return;
    }
    if (m_infosTarget)
        *m_infosTarget = infos;
    m_answer = {{QStringLiteral("host"), infos.getHost()},         {QStringLiteral("database"), infos.getDatabase()},
                {QStringLiteral("user"), infos.getUser()},         {QStringLiteral("password"), infos.getPassword()},
                {QStringLiteral("port"), infos.getPort()}};
    KELVORDialog::accept();
}
