#pragma once
#include "foundation/kelvordialog.h"

#include <memory>

class LocalDatabaseList;
class QPushButton;

namespace KELVOR {
class Campaign;
}

/** The local database campaigns: lists them, saves one as a campaign file, deletes one.
 *  A campaign with users is saved or deleted only after one of its administrators logged
 *  in. A campaign file has no place for the second series of orders and deliveries: the
 *  save says how many it leaves out and writes only when the person agrees (Cancel is the
 *  default). Opened only while no campaign is open. */
class frmLocalDB : public KELVORDialog
{
    Q_OBJECT

public:
    explicit frmLocalDB(QWidget *p_parent = nullptr);
    ~frmLocalDB() override;

public Q_SLOTS:
    /** The chosen database's number, name and file. */
    void showDBInfos();
    void saveToFile();
    void deleteDatabase();

private:
    void createUI();
    /** Whether the campaign may be saved or deleted: it has no users, or one of its
     *  administrators logged in now. */
    bool administratorAgrees(KELVOR::Campaign &p_campaign);
    /** The numbers of second-series orders and deliveries, one per line. */
    static QString secondSeriesCounts(unsigned int p_orders, unsigned int p_deliveries);

    LocalDatabaseList *m_databases = nullptr;
    QPushButton *m_infos = nullptr;
    QPushButton *m_saveToFile = nullptr;
    QPushButton *m_delete = nullptr;
};
