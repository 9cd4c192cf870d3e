/*
 * Makes the PLU that sells one of a product, and carries a changed product price over to PLUs that
 * hold just one of it. For a new PLU, create runs the code dialog, whose OK calls storeNewPLU;
 * that adds the PLU while change notices are paused and announces it afterwards. The new id comes
 * back either from storeNewPLU or from the settlement of a change in doubt, and create looks the
 * PLU up by it. For a price change, the questions come first and the agreed prices are then
 * written under the caller's store check.
 */
#include "editing/productplu.h"

#include "editing/editorpool.h"
#include "editing/frmaddviacopy.h"

#include "foundation/amountedit.h"
#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/frmlookup.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/wholeaddition.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"

#include <QCoreApplication>
#include <QCheckBox>

using namespace KELVOR;

namespace {

// Gives the free functions and static methods here a tr() in the context KELVORObjectModifier.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

void warn(QWidget *p_parent, const QString &p_text)
{
    Prompt::ask(p_parent, QMessageBox::Warning, Text::tr("Error"), p_text, QMessageBox::Ok);
}

/** The category of the new PLU; null when one had to be made and the campaign refused. */
PLUCat *categoryFor(Campaign *campaign, QWidget *p_owner, bool *p_made)
{
    *p_made = false;
    PLUCat *first = campaign->getPLUCat(0, TypeID::ByPosition);
    if (!first) {
        *p_made = true;
        return campaign->addPLUCat(Text::tr("Default"));
    }
    if (SettingKeys::NewPLUCategory.value() == 1) {
        // Leaving the picker without a choice is no refusal: the first category is used instead.
        if (auto *picked = static_cast<PLUCat *>(lookupObject(ObjectType::PLUCat, campaign, p_owner, 0, 0, nullptr, true)))
            return picked;
    }
    return first;
}

void addTaxes(const Campaign *p_campaign, PLU *p_plu)
{
    // Mode 0 adds nothing. With one tax selected by default and another not, mode 1 adds the first
    // and mode 2 adds both.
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
    // The store callback gets the id, not the pointer, and storeNewPLU looks the product up anew
    // on each OK, as the campaign may change while the dialog is open.
    const quint32 productId = p_product->getId();
    QString code;
    bool show = SettingKeys::NewPLUShowDialog.value();
    quint32 stored = 0;
    frmAddViaCopy codeDialog(p_product->getSpecificID(), &code, &show, ObjectType::PLU, &p_campaign, p_owner);
    codeDialog.setHeaderText(Text::tr("Create New PLU"));
    codeDialog.setWindowTitle(codeDialog.headerText());
    // Stored on OK: refused, the dialog stays open with the code for another try.
    codeDialog.setStore([&] { return storeNewPLU(p_campaign, codeDialog, productId, code, stored); });
    // A change in doubt that the server stored is told by its settlement: once is enough.
    bool toldSettled = false;
    ChangeInDoubt::of(&codeDialog, p_campaign)
        .onSettled(ChangeInDoubt::closesWhenStored(&codeDialog, {ObjectType::PLU, [&stored, &toldSettled](quint32 p_id) {
                                                                     stored = p_id;
                                                                     toldSettled = true;
                                                                 }}));
    if (Prompt::execFitted(codeDialog) != QDialog::Accepted)
        return;
    const PLU *plu = p_campaign.getPLU(stored, TypeID::ById);
    if (!plu)
        return;
    if (p_made && !toldSettled)
        p_made(*plu);

    // Read only after the dialog has closed, since the dialog was given the address of this flag.
    // Without a launcher the PLU stays stored and no editor opens.
    if (show) {
        if (Launcher *launcher = Launcher::of(p_owner)) {
            LaunchArgs args;
            args.in.insert(QStringLiteral("id"), plu->getId());
            launcher->launch(QString::fromLatin1(LaunchId::PLUEditor), &p_campaign, p_owner, &args);
        }
    }
}

bool ProductPLU::storeNewPLU(Campaign &p_campaign, QWidget &p_window, quint32 p_productId, const QString &p_code,
                             quint32 &p_stored)
{
    // Tested before anything is made, so a refusal here leaves neither a category nor a PLU
    // behind.
    if (ChangeInDoubt::refusesStore(&p_window))
        return false;
    StoreCheck check(p_campaign, &p_window, p_window.windowTitle());
    const Product *product = p_campaign.getProduct(p_productId, TypeID::ById);
    if (!product)
        return check.fail(Text::tr("Error - Unable to create the PLU."));
    bool categoryMade = false;
    PLUCat *category = nullptr;
    PLU *plu = nullptr;
    {
        // Covers both additions and ends with the block, so the signals below are sent once the
        // pause is over.
        ChangeNoticePause pause(p_campaign);
        // A category made here is a change of its own, before the PLU's: the next try
        // files the PLU in it.
        category = categoryFor(&p_campaign, &p_window, &categoryMade);
        if (category) {
            // The PLU goes to the campaign with its product line, code and taxes in one
            // change: a lost answer leaves it whole or absent.
            WholeAddition whole(p_campaign);
            plu = p_campaign.addPLU(product->getName(), category->getId(), product->getPriceSold());
            if (plu) {
                plu->addItem(product, Quantity(1));
                plu->setSpecificID(p_code);
                addTaxes(&p_campaign, plu);
            }
            // When the addition as a whole fails, the pointer is dropped so that nothing below
            // uses a PLU the campaign did not take.
            if (!plu || !whole.add())
                plu = nullptr;
        }
    }
    // Announced even when the PLU failed, because the category was stored separately and remains.
    if (categoryMade && category)
        p_campaign.sendSignal_objectAdded(ObjectType::PLUCat);
    if (!plu)
        return check.fail(Text::tr("Error - Unable to create the PLU."));
    p_campaign.sendSignal_objectAdded(ObjectType::PLU);
    p_stored = plu->getId();
    return true;
}

void ProductPLU::offerPriceChange(EditorPool &p_pool, const Product *p_product, StoreCheck &p_check)
{
    Campaign *campaign = p_pool.campaign;
    const Amount price = p_pool.amount.at(1)->amount();
    if (price == p_product->getPriceSold())
        return;
    // Every question first: nothing is written while a box waits for the user.
    QList<quint32> repriced;
    for (unsigned int i = 0; i < campaign->getNumberOfPLUs(ActivityFilter::All); ++i) {
        const PLU *plu = campaign->getPLU(i, TypeID::ByPosition);
        if (!plu || plu->getNumberOfItems() != 1)
            continue;
        const PLUItem *item = plu->getItem(0);
        // With the new price at 6.00, a PLU holding one of the product at 5.00 leads to a
        // question. One that holds two of it, or already sells at 6.00, is passed over.
        if (!item || item->getQuantity() != Quantity(1) || item->getProductId() != p_product->getId()
            || plu->getPriceSold() == price)
            continue;
        const QString question =
            Text::tr("A PLU named '%1' which contains one '%2' (current Product) has a price different than the current "
                     "reccomended price for this Product. Do you want to modify the price of this PLU to match this "
                     "Product's recommended price ?\n\nProduct's Rec. Price : %3\nPLU's Price Sold : %4")
                .arg(plu->getFullName(), p_product->getFullName(),
                     campaign->formatCurrency(price), campaign->formatCurrency(plu->getPriceSold()));
        // A plain-text box: the names from the campaign are shown as they are.
        if (Prompt::ask(p_pool.owner, QMessageBox::Question, Text::tr("Modify Product"), question,
                        QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes
            && checkPermissions(p_pool.owner, campaign, TypeUser::User, PermissionType::ManagePLUs))
            repriced.append(plu->getId());
    }
    // Only ids were collected, because a PLU may disappear while a question box is open; one that
    // is gone is skipped.
    for (quint32 id : std::as_const(repriced)) {
        PLU *plu = campaign->getPLU(id, TypeID::ById);
        if (!plu)
            continue;
        // Stored with the product, under its check: a refusal takes the PLU back too.
        p_check.keep(plu);
        // Set after keep, so that the check meets the PLU while it still has its old price.
        plu->setPriceSold(price);
        plu->save();
    }
}
