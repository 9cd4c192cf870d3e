/*
 * Adds a button to the products page that makes a PLU for the current product and reports its name
 * once it exists. The product is looked up anew at each click.
 */
#include "pages/productpluaction.h"

#include "pages/objectpage.h"

#include "editing/productplu.h"

#include "foundation/installpaths.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace KELVOR;

ProductPLUAction::ProductPLUAction(ObjectPage *p_page)
    : QObject(p_page), m_page(p_page),
      m_btnCreatePLU(new QPushButton(InstallPaths::icon(QStringLiteral("plu.png")), tr("Create &PLU")))
{
    setObjectName(QStringLiteral("pluAction"));
    m_btnCreatePLU->setObjectName(QStringLiteral("m_btnCreatePLU"));
    // Index 0 puts the button ahead of those already in the page's row.
    m_page->addButton(m_btnCreatePLU, 0);
    connect(m_btnCreatePLU, &QPushButton::clicked, this, &ProductPLUAction::createPLU);
}

void ProductPLUAction::createPLU()
{
    Campaign *campaign = m_page->campaign();
    // The permission comes first, so a refused user gets no further, whatever row is current.
    if (!checkPermissions(m_page, campaign, TypeUser::User, PermissionType::ManagePLUs))
        return;
    const std::optional<quint32> id = m_page->currentId();
    // With no current row, or an id the campaign no longer knows, the click does nothing.
    auto *product = id ? campaign->getProduct(*id, TypeID::ById) : nullptr;
    if (!product)
        return;
    // The message stands in the callback because it needs the finished PLU for its name.
    ProductPLU::create(*campaign, m_page, product, [this](const PLU &p_plu) {
        Prompt::ask(m_page, QMessageBox::Information, QCoreApplication::translate("frmManageProducts", "Create PLU"),
                    QCoreApplication::translate("frmManageProducts", "PLU %1 has been created succesfully.").arg(p_plu.getName()), QMessageBox::Ok);
    });
}
