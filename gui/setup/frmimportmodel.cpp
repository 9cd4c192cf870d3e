/*
 * Offers the parts of a model campaign as check boxes and imports the checked ones into the open
 * campaign. The table in partRows drives the work: a box is built from its row, and on OK the row
 * tells which flag of the selection to set and which object lists to watch and announce. The rules
 * in kDependencies keep the selection complete by checking and locking what a checked part needs.
 * The ids in the target lists are recorded before the import, and noteStored compares them with
 * the lists afterwards to find which of the model's objects arrived. A refusal leaves the dialog
 * open.
 */
#include "setup/frmimportmodel.h"

#include "foundation/batchoutcome.h"
#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/enumerations.h"
#include "campaign/currency.h"
#include "campaign/modelcontent.h"
#include "campaign/organization.h"
#include "campaign/unit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <functional>
#include <initializer_list>

namespace {

using KELVOR::Campaign;
using KELVOR::ModelContent;

/** One box: its text ("%1" the model's value or count, read by `value`) and the flag of
 *  the selection it sets. */
struct PartRow
{
    const char *name;
    const char *text;
    // Empty for the parts whose text has no "%1". createUI tests it before the call, as calling an
    // empty std::function throws.
    std::function<QString(const Campaign &)> value;
    // A pointer to member, so accept can set the flags in one loop without naming the parts.
    bool ModelContent::*flag;
    /** The lists the part adds to, announced once the import is done. */
    QList<KELVOR::ObjectType> added = {};
};

QString count(unsigned int p_number)
{
    return QString::number(p_number);
}

const std::array<PartRow, frmImportModel::PartCount> &partRows()
{
    // The rows must stand in the order of the Part enumerators: m_boxes is filled by row index but
    // read by enumerator in checkBoxChanged, so a row out of place would lock the wrong box.
    static const std::array<PartRow, frmImportModel::PartCount> rows{{
        {"m_organisation", QT_TRANSLATE_NOOP("frmImportModel", "Organisation (%1)"),
         [](const Campaign &c) { return c.getOrganization()->getName(); }, &ModelContent::organization},
        {"m_reportTheme", QT_TRANSLATE_NOOP("frmImportModel", "Report Theme (%1)"),
         [](const Campaign &c) { return c.getReportStyle(); }, &ModelContent::reportStyle},
        {"m_currency", QT_TRANSLATE_NOOP("frmImportModel", "Currency (%1)"),
         [](const Campaign &c) { return c.getCurrency()->getSign(); }, &ModelContent::currency},
        {"m_customIDs", QT_TRANSLATE_NOOP("frmImportModel", "Custom IDs"), nullptr, &ModelContent::customIDs},
        {"m_permissions", QT_TRANSLATE_NOOP("frmImportModel", "Permissions"), nullptr, &ModelContent::permissions},
        {"m_customers", QT_TRANSLATE_NOOP("frmImportModel", "Customers (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfCustomers()); }, &ModelContent::customers, {KELVOR::ObjectType::CustomerCat, KELVOR::ObjectType::Customer}},
        {"m_vendors", QT_TRANSLATE_NOOP("frmImportModel", "Vendors (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfVendors()); }, &ModelContent::vendors, {KELVOR::ObjectType::VendorCat, KELVOR::ObjectType::Vendor}},
        {"m_products", QT_TRANSLATE_NOOP("frmImportModel", "Products (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfProducts()); }, &ModelContent::products, {KELVOR::ObjectType::ProductCat, KELVOR::ObjectType::Product}},
        {"m_paymentModes", QT_TRANSLATE_NOOP("frmImportModel", "Payment Modes (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfPaymentModes()); }, &ModelContent::paymentModes, {KELVOR::ObjectType::PaymentMode}},
        {"m_suppliers", QT_TRANSLATE_NOOP("frmImportModel", "Suppliers (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfSuppliers()); }, &ModelContent::suppliers, {KELVOR::ObjectType::Supplier}},
        {"m_taxes", QT_TRANSLATE_NOOP("frmImportModel", "Taxes (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfTaxes()); }, &ModelContent::taxes, {KELVOR::ObjectType::Tax}},
        {"m_users", QT_TRANSLATE_NOOP("frmImportModel", "Users (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfUsers()); }, &ModelContent::users, {KELVOR::ObjectType::User}},
        {"m_PLUs", QT_TRANSLATE_NOOP("frmImportModel", "PLUs (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfPLUs()); }, &ModelContent::PLUs, {KELVOR::ObjectType::PLUCat, KELVOR::ObjectType::PLU}},
        {"m_units", QT_TRANSLATE_NOOP("frmImportModel", "Units (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfUnits()); }, &ModelContent::units, {KELVOR::ObjectType::Unit}},
        {"m_donators", QT_TRANSLATE_NOOP("frmImportModel", "Donators (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfDonators()); }, &ModelContent::donators, {KELVOR::ObjectType::Donator}},
        {"m_services", QT_TRANSLATE_NOOP("frmImportModel", "Services (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfServices()); }, &ModelContent::services, {KELVOR::ObjectType::Service}},
        {"m_discounts", QT_TRANSLATE_NOOP("frmImportModel", "Discounts (%1)"),
         [](const Campaign &c) { return count(c.getNumberOfDiscounts()); }, &ModelContent::discounts, {KELVOR::ObjectType::Discount}},
    }};
    return rows;
}

/** What a checked part needs: while any of `when` is checked, `locks` are checked and
 *  cannot be unchecked. The rules run in this order, each on the states the earlier left. */
struct Dependency
{
    QList<frmImportModel::Part> when;
    QList<frmImportModel::Part> locks;
};

// The order matters. When Discounts is unchecked while PLUs stays checked, the first rule enables
// Products and the second disables it again; the other way round, Products could be unchecked
// although PLUs needs it. The last rule names three parts in one entry for a like reason: with
// separate entries, a later unchecked part would unlock Taxes while an earlier one still needs it.
const Dependency kDependencies[] = {
    {{frmImportModel::Discounts}, {frmImportModel::PLUs, frmImportModel::Products, frmImportModel::Services}},
    {{frmImportModel::PLUs}, {frmImportModel::Products}},
    {{frmImportModel::Products}, {frmImportModel::Suppliers, frmImportModel::Units}},
    {{frmImportModel::Services, frmImportModel::PLUs, frmImportModel::Products}, {frmImportModel::Taxes}},
};

} // namespace

frmImportModel::frmImportModel(const KELVOR::Campaign *p_model, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_model(p_model), m_campaign(p_campaign)
{
    createUI();
    // The boxes were checked before they were connected, so no signal has run the rules yet. With
    // everything checked, this first run locks PLUs, Products, Services, Suppliers, Units and
    // Taxes.
    checkBoxChanged();
}

void frmImportModel::createUI()
{
    setObjectName(QStringLiteral("frmImportModel"));
    setHeaderText(tr("Import Campaign"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("model-import.png")));

    FormBuilder form(centralWidget());
    form.add(new QLabel(tr("Please select the contents you want to import from this campaign.")), "m_explanation");
    for (int part = 0; part < PartCount; ++part) {
        const PartRow &row = partRows()[part];
        QString text = tr(row.text);
        if (row.value)
            text = text.arg(row.value(*m_model));
        auto *box = form.add(new QCheckBox(text), row.name);
        // Checked before the connection is made: checkBoxChanged reads boxes of later rows, which
        // do not exist yet at this point.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &frmImportModel::checkBoxChanged);
        m_boxes[part] = box;
    }
    connect(this, &KELVORDialog::btnOKClicked, this, &frmImportModel::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmImportModel::reject);
}

void frmImportModel::checkBoxChanged()
{
    for (const Dependency &dependency : kDependencies) {
        bool needed = false;
        for (Part part : dependency.when)
            needed = needed || m_boxes[part]->isChecked();
        for (Part part : dependency.locks) {
            // Checking an unchecked box emits toggled and enters this method again. That ends,
            // because the rules only check boxes and checking a checked one emits nothing.
            // Unchecking Discounts therefore frees the boxes it locked, where no other rule holds
            // them, but leaves them checked.
            if (needed)
                m_boxes[part]->setChecked(true);
            m_boxes[part]->setEnabled(!needed);
        }
    }
}

void frmImportModel::accept()
{
    // Locked boxes count as well: a disabled box still reports its checked state.
    KELVOR::ModelContent content;
    for (int part = 0; part < PartCount; ++part)
        content.*(partRows()[part].flag) = m_boxes[part]->isChecked();
    // Stands before the import, so this return leaves the campaign's lists as they were.
    if (ChangeInDoubt::refusesStore(this))
        return;
    // The objects each list held before: a copy the import stored is new there.
    HeldIds held;
    for (int part = 0; part < PartCount; ++part) {
        for (KELVOR::ObjectType type : partRows()[part].added) {
            if (!m_boxes[part]->isChecked())
                continue;
            QSet<quint32> ids;
            for (unsigned int i = 0; i < m_campaign->getNumberOfObjects(type); ++i)
                ids.insert(m_campaign->getObject(type, i, KELVOR::TypeID::ByPosition)->getId());
            // A list that is empty now is recorded with an empty set, so whatever it holds
            // afterwards counts as new.
            held.append({type, ids});
        }
    }
    BatchOutcome outcome;
    StoreCheck check(*m_campaign, this, windowTitle());
    // The check is given a pointer to the outcome, which is declared first and so outlives it.
    check.tellAsBatch(&outcome);
    // A campaign server takes the import object by object: once one is in doubt, what came
    // before it is stored, and the same import again would store that twice.
    ChangeInDoubt::of(this, *m_campaign).onSettled([this](const KELVOR::ChangeSettlement &, const QString &p_sentence) {
        // The base class's accept only closes the dialog; this class's own would start the import
        // again.
        KELVORDialog::accept();
        return p_sentence + QStringLiteral("\n\n")
               + tr("The import stopped at that change: what it stored before is in the campaign, which shows what "
                    "the server holds. Import again only what is missing.");
    });
    {
        // The block ends the pause right after the import, before the notices below are sent.
        ChangeNoticePause pause(*m_campaign);
        m_campaign->importCampaign(content, m_model);
    }
    noteStored(outcome, held);
    // One notice per list that took objects, once the batch is in.
    for (int part = 0; part < PartCount; ++part) {
        // The notices go out before the refusals are looked at, since part of the import may be
        // stored even when a later object was refused.
        if (!m_boxes[part]->isChecked())
            continue;
        for (KELVOR::ObjectType type : partRows()[part].added)
            m_campaign->sendSignal_objectAdded(type);
    }
    if (content.currency)
        m_campaign->sendSignal_currencyChanged();
    if (content.customIDs)
        m_campaign->sendSignal_customIDsChanged();
    // Refused: told with the storage's text; the window stays for another try.
    if (check.refused())
        return;
    // Reached when the check reports no refusal but noteStored found a model object without a
    // copy. The dialog stays open here too.
    if (outcome.hasRefused()) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(), outcome.text(tr("the campaign refused to add it.")),
                    QMessageBox::Ok);
        return;
    }
    KELVORDialog::accept();
}

// Tells by id which objects are new and by full name which model object each stands for. If
// Products held ids 1 and 2 and now also has 3 "Pen" and 4 "Cup", a model with Pen, Cup and Ink
// gets the first two noted as stored and Ink as refused.
void frmImportModel::noteStored(BatchOutcome &p_outcome, const HeldIds &p_held) const
{
    for (const auto &[type, ids] : p_held) {
        // The names of the objects new in the list: each is the copy of a model's object.
        QStringList made;
        for (unsigned int i = 0; i < m_campaign->getNumberOfObjects(type); ++i) {
            const KELVOR::CampaignObject *object = m_campaign->getObject(type, i, KELVOR::TypeID::ByPosition);
            if (!ids.contains(object->getId()))
                made << object->getFullName();
        }
        for (unsigned int i = 0; i < m_model->getNumberOfObjects(type); ++i) {
            const KELVOR::CampaignObject *original = m_model->getObject(type, i, KELVOR::TypeID::ByPosition);
            // The units every campaign makes for itself are not copied.
            if (type == KELVOR::ObjectType::Unit && original->getId() >= KELVOR::Unit::FirstDefaultUnitId)
                continue;
            // The three values are filled in by one arg call, so a "%1" inside a name is not
            // replaced in turn. The index ties the mark below to this entry.
            const qsizetype index = p_outcome.add(tr("%1 # %2 %3")
                                                      .arg(KELVOR::getLiteralObjectType(type), original->getFormattedId(),
                                                           original->getFullName())
                                                      .trimmed());
            // removeOne uses up one name per match, so two model objects of the same name need two
            // new copies. Only the first object without a copy is marked as refused, across all
            // the lists; later ones are added without a mark.
            if (made.removeOne(original->getFullName()))
                p_outcome.stored(index);
            else if (!p_outcome.hasRefused())
                p_outcome.refused(index);
        }
    }
}
