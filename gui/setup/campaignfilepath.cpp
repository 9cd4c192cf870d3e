/*
 * Asks the user for the path of a new campaign file and completes its extension, leaving both to
 * SaveFormats with a single format.
 */
#include "setup/campaignfilepath.h"

#include "foundation/saveformats.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CampaignFilePath)
};

// Built anew for each call, so the format's label is translated with the language in use at that
// time.
SaveFormats campaignFile()
{
    return SaveFormats({{Text::tr("KELVOR Campaign"), QStringLiteral(".kvl")}});
}

} // namespace

QString CampaignFilePath::withExtension(const QString &p_path)
{
    return campaignFile().nameFor(p_path, 0);
}

QString CampaignFilePath::choose(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                 const QString &p_questionTitle)
{
    const auto choice = campaignFile().ask(p_parent, p_caption, p_folder,
                                           Text::tr("A file named %1 already exists. Are you sure you want to continue ?"),
                                           p_questionTitle);
    return choice ? choice->file : QString();
}
