#pragma once
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "shell/launchtable.h"
#include "support/gui/scriptedprompt.h"

#include "campaign/campaign.h"

#include <QDialog>
#include <QList>
#include <QWidget>

namespace KelvorTest {

/** A window a page opens by id, standing in for the real one: it records what it was
 *  given, and ends at once with the result and answer the test set. */
class StandInDialog : public QDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    StandInDialog(int p_result, QVariantMap p_answer, QWidget *p_parent)
        : QDialog(p_parent), m_result(p_result), m_answer(std::move(p_answer))
    {
    }
    int exec() override
    {
        done(m_result);
        return m_result;
    }
    QVariantMap answer() const override { return m_answer; }

private:
    int m_result;
    QVariantMap m_answer;
};

/** What a page under test stands in: the launcher of the program's rows, with stand-ins
 *  for the windows of other areas (the object editor, the order and delivery dialogs, the
 *  point of sale, the report and date range windows), which record each launch. The page
 *  goes below `widget()`, so that Launcher::of finds the launcher. */
class PageHost
{
public:
    struct Launch
    {
        QString id;
        QVariantMap in;
    };

    explicit PageHost(ScriptedPrompt &p_prompt) : m_launcher(launchTable(), &m_widget)
    {
        m_widget.resize(1024, 768);
        const auto standIn = [this](const QString &p_id) {
            return [this, p_id](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
                launches.append({p_id, p_in});
                return new StandInDialog(result, answer, p_parent);
            };
        };
        QStringList ids = {QString::fromLatin1(LaunchId::OrderDialog), QString::fromLatin1(LaunchId::DeliveryDialog),
                           QString::fromLatin1(LaunchId::POSScreen), QString::fromLatin1(LaunchId::Report),
                           QString::fromLatin1(LaunchId::DateRange)};
        for (const ObjectTypeInfo &info : ObjectTypes::all()) {
            if (info.editorLaunch && !ids.contains(QString::fromLatin1(info.editorLaunch)))
                ids << QString::fromLatin1(info.editorLaunch);
        }
        for (const QString &id : std::as_const(ids))
            m_launcher.setFactory(id, standIn(id));
        p_prompt.onDialog<StandInDialog>([this](StandInDialog &p_dialog) { p_dialog.exec(); });
    }

    QWidget *widget() { return &m_widget; }
    Launcher &launcher() { return m_launcher; }

    /** How the stand-ins end. */
    int result = QDialog::Accepted;
    QVariantMap answer;
    QList<Launch> launches;

private:
    QWidget m_widget;
    Launcher m_launcher;
};

/** The example campaign the build writes, opened from the staged tree (for the pictures of
 *  pages as a person sees them); null when it cannot be read. */
inline std::unique_ptr<KELVOR::Campaign> exampleCampaign()
{
    std::unique_ptr<KELVOR::Campaign> campaign(
        KELVOR::Campaign::openCampaign_File(InstallPaths::examplesFolder() + QStringLiteral("/Example.kvl")));
    if (campaign && campaign->getLastFileError() != KELVOR::FileErrorCode::NoError)
        campaign.reset();
    return campaign;
}

} // namespace KelvorTest
