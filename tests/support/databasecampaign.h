#pragma once
#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "people/order.h"
#include "storage/campaigndatabase.h"
#include "storage/localdbmanager.h"
#include "storage/sqlstatement.h"
#include "support/campaigntestaccess.h"
#include "support/ordershop.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace KelvorTest {

/** A new database campaign of the engine, made through the facade's factory, and the way
 *  to open it again: a local database in a folder of its own, or an empty MariaDB database
 *  of the fixture server. */
class DatabaseCampaign
{
public:
    explicit DatabaseCampaign(const QString &p_engine, const QString &p_name = QStringLiteral("Fair"))
        : m_engine(TestDatabase::engineFormat(p_engine))
    {
        if (m_engine == KELVOR::StorageFormat::LocalDatabase) {
            KELVOR::LocalDBManager::getInstance()->setPath(m_folder.path());
        } else {
            m_server = TestDatabase::create(m_engine, TestDatabase::Content::Unopened);
            if (!m_server->isReady()) {
                m_error = m_server->errorText();
                return;
            }
            m_infos = m_server->infos();
        }
        bool ok = false;
        const QString script = TestDatabase::schemaScript(m_engine);
        campaign.reset(m_engine == KELVOR::StorageFormat::LocalDatabase
                           ? KELVOR::Campaign::newCampaign_LocalDB(p_name, script, &ok)
                           : KELVOR::Campaign::newCampaign_MySQLDB(p_name, QString(), &m_infos, script, &ok));
        if (!ok || campaign->getLastFileError() != KELVOR::FileErrorCode::NoError)
            m_error = QStringLiteral("creation failed (%1): %2")
                          .arg(int(campaign->getLastFileError()))
                          .arg(campaign->getLastDBError());
    }

    bool isReady() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    QString folder() const { return m_folder.path(); }

    /** Closes the campaign and opens its database again. */
    KELVOR::Campaign *reopen()
    {
        campaign.reset();
        campaign.reset(m_engine == KELVOR::StorageFormat::LocalDatabase
                           ? KELVOR::Campaign::openCampaign_LocalDB(0, QString())
                           : KELVOR::Campaign::openCampaign_MySQLDB(m_infos));
        return campaign.get();
    }

    /** Another program on the same database: a campaign of its own, opened beside this
     *  one (its own connection), which stays open. */
    std::unique_ptr<KELVOR::Campaign> openBeside() const
    {
        return std::unique_ptr<KELVOR::Campaign>(m_engine == KELVOR::StorageFormat::LocalDatabase
                                                     ? KELVOR::Campaign::openCampaign_LocalDB(0, QString())
                                                     : KELVOR::Campaign::openCampaign_MySQLDB(m_infos));
    }

    /** Runs a statement on the campaign's database. */
    bool execute(const QString &p_statement) const
    {
        return campaign->getDatabase()->executeQuery(p_statement);
    }

    /** Makes the database of the campaign (this one's, wherever it went) refuse every
     *  statement of the kind ("INSERT", "UPDATE", "DELETE") on the table with the driver
     *  text "refused", as a constraint would, until allow() with the same arguments. */
    bool refuse(const KELVOR::Campaign &p_campaign, const QString &p_table, const QString &p_statement) const
    {
        const QString trigger = m_engine == KELVOR::StorageFormat::LocalDatabase
                                    ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                                                     "'refused'); END")
                                    : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW SIGNAL SQLSTATE "
                                                     "'45000' SET MESSAGE_TEXT = 'refused'");
        return p_campaign.getDatabase()->executeQuery(trigger.arg(triggerName(p_table, p_statement), p_statement, p_table));
    }
    bool allow(const KELVOR::Campaign &p_campaign, const QString &p_table, const QString &p_statement) const
    {
        return p_campaign.getDatabase()->executeQuery(QStringLiteral("DROP TRIGGER ") + triggerName(p_table, p_statement));
    }

    /** Makes the database one of schema version 2, as an older program left it: the
     *  campaign's revision, which version 3 added, dropped again. */
    bool downgradeToVersion2() const
    {
        return execute(QStringLiteral("ALTER TABLE TCampaign DROP COLUMN Revision"))
            && execute(QStringLiteral("UPDATE TCampaign SET DBVersion=2"));
    }

    QVariant scalar(const QString &p_statement) const
    {
        KELVOR::SqlStatement statement(campaign->getDatabase(), p_statement);
        return statement.exec() && statement.next() ? statement.value(0) : QVariant();
    }

    std::unique_ptr<KELVOR::Campaign> campaign;

private:
    static QString triggerName(const QString &p_table, const QString &p_statement)
    {
        return QStringLiteral("Refuse") + p_table + p_statement;
    }

    KELVOR::StorageFormat m_engine;
    QTemporaryDir m_folder;
    std::unique_ptr<TestDatabase> m_server;
    KELVOR::DBInfos m_infos;
    QString m_error;
};

/** Stores what the shop changed after adding (units, taxes, items) and places order 100
 *  of two coffees and a tea; the order, or null when something failed. */
inline const KELVOR::Order *stockShop(KelvorTest::OrderShop &p_shop)
{
    if (!p_shop.isComplete()
        || !(p_shop.flour->save() && p_shop.coffee->save() && p_shop.tea->save() && p_shop.setup->save()))
        return nullptr;
    auto order = p_shop.order(100);
    order->addItem(p_shop.coffee, 2);
    order->addItem(p_shop.tea, 1);
    return KELVOR::CampaignTestAccess::place(*p_shop.campaign, std::move(order));
}

} // namespace KelvorTest
