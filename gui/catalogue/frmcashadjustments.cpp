/*
 * Lists a campaign's cash adjustments and lets the user add, change, remove and find them. The
 * table's rows and m_adjustmentIds run in parallel, and updateAdjustments rebuilds both together.
 * The actions on an existing adjustment go from the current row to a stored id and from there to
 * the campaign, so no pointer is kept between them. The list is rebuilt after an accepted edit,
 * after an attempted removal and when the campaign follower calls back.
 */
#include "catalogue/frmcashadjustments.h"

#include "catalogue/cataloguecells.h"
#include "catalogue/frmadjustment.h"

#include "foundation/campaignfollower.h"
#include "foundation/currentobjectkeeper.h"
#include "foundation/formbuilder.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "people/cashadjustment.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

using namespace KELVOR;

frmCashAdjustments::frmCashAdjustments(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmCashAdjustments"));
    createUI();
    setHeaderText(tr("Cash Adjustments"));
    setWindowTitle(tr("Manage Cash Adjustments"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("cashadjustment.png")).pixmap(48, 48));
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    // Comes after createUI because the callback rebuilds the table, which must exist by then.
    new CampaignFollower(m_campaign, this, {ObjectType::CashAdjustment}, [this] { updateAdjustments(); });
}

void frmCashAdjustments::createUI()
{
    setMinimumSize(480, 480);
    FormBuilder form(centralWidget());
    m_table = form.add(new QTableWidget, "m_table", 1);
    CatalogueCells::setUpList(m_table, {tr("ID"), tr("Reason"), tr("Amount")}, {30, 170, 80});
    m_btnAdd = form.button(tr("&Add"), QStringLiteral("list-add.png"), "m_btnAdd");
    m_btnModify = form.button(tr("&Modify"), QStringLiteral("modify.png"), "m_btnModify");
    m_btnDelete = form.button(tr("&Delete"), QStringLiteral("list-remove.png"), "m_btnDelete");
    m_btnHelp = new QPushButton(InstallPaths::icon(QStringLiteral("help-contents.png")), tr("&Help"), this);
    m_btnHelp->setObjectName(QStringLiteral("m_btnHelp"));
    insertButton(m_btnHelp, 0);
    updateAdjustments();

    // The search has no button. The action must be added to the window, since a shortcut whose
    // action belongs to no widget does not fire.
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, this, &frmCashAdjustments::findObject);
    connect(m_table, &QTableWidget::doubleClicked, this, &frmCashAdjustments::modifyAdjustment);
    connect(m_btnModify, &QPushButton::clicked, this, &frmCashAdjustments::modifyAdjustment);
    connect(m_btnAdd, &QPushButton::clicked, this, &frmCashAdjustments::addAdjustment);
    connect(m_btnDelete, &QPushButton::clicked, this, &frmCashAdjustments::deleteAdjustment);
    connect(m_btnHelp, &QPushButton::clicked, this, &frmCashAdjustments::help);
}

// Empties and refills the table and the ids in step, then puts the current row back by stored id,
// because its row number may have changed.
void frmCashAdjustments::updateAdjustments()
{
    // Must be created before the clearing below: it needs the old rows and ids to know which
    // adjustment was current.
    CurrentObjectKeeper kept(*m_table, m_adjustmentIds);
    m_adjustmentIds.clear();
    m_table->setRowCount(0);
    for (unsigned int i = 0; i < m_campaign->getNumberOfCashAdjustments(); ++i) {
        const CashAdjustment *adjustment = m_campaign->getCashAdjustment(i, TypeID::ByPosition);
        // Skipped before a row is inserted, so table and ids stay aligned. If position 1 of 0, 1
        // and 2 gives nothing, rows 0 and 1 hold positions 0 and 2, which is why the row is taken
        // from the table and not from i.
        if (!adjustment)
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, CatalogueCells::bold(m_table, adjustment->getFormattedId()));
        m_table->setItem(row, 1, CatalogueCells::text(adjustment->getInformations()));
        m_table->setItem(row, 2, CatalogueCells::text(m_campaign->formatCurrency(adjustment->getAmount())));
        m_adjustmentIds.append(adjustment->getId());
    }
    kept.restore(m_adjustmentIds);
}

// Answers 0 when no row is current (the table then reports -1) or when the row has no id, so
// callers need a single test.
quint32 frmCashAdjustments::currentId() const
{
    const int row = m_table->currentRow();
    return row >= 0 && row < m_adjustmentIds.size() ? m_adjustmentIds.at(row) : 0;
}

void frmCashAdjustments::addAdjustment()
{
    // A new cash adjustment starts in one of the campaign's payment modes, so the editor is not
    // opened when none is active.
    if (m_campaign->getNumberOfPaymentModes(ActivityFilter::ActiveOnly) == 0) {
        Prompt::ask(this, QMessageBox::Information, tr("Add Adjustment"),
                    tr("Impossible to create a new adjustment : there is no active payment mode in the campaign."),
                    QMessageBox::Ok);
        return;
    }
    // The editor adds the adjustment itself, only when OK passes its checks.
    const std::unique_ptr<frmAdjustment> editor(frmAdjustment::newCash(m_campaign, this));
    if (Prompt::execFitted(*editor) == QDialog::Accepted)
        updateAdjustments();
}

void frmCashAdjustments::modifyAdjustment()
{
    const quint32 id = currentId();
    // Covers both an empty selection and an adjustment that has left the campaign while its row
    // was still shown. The editor then receives the id, not the object found here.
    if (!id || !m_campaign->getCashAdjustment(id, TypeID::ById))
        return;
    // Owned here although it has a parent: otherwise each editor opened would live on until this
    // window is destroyed.
    const std::unique_ptr<frmAdjustment> editor(frmAdjustment::modifyCash(id, m_campaign, this));
    if (Prompt::execFitted(*editor) == QDialog::Accepted)
        updateAdjustments();
}

void frmCashAdjustments::deleteAdjustment()
{
    const quint32 id = currentId();
    // This pointer serves only the text of the question and is not used after it.
    const CashAdjustment *chosen = id ? m_campaign->getCashAdjustment(id, TypeID::ById) : nullptr;
    if (!chosen)
        return;
    if (Prompt::ask(this, QMessageBox::Question, headerText(),
                    tr("Are you sure you want to remove the adjustment # %1 ?").arg(chosen->getFormattedId()),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // By stored id: the question ran the event loop, positions may have moved.
    StoreCheck check(*m_campaign, this, headerText());
    check.removes();
    if (!m_campaign->removeCashAdjustment(id, TypeID::ById))
        check.fail(tr("Error : unable to remove the adjustment."));
    // Also runs after a failed removal, so the rows show what the campaign really holds.
    updateAdjustments();
}

void frmCashAdjustments::findObject()
{
    const CampaignObject *chosen = lookupObject(ObjectType::CashAdjustment, m_campaign, this, 0, 0, nullptr, true);
    // The object found is turned into a row through its id. A lookup without a choice, or an
    // object not in the list, gives -1 and leaves the current row alone.
    const qsizetype row = chosen ? m_adjustmentIds.indexOf(chosen->getId()) : -1;
    if (row >= 0)
        m_table->setCurrentCell(int(row), 0);
}

void frmCashAdjustments::help()
{
    Prompt::ask(this, QMessageBox::Information, tr("Help"),
                tr("Cash adjustments allows you to add and substract amount from your\ncampaign's finances.\n\n"
                   "Examples : \n\n- An electricity bill : you would enter (if the bill amount is $100) a\n"
                   "cash adjustment of $ -100.\n- Additionnal funds you receive for the campaign : enter the amount "
                   "as\na positive adjustment."),
                QMessageBox::Ok);
}
