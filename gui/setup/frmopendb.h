#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/dbinfos.h"

class DBInfosWidget;
class LocalDatabaseList;

namespace KELVOR {
class DBInfos;
}

/** Asks which database campaign to open: in MySQL mode the connection data (the caller
 *  opens the campaign with them), in local-database mode one of the local databases (the
 *  caller opens that number). The caller's record or number is written only on accept. */
class frmOpenDB : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    enum class Mode { MySQL = 1, LocalDatabase = 2 };

    /** MySQL mode; p_infos receives the connection data. */
    frmOpenDB(KELVOR::DBInfos *p_infos, QWidget *p_parent);
    /** Local-database mode; p_number receives the chosen database's number. */
    frmOpenDB(int *p_number, QWidget *p_parent);

    Mode mode() const { return m_mode; }
    /** Local-database mode: "number", "name"; MySQL mode: "host", "database", "user",
     *  "password", "port". Empty until accepted. */
    QVariantMap answer() const override;

    /** The text of the entry chosen (local-database mode); empty until accepted. */
    QString m_selectedName;

public Q_SLOTS:
    /** Refuses a missing host, database or user name (MySQL), or no chosen entry. */
    void accept() override;

private:
    void createUI();
    void refuse(const QString &p_text);

    const Mode m_mode;
    KELVOR::DBInfos *m_infosTarget = nullptr;
    int *m_numberTarget = nullptr;
    DBInfosWidget *m_connection = nullptr;
    QVariantMap m_answer;
    LocalDatabaseList *m_databases = nullptr;
};
