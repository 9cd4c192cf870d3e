/*
 * Shows one table row per product with an editable stock figure and, on OK, writes the figures to
 * the campaign as one batch. The constructor pairs each row with an entry in m_fields, and
 * accept() walks those entries, so table rows and entries must keep the same order and number.
 * Storing runs inside one transaction with the campaign's signals blocked, and a single notice
 * follows. A refusal keeps the dialog open with the rows still to store; success sets m_adjusted,
 * the flag that lets reject() and closeEvent() close the dialog.
 */
#include "catalogue/frmenterinventory.h"

#include "catalogue/cataloguecells.h"

#include "editing/editconflict.h"

#include "foundation/amountedit.h"
#include "foundation/batchoutcome.h"
#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"
#include "campaign/unit.h"
#include "catalogue/product.h"
#include "storage/sqltransaction.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace KELVOR;

frmEnterInventory::frmEnterInventory(Campaign *p_campaign, const QVector<Quantity> &p_stock, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign), m_stock(p_stock)
{
    setObjectName(QStringLiteral("frmEnterInventory"));
    createUI();
    setMinimumSize(470, 500);
    disableCancelButton();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmEnterInventory::accept);
}

void frmEnterInventory::createUI()
{
    setHeaderText(tr("Enter Current Inventory"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("inventory.png")).pixmap(48, 48));
    FormBuilder form(centralWidget());
    auto *explanation = form.add(new QLabel(tr("Please enter the current inventory count for the new period. If you "
                                               "don't have any change to make for the current inventory, ignore this "
                                               "dialog and click on OK.")),
                                 "m_explanation");
    explanation->setWordWrap(true);
    m_table = form.add(new QTableWidget, "m_table", 1);
    CatalogueCells::setUpList(m_table, {tr("SKU"), tr("Name"), tr("Actual Stock")});
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(false);
    const unsigned int count = m_campaign->getNumberOfProducts(ActivityFilter::All);
    for (unsigned int i = 0; i < count; ++i) {
        const Product *product = m_campaign->getProduct(i, TypeID::ByPosition);
        if (!product)
            continue;
        // Rows are numbered by what the table already holds, not by i: a position without a
        // product leaves no empty row, and row n stays entry n of m_fields.
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, CatalogueCells::bold(m_table, product->getFormattedId()));
        m_table->setItem(row, 1, CatalogueCells::text(product->getName()));
        // A product without a unit is counted in whole numbers.
        auto *field = new AmountEdit(product->getUnit() ? product->getUnit()->getPrecision() : 0);
        field->setObjectName(QStringLiteral("m_stock%1").arg(row));
        field->setTop(10000000);
        field->setBottom(-10000000);
        // The figure is taken by campaign position i, as p_stock is ordered, so a skipped product
        // does not shift the ones after it. Where p_stock is too short, the product's own opening
        // stock stands in: with 3 figures and 5 products, positions 3 and 4 show theirs.
        field->setQuantity(int(i) < m_stock.size() ? m_stock.at(int(i)) : product->getStockAtBeginOfPeriod());
        m_table->setCellWidget(row, 2, field);
        m_fields.append({product->getId(), field, m_campaign->getRevision(ObjectType::Product, product->getId())});
    }
    m_table->setColumnWidth(2, 125);
}

void frmEnterInventory::accept()
{
    if (ChangeInDoubt::refusesStore(this))
        return;
    if (Prompt::ask(this, QMessageBox::Question, windowTitle(),
                    tr("The inventory will now be adjusted to these new quantities. Click on OK to continue."),
                    QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    QStringList names;
    for (const Entry &entry : std::as_const(m_fields)) {
        const Product *product = m_campaign->getProduct(entry.id, TypeID::ById);
        // A product deleted meanwhile still gets an empty name: the outcome is addressed by the
        // index in m_fields, so both lists need the same length.
        names << (product ? tr("# %1 %2").arg(product->getFormattedId(), product->getName()) : QString());
    }
    BatchOutcome outcome(names);
    StoreCheck check(*m_campaign, this, windowTitle());
    check.showStoredWith(EditConflict::describer(*m_campaign));
    check.tellAsBatch(&outcome);
    // The products after the one in doubt were not stored: the stocks stay for an OK that
    // stores them (the same stocks again for those stored).
    ChangeInDoubt::of(this, *m_campaign).onSettled([](const ChangeSettlement &p_settled, const QString &p_sentence) {
        return p_sentence + QStringLiteral("\n\n")
               + (p_settled.known && p_settled.stored ? ChangeInDoubt::restText()
                                                      : ChangeInDoubt::entriesKeptText(p_settled));
    });
    {
        const ChangeNoticePause quiet(*m_campaign);
        {
            // Each save announces its product even while notices are stopped: one notice
            // for them all comes after.
            const QSignalBlocker oneNotice(m_campaign);
            // All or nothing on a database: a refusal rolls back the products before it.
            SqlTransaction transaction(m_campaign->getDatabase());
            // By stored id: a position may name another product by now.
            for (qsizetype i = 0; i < m_fields.size(); ++i) {
                Entry &entry = m_fields[i];
                Product *product = m_campaign->getProduct(entry.id, TypeID::ById);
                if (!product)
                    continue;
                check.keep(product, entry.startedFrom);
                product->setStockAtBeginOfPeriod(entry.field->quantity());
                product->save();
                // The first refused ends the inventory: the product another user changed
                // is the one shown.
                if (check.storageRefused()) {
                    outcome.refused(i);
                    break;
                }
                outcome.stored(i);
            }
            transaction.commit();
        }
        // Sent after the inner block has ended: while the signal blocker lives, a signal emitted
        // by the campaign reaches nobody.
        m_campaign->sendSignal_objectModified(ObjectType::Product);
    }
    if (check.storageRefused()) {
        // With a database the products before the refused one were rolled back, so none may count
        // as stored; without one they keep their new stock. This precedes check.refused(), which
        // was given the outcome to tell.
        if (m_campaign->getDatabase())
            outcome.undone();
        check.refused();
        // What was stored leaves the table: the rows left are the stocks to store again.
        for (qsizetype i = m_fields.size() - 1; i >= 0; --i) {
            // Going from the last row up keeps i valid for the outcome, the table and m_fields
            // alike. With 0 and 1 stored and 2 refused, row 1 goes, then row 0, and the refused
            // product ends as row 0 in both.
            if (outcome.isStored(i)) {
                m_table->removeRow(int(i));
                m_fields.removeAt(i);
            }
        }
        return;
    }
    // Set before done(), so that nothing holds the dialog open from here on.
    m_adjusted = true;
    done(QDialog::Accepted);
}

void frmEnterInventory::reject()
{
    if (m_adjusted)
        KELVORDialog::reject();
}

void frmEnterInventory::closeEvent(QCloseEvent *p_event)
{
    if (m_adjusted)
        p_event->accept();
    else
        p_event->ignore();
}
