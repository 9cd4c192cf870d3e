#include "editing/productplu.h"

#include "editing/editorpool.h"
#include "editing/frmaddviacopy.h"

#include "foundation/amountedit.h"
#include "foundation/changenoticepause.h"
#include "foundation/frmlookup.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace {

QString tr(const char *p_text) { return QCoreApplication::translate("KELVORObjectModifier", p_text); }

void warn(QWidget *p_parent, const QString &p_text)
{
    Prompt::ask(p_parent, QMessageBox::Warning, tr("Error"), p_text, QMessageBox::Ok);
}

/** The category of the new PLU; null when one had to be made and the campaign refused. */
PLUCat *categoryFor(Campaign *campaign, QWidget *p_owner, bool *p_made)
{
    *p_made = false;
    PLUCat *first = campaign->getPLUCat(0, TypeID::ByPosition);
    if (!first) {
        *p_made = true;
        return campaign->addPLUCat(tr("Default"));
    }
    if (SettingKeys::NewPLUCategory.value() == 1) {
        if (auto *picked = static_cast<PLUCat *>(lookupObject(ObjectType::PLUCat, campaign, p_owner, 0, 0, nullptr, true)))
            return picked;
    }
    return first;
}

void addTaxes(const Campaign *p_campaign, PLU *p_plu)
{
    const int mode = SettingKeys::NewPLUTaxes.value();
    if (mode <= int(ProductPLU::TaxMode::None))
        return;
    for (unsigned int i = 0; i < p_campaign->getNumberOfTaxes(ActivityFilter::All); ++i) {
        const Tax *tax = p_campaign->getTax(i, TypeID::ByPosition);
        if (tax && (tax->isDefaultSelected() || mode >= int(ProductPLU::TaxMode::All)))
            p_plu->addTax(tax);
    }
}

} // namespace

void ProductPLU::addFor(EditorPool &p_pool, Product *p_product)
{
    if (!p_pool.check.at(0)->isChecked()
        || !checkPermissions(p_pool.owner, p_pool.campaign, TypeUser::User, PermissionType::ManagePLUs))
        return;
    create(*p_pool.campaign, p_pool.owner, p_product);
}

void ProductPLU::create(Campaign &p_campaign, QWidget *p_owner, Product *p_product,
                        const std::function<void(const PLU &)> &p_made)
{
    Campaign *campaign = &p_campaign;
    QString code;
    bool show = SettingKeys::NewPLUShowDialog.value();
    frmAddViaCopy codeDialog(p_product->getSpecificID(), &code, &show, ObjectType::PLU, campaign, p_owner);
    codeDialog.setHeaderText(tr("Create New PLU"));
    codeDialog.setWindowTitle(codeDialog.headerText());
    if (Prompt::current().exec(codeDialog) != QDialog::Accepted)
        return;

    PLU *plu = nullptr;
    bool categoryMade = false;
    {
        ChangeNoticePause pause(*campaign);
        PLUCat *category = categoryFor(campaign, p_owner, &categoryMade);
        if (category)
            plu = campaign->addPLU(p_product->getName(), category, p_product->getPriceSold());
        if (!plu) {
            pause.resume();
            if (categoryMade && category)
                campaign->sendSignal_objectAdded(ObjectType::PLUCat);
            warn(p_owner, tr("Error - Unable to create the PLU."));
            return;
        }
        plu->addItem(p_product, Quantity(1));
        plu->setSpecificID(code);
        addTaxes(campaign, plu);
        plu->save();
    }
    if (categoryMade)
        campaign->sendSignal_objectAdded(ObjectType::PLUCat);
    campaign->sendSignal_objectAdded(ObjectType::PLU);
    if (p_made)
        p_made(*plu);

    if (show) {
        if (Launcher *launcher = Launcher::of(p_owner)) {
            LaunchArgs args;
            args.in.insert(QStringLiteral("id"), plu->getId());
            launcher->launch(QString::fromLatin1(LaunchId::PLUEditor), campaign, p_owner, &args);
        }
    }
}

void ProductPLU::offerPriceChange(EditorPool &p_pool, const Product *p_product)
{
    Campaign *campaign = p_pool.campaign;
    const Amount price = p_pool.amount.at(1)->amount();
    if (price == p_product->getPriceSold())
        return;
    for (unsigned int i = 0; i < campaign->getNumberOfPLUs(ActivityFilter::All); ++i) {
        PLU *plu = campaign->getPLU(i, TypeID::ByPosition);
        if (!plu || plu->getNumberOfItems() != 1)
            continue;
        const PLUItem *item = plu->getItem(0);
        if (!item || item->getQuantity() != Quantity(1) || item->getProductId() != p_product->getId()
            || plu->getPriceSold() == price)
            continue;
        const QString question =
            tr("A PLU named '%1' which contains one '%2' (current Product) has a price different than the current "
               "reccomended price for this Product. Do you want to modify the price of this PLU to match this "
               "Product's recommended price ?\n\nProduct's Rec. Price : %3\nPLU's Price Sold : %4")
                .arg(plu->getFullName(), p_product->getFullName(),
                     campaign->formatCurrency(price), campaign->formatCurrency(plu->getPriceSold()));
        // A plain-text box: the names from the campaign are shown as they are.
        if (Prompt::ask(p_pool.owner, QMessageBox::Question, tr("Modify Product"), question,
                        QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes
            && checkPermissions(p_pool.owner, campaign, TypeUser::User, PermissionType::ManagePLUs)) {
            plu->setPriceSold(price);
            plu->save();
        }
    }
}
