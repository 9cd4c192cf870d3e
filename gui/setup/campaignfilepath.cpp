#include "setup/campaignfilepath.h"

#include "foundation/overwritequestion.h"
#include "foundation/prompt.h"

#include <QCoreApplication>

QString CampaignFilePath::withExtension(const QString &p_path)
{
    return p_path.endsWith(QLatin1String(".kvl"), Qt::CaseSensitive) ? p_path : p_path + QStringLiteral(".kvl");
}

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CampaignFilePath)
};

} // namespace

QString CampaignFilePath::choose(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                 const QString &p_questionTitle)
{
    const QString chosen = Prompt::current().saveFileName(p_parent, p_caption, p_folder,
                                                          Text::tr("KELVOR Campaign") + QStringLiteral(" (*.kvl)"));
    if (chosen.isEmpty())
        return QString();
    const QString path = withExtension(chosen);
    if (!OverwriteQuestion::mayWrite(p_parent, p_questionTitle,
                                     Text::tr("A file named %1 already exists. Are you sure you want to continue ?"),
                                     path, chosen))
        return QString();
    return path;
}
