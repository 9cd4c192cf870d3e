/*
 * Lists the triggers of one discount and lets the person add or remove them. Each change is made
 * at once on the discount passed in, followed by a rebuild of the table, so there is no OK or
 * Cancel and closing undoes nothing. When opened from frmDiscount, that discount is the editor's
 * working copy.
 */
#include "catalogue/frmdiscounttriggers.h"

#include "catalogue/cataloguecells.h"
#include "catalogue/discounttables.h"
#include "catalogue/frmadddiscounttrigger.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"

#include "people/discount.h"

#include <QPushButton>
#include <QTableWidget>

using namespace KELVOR;

// p_discount must not be null and must outlive the dialog, which keeps the plain pointer without
// owning it. The table is set up before reloadTriggers() fills it.
frmDiscountTriggers::frmDiscountTriggers(Discount *p_discount, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, p_campaign, p_parent), m_discount(p_discount),
      m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmDiscountTriggers"));
    setHeaderText(tr("Triggers"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("triggers.png")).pixmap(48, 48));
    setWindowTitle(tr("Triggers for discount # %1").arg(m_discount->getFormattedId()));
    FormBuilder form(centralWidget());
    m_triggers = form.add(new QTableWidget, "m_triggers", 1);
    CatalogueCells::setUpList(m_triggers, {tr("Name"), tr("QTY"), tr("Disc. Type"), tr("Disc. Value")}, {80, 40, 65, 65}, 0);
    m_btnAdd = form.button(tr("Add"), QStringLiteral("list-add.png"), "m_btnAdd");
    m_btnRemove = form.button(tr("Remove"), QStringLiteral("list-remove.png"), "m_btnRemove");
    connect(m_btnAdd, &QPushButton::clicked, this, &frmDiscountTriggers::addTrigger);
    connect(m_btnRemove, &QPushButton::clicked, this, &frmDiscountTriggers::removeTrigger);
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    reloadTriggers();
}

void frmDiscountTriggers::reloadTriggers()
{
    DiscountTables::fillTriggers(m_triggers, *m_discount, *m_campaign);
}

// A cancelled dialog changes nothing, and a refused trigger is reported without rebuilding the
// table.
void frmDiscountTriggers::addTrigger()
{
    frmAddDiscountTrigger dialog(m_campaign, this);
    if (Prompt::execFitted(dialog) != QDialog::Accepted)
        return;
    if (m_discount->addTrigger(dialog.getTrigger()))
        reloadTriggers();
    else
        Prompt::ask(this, QMessageBox::Information, tr("Add Trigger"), tr("Error : Impossible to add the trigger."),
                    QMessageBox::Ok);
}

// The row number serves as the trigger's index, so the table must show the triggers in the
// discount's order.
void frmDiscountTriggers::removeTrigger()
{
    const int row = m_triggers->currentRow();
    // With no current row Qt returns -1, which must not reach the unsigned cast below.
    if (row < 0)
        return;
    if (Prompt::ask(this, QMessageBox::Question, tr("Remove Trigger"), tr("Are you sure you want to remove this trigger ?"),
                    QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    if (m_discount->removeTrigger(uint(row)))
        reloadTriggers();
    else
        Prompt::ask(this, QMessageBox::Information, tr("Remove Trigger"), tr("Error : Impossible to remove the trigger."),
                    QMessageBox::Ok);
}
