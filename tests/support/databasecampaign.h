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

    /** Runs a statement on the campaign's database. */
    bool execute(const QString &p_statement) const
    {
        return campaign->getDatabase()->executeQuery(p_statement);
    }

    QVariant scalar(const QString &p_statement) const
    {
        KELVOR::SqlStatement statement(campaign->getDatabase(), p_statement);
        return statement.exec() && statement.next() ? statement.value(0) : QVariant();
    }

    std::unique_ptr<KELVOR::Campaign> campaign;

private:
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
