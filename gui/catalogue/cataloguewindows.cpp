#include "catalogue/cataloguewindows.h"

#include "catalogue/frmplu.h"
#include "catalogue/frmproductlist.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"

using namespace KELVOR;

void registerCatalogueWindows(Launcher &p_launcher)
{
    p_launcher.setFactory(LaunchId::PLUEditor, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
        if (!p_in.contains(QStringLiteral("id")))
            return new frmPLU(p_campaign, p_parent);
        const quint32 id = p_in.value(QStringLiteral("id")).toUInt();
        return p_campaign->getPLU(id, TypeID::ById) ? new frmPLU(id, p_campaign, p_parent) : nullptr;
    });
    p_launcher.setFactory(LaunchId::ProductCatalogue, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmProductList(p_campaign, p_parent);
    });
}
