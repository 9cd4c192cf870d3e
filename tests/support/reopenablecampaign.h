#pragma once
#include "campaign/campaign.h"
#include "support/databasecampaign.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace KelvorTest {

/** A new campaign of the engine ("file": a campaign file in a temporary folder, "sqlite",
 *  "mariadb": see DatabaseCampaign) named "Shop", and the way to close and open it again,
 *  for tests that check what comes back. */
class ReopenableCampaign
{
public:
    explicit ReopenableCampaign(const QString &p_engine) : m_engine(p_engine)
    {
        if (p_engine == QLatin1String("file")) {
            m_path = m_folder.filePath(QStringLiteral("shop.kvl"));
            m_made.reset(KELVOR::Campaign::newCampaign_File(QStringLiteral("Shop"), m_path));
        } else {
            m_database = std::make_unique<DatabaseCampaign>(p_engine, QStringLiteral("Shop"));
            m_made = std::move(m_database->campaign);
        }
    }

    /** The whole `_data()` table of a test run on every engine: the column "engine", one
     *  row each ("file", "sqlite", "mariadb"). */
    static void addEngineRows()
    {
        QTest::addColumn<QString>("engine");
        for (const char *engine : {"file", "sqlite", "mariadb"})
            QTest::newRow(engine) << QString::fromLatin1(engine);
    }

    QString errorText() const { return m_database && !m_database->isReady() ? m_database->errorText() : QString(); }
    std::unique_ptr<KELVOR::Campaign> take() { return std::move(m_made); }

    /** Saves (a file campaign), closes and opens the campaign again. */
    std::unique_ptr<KELVOR::Campaign> reopen(std::unique_ptr<KELVOR::Campaign> p_campaign)
    {
        if (m_engine == QLatin1String("file")) {
            if (!p_campaign->saveData())
                return nullptr;
            p_campaign.reset();
            return std::unique_ptr<KELVOR::Campaign>(KELVOR::Campaign::openCampaign_File(m_path));
        }
        m_database->campaign = std::move(p_campaign);
        m_database->reopen();
        return std::move(m_database->campaign);
    }

private:
    QString m_engine;
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<DatabaseCampaign> m_database;
    std::unique_ptr<KELVOR::Campaign> m_made;
};

} // namespace KelvorTest
