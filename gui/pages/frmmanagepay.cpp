/*
 * Lists the active vendors whose name matches the filter, with their total pay, and changes the
 * pay of one of them or of all those listed. The table and m_vendors run in parallel:
 * updateTable() fills both in the same order, and a row is turned into a vendor through that list.
 * Both pay dialogs edit a local Pay and pass it to applyPay() from their store callback.
 * applyPay() writes the figures to the vendors inside one transaction, then announces the change
 * once and fills the table again.
 */
#include "pages/frmmanagepay.h"

#include "pages/frmpay.h"
#include "pages/objectactions.h"

#include "foundation/campaignfollower.h"
#include "foundation/changenoticepause.h"
#include "foundation/columnfit.h"
#include "foundation/currentobjectkeeper.h"
#include "foundation/formbuilder.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "people/pay.h"
#include "people/vendor.h"
#include "storage/sqltransaction.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace KELVOR;

namespace {

// Serves both the Name column and the filter, so that what is typed is matched against what is
// shown: "smith, j" finds "Smith, John".
QString nameText(const Vendor &p_vendor)
{
    return p_vendor.getName() + QStringLiteral(", ") + p_vendor.getFirstName();
}

} // namespace

frmManagePay::frmManagePay(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmManagePay"));
    setMinimumSize(400, 450);
    createUI();
    updateTable(QString());
    // The pay counts what the vendors sold.
    new CampaignFollower(m_campaign, this, {ObjectType::Vendor, ObjectType::Order, ObjectType::Order2},
                         [this] { updateTable(); });
    setHeaderText(tr("Vendor Pay"));
    setWindowTitle(tr("Manage Vendor Pay"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("vendorpay48.png")).pixmap(48, 48));
    m_filter->setFocus();
}

void frmManagePay::createUI()
{
    FormBuilder form(centralWidget());
    m_filter = form.field<QLineEdit>(tr("Filter :"), "m_filter");
    m_table = form.add(new QTableWidget(0, 3), "m_table", 1);
    m_btnChangePay = form.button(tr("&Change Pay"), QStringLiteral("modify.png"), "m_btnChangePay");
    m_btnGenericPay = new QPushButton(InstallPaths::icon(QStringLiteral("vendorpay48.png")), tr("Set &Generic Pay"));
    m_btnGenericPay->setObjectName(QStringLiteral("m_btnGenericPay"));
    insertButton(m_btnGenericPay, 0);

    m_table->setHorizontalHeaderLabels({tr("ID"), tr("Name"), tr("Total Pay")});
    const int widths[] = {30, 150, 80};
    for (int column = 0; column < 3; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    ColumnFit::withFreeColumn(m_table, 1)->askWidthForAllColumns();

    auto *find = new QAction(this);
    find->setObjectName(QStringLiteral("m_findAction"));
    find->setShortcuts(QKeySequence::Find);
    addAction(find);

    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    connect(m_btnChangePay, &QPushButton::clicked, this, &frmManagePay::changePay);
    connect(m_table, &QTableWidget::doubleClicked, this, &frmManagePay::changePay);
    connect(m_btnGenericPay, &QPushButton::clicked, this, &frmManagePay::setGenericPay);
    connect(find, &QAction::triggered, this, &frmManagePay::findObject);
    // updateTable() has two overloads; this picks the one that takes the new text.
    connect(m_filter, &QLineEdit::textChanged, this, qOverload<const QString &>(&frmManagePay::updateTable));
}

void frmManagePay::updateTable()
{
    updateTable(m_filter->text());
}

void frmManagePay::updateTable(const QString &p_filter)
{
    QFont bold = m_table->font();
    bold.setBold(true);
    // Made while m_vendors still matches the table's rows, so before the list is cleared;
    // restore() gets the list once it is filled again.
    CurrentObjectKeeper kept(*m_table, m_vendors);
    m_vendors.clear();
    // Room for every vendor at first. Those inactive or filtered out take no row, and the table is
    // cut to the rows used at the end: of 10 vendors with 4 matching, 10 rows shrink to 4.
    m_table->setRowCount(int(m_campaign->getNumberOfVendors(ActivityFilter::All)));
    int row = 0;
    for (uint i = 0; i < m_campaign->getNumberOfVendors(ActivityFilter::All); ++i) {
        const Vendor *vendor = m_campaign->getVendor(i, TypeID::ByPosition);
        if (!vendor || !vendor->isActive() || !nameText(*vendor).contains(p_filter, Qt::CaseInsensitive))
            continue;
        auto *id = new QTableWidgetItem(vendor->getFormattedId());
        id->setFont(bold);
        m_table->setItem(row, 0, id);
        m_table->setItem(row, 1, new QTableWidgetItem(nameText(*vendor)));
        // A vendor without a pay scheme is still listed, with a default Amount.
        const Amount total = vendor->getPay() ? vendor->getPay()->getTotalPay() : Amount();
        m_table->setItem(row, 2, new QTableWidgetItem(m_campaign->formatCurrency(total)));
        m_vendors.append(vendor->getId());
        ++row;
    }
    m_table->setRowCount(row);
    kept.restore(m_vendors);
}

// Gives the number of vendors changed, or no value when the store refused. An id no longer in the
// campaign is passed over, so 0 means that there was no vendor to change.
std::optional<int> frmManagePay::applyPay(const QList<quint32> &p_vendors, const Pay &p_figures)
{
    StoreCheck check(*m_campaign, this, headerText());
    int changed = 0;
    {
        // The inner block bounds the pause, the blocked signals and the transaction: all three
        // have ended before the one announcement that follows it.
        ChangeNoticePause pause(*m_campaign);
        // Each save announces its vendor; the change is announced once, below.
        const QSignalBlocker quiet(m_campaign);
        // All or nothing: a database keeps every vendor's new pay or none (a refused save
        // rolls the others back), and the check takes every vendor back in memory.
        SqlTransaction transaction(m_campaign->getDatabase());
        for (quint32 id : p_vendors) {
            Vendor *vendor = m_campaign->getVendor(id, TypeID::ById);
            if (!vendor)
                continue;
            // Comes before setPay(), so that the check has the vendor with its old pay to go back
            // to.
            check.keep(vendor);
            // The vendor's own scheme keeps its binding to the vendor; only the figures change.
            Pay pay = vendor->getPay() ? *vendor->getPay() : Pay(vendor, m_campaign);
            // Only figures are copied, since p_figures may belong to no vendor, as the generic pay
            // does.
            frmPay::copyFigures(p_figures, pay);
            vendor->setPay(pay);
            vendor->save();
            ++changed;
            // The first refusal ends the change of all: the others would be refused too,
            // each after its own wait on a locked database.
            if (check.storageRefused())
                break;
        }
        if (check.storageRefused())
            transaction.rollback();
        else
            transaction.commit();
        m_campaign->recalculateAmounts();
    }
    if (changed)
        m_campaign->sendSignal_objectModified(ObjectType::Vendor);
    // Asked before the table is filled again, so that after a refusal the rows show the pay the
    // vendors were taken back to, not the refused figures.
    const bool refused = check.refused();
    updateTable();
    if (refused)
        return std::nullopt;
    return changed;
}

void frmManagePay::changePay()
{
    const int row = m_table->currentRow();
    // The current row is -1 when no cell is current, as in an empty table.
    if (row < 0 || row >= m_vendors.size())
        return;
    const quint32 id = m_vendors.at(row);
    const ObjectActions actions(ObjectType::Vendor, m_campaign, this);
    const Vendor *vendor = m_campaign->getVendor(id, TypeID::ById);
    if (!vendor) {
        actions.warnGone(headerText());
        return;
    }
    // The dialog edits this copy: the vendor keeps its pay until the store callback runs.
    Pay pay = vendor->getPay() ? *vendor->getPay() : Pay(vendor, m_campaign);
    frmPay dialog(&pay, m_campaign, tr("Change Pay for %1, %2").arg(vendor->getName(), vendor->getFirstName()), this);
    dialog.setStore([&] {
        // A refusal gives an empty optional, which never equals 0, so it is not also told as a
        // vendor gone. A vendor gone gives 0: the user is warned, and the callback still returns
        // true.
        const std::optional<int> changed = applyPay({id}, pay);
        if (changed == 0)
            actions.warnGone(headerText());
        return changed.has_value();
    });
    Prompt::execFitted(dialog);
}

void frmManagePay::setGenericPay()
{
    if (Prompt::ask(this, QMessageBox::Question, headerText(),
                    tr("Are you sure you want to change the pay for ALL vendors ?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    Pay generic;
    frmPay dialog(&generic, m_campaign, tr("Generic Pay"), this);
    // The vendors listed now, whatever the list shows once the dialog is closed.
    const QList<quint32> listed = m_vendors;
    // One call for the whole list makes one transaction: a refusal at any vendor undoes the change
    // for all of them, and the callback returns false.
    dialog.setStore([&] { return applyPay(listed, generic).has_value(); });
    Prompt::execFitted(dialog);
}

void frmManagePay::findObject()
{
    const CampaignObject *found = lookupObject(ObjectType::Vendor, m_campaign, this, 0, 0, nullptr, true);
    // The lookup can find a vendor that the filter keeps out of the table: indexOf() then gives
    // -1, and the current row stays as it is.
    const int row = found ? int(m_vendors.indexOf(found->getId())) : -1;
    if (row >= 0)
        m_table->setCurrentCell(row, 0);
}
