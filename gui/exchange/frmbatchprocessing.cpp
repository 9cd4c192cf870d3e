/*
 * Moves objects of one type between two lists and then deletes or modifies the ones in the second
 * list. Both lists hold positions, taken when loadObjects last ran; m_ids and m_startedFrom are
 * indexed by those same positions and tie each to a stored id and a revision. OK enters accept,
 * which runs modifyObjects or deleteObjects; each asks first, then has chosenPositions translate
 * the old positions into current ones. A StoreCheck watches the storing and a BatchOutcome records
 * how each object fared, by its index in the batch. After a refusal loadObjects rebuilds the lists
 * with the objects still to do chosen, and the dialog stays open.
 */
#include "exchange/frmbatchprocessing.h"

#include "exchange/batchlistmodel.h"
#include "exchange/batchmodifypanel.h"
#include "exchange/batchtypes.h"

#include "editing/editconflict.h"

#include "foundation/batchoutcome.h"
#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/columnfit.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/kelvortableview.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"
#include "foundation/waitcursor.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/changesettlement.h"
#include "storage/sqltransaction.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using KELVOR::ObjectType;

// The order matters: createUI puts m_typeName into the title and creates the two models that
// loadObjects then fills. Without a batch type the name stays empty and the tables get no columns.
frmBatchProcessing::frmBatchProcessing(ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_type(p_type),
      m_batchType(BatchTypes::of(p_type)), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmBatchProcessing"));
    if (m_batchType)
        m_typeName = BatchTypes::translatedName(*m_batchType);
    createUI();
    loadObjects();
}

// The reference is to the model's own list, so its content changes with the next move or reload;
// copy it to keep it. The values are positions as of the last loadObjects, not stored ids.
const QList<unsigned int> &frmBatchProcessing::notProcessed() const
{
    return m_notProcessedModel->positions();
}

const QList<unsigned int> &frmBatchProcessing::processed() const
{
    return m_processedModel->positions();
}

void frmBatchProcessing::createUI()
{
    setHeaderText(tr("Batch Processing - %1").arg(m_typeName));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("exec.png")).pixmap(48, 48));

    const QStringList columns = m_batchType ? BatchTypes::translatedColumns(*m_batchType) : QStringList();
    // The models keep positions only and reach the object through this lambda when they need it. A
    // position means something only as long as the campaign's order stands, so the lists have to
    // be rebuilt once objects have come or gone.
    const auto objectAt = [this](unsigned int p_position) -> const KELVOR::CampaignObject * {
        return m_campaign->getObjectByType(m_type, p_position);
    };
    const auto cells = m_batchType ? m_batchType->cells : nullptr;
    m_notProcessedModel = new BatchListModel(columns, cells, objectAt, this);
    m_processedModel = new BatchListModel(columns, cells, objectAt, this);
    const auto table = [](BatchListModel *p_model, const char *p_name) {
        // As wide as its columns where the screen has the room.
        auto *view = new KELVORTableView;
        view->setObjectName(QString::fromLatin1(p_name));
        view->setModel(p_model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        // Sizing to the contents measures a sample of the rows, not every one.
        view->horizontalHeader()->setResizeContentsPrecision(200);
        // The code and the other values read whole; the name takes the width left.
        ColumnFit::withFreeColumn(view, 1);
        return view;
    };
    m_notProcessed = table(m_notProcessedModel, "m_notProcessed");
    m_processed = table(m_processedModel, "m_processed");

    FormBuilder form(centralWidget());
    form.beside([&](FormBuilder &p_row) {
        p_row.group(tr("Not Processed"), "m_notProcessedBox", [&](FormBuilder &p_box) { p_box.add(m_notProcessed, "m_notProcessed"); });
        p_row.below([&](FormBuilder &p_buttons) {
            const auto arrow = [&](const char *p_icon, const QString &p_tip, const char *p_name) {
                auto *button = p_buttons.add(
                    new QPushButton(InstallPaths::icon(QString::fromLatin1(p_icon)), QString()), p_name);
                button->setToolTip(p_tip);
                button->setMaximumWidth(40);
                return button;
            };
            m_addSelected = arrow("1rightarrow.png", tr("Add Selected"), "m_addSelected");
            m_addAll = arrow("2rightarrow.png", tr("Add All"), "m_addAll");
            p_buttons.stretch(3);
            m_removeAll = arrow("2leftarrow.png", tr("Remove All"), "m_removeAll");
            m_removeSelected = arrow("1leftarrow.png", tr("Remove Selected"), "m_removeSelected");
        });
        p_row.group(tr("Processed"), "m_processedBox", [&](FormBuilder &p_box) { p_box.add(m_processed, "m_processed"); });
    });
    m_modify = form.add(new QRadioButton(tr("Modify")), "m_modify");
    m_modify->setChecked(true);
    m_modifyPanel = form.add(new BatchModifyPanel(m_type, m_campaign), "m_modifyPanel");
    m_delete = form.add(new QRadioButton(tr("Delete")), "m_delete");

    // OK goes to accept, which decides itself whether the dialog ends; a refused batch must not
    // close it.
    connect(this, &KELVORDialog::btnOKClicked, this, &frmBatchProcessing::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &QWidget::close);
    connect(m_addSelected, &QPushButton::clicked, this, &frmBatchProcessing::addToList);
    connect(m_addAll, &QPushButton::clicked, this, &frmBatchProcessing::addAll);
    connect(m_removeSelected, &QPushButton::clicked, this, &frmBatchProcessing::removeFromList);
    connect(m_removeAll, &QPushButton::clicked, this, &frmBatchProcessing::removeAll);
    // Connected after setChecked(true), so the slot does not run for the starting state. Only
    // m_modify is watched: accept too reads just this button and takes unchecked as delete.
    connect(m_modify, &QRadioButton::toggled, this, &frmBatchProcessing::toggleModifyPanel);
    // The slots take no index: a double click moves whatever rows are selected, just as the arrow
    // does.
    connect(m_notProcessed, &QTableView::doubleClicked, this, &frmBatchProcessing::addToList);
    connect(m_processed, &QTableView::doubleClicked, this, &frmBatchProcessing::removeFromList);
}

// Reads the campaign anew in one pass and sorts each position into one of the two lists. As
// positions rise through the loop, both lists come out ascending, which move relies on for the
// rows it keeps. An id in p_chosen that the campaign no longer holds is simply never met and drops
// out. Callers must collect ids from m_ids before the call, since it is cleared here.
void frmBatchProcessing::loadObjects(const QList<quint32> &p_chosen)
{
    const unsigned int count = m_campaign->getNumberOfObjects(m_type);
    QList<unsigned int> all;
    QList<unsigned int> chosen;
    all.reserve(count);
    m_ids.clear();
    m_ids.reserve(count);
    m_startedFrom.clear();
    m_startedFrom.reserve(count);
    for (unsigned int position = 0; position < count; ++position) {
        m_ids << m_campaign->getObjectByType(m_type, position)->getId();
        // Pushed in step with m_ids, so that one position indexes both. modifyObjects hands this
        // revision to the check as the state the user's change started from.
        m_startedFrom.push_back(m_campaign->getRevision(m_type, m_ids.last()));
        (p_chosen.contains(m_ids.last()) ? chosen : all) << position;
    }
    m_notProcessedModel->setPositions(all);
    m_processedModel->setPositions(chosen);
    m_notProcessed->resizeColumnsToContents();
    // The chosen list is often empty at this point, and measuring it would size the columns to
    // their headers alone. The first two columns therefore take the widths measured in the other
    // table.
    for (int column = 0; column < 2; ++column)
        m_processed->setColumnWidth(column, m_notProcessed->columnWidth(column));
}

// Marks the selected rows first and then walks the source list once, so the order in which the
// selection reports its rows does not matter. With 0, 2, 5 in the source, rows 0 and 2 selected
// and 3 in the target, joined becomes 3, 0, 5 and is sorted to 0, 3, 5, while kept is 2. With
// nothing selected both lists stay as they are.
void frmBatchProcessing::move(QTableView *p_view, BatchListModel *p_from, BatchListModel *p_to)
{
    QList<bool> moved(p_from->positions().size(), false);
    for (const QModelIndex &row : p_view->selectionModel()->selectedRows())
        moved[row.row()] = true;
    QList<unsigned int> kept;
    QList<unsigned int> joined = p_to->positions();
    for (qsizetype row = 0; row < moved.size(); ++row)
        (moved.at(row) ? joined : kept) << p_from->positions().at(row);
    std::sort(joined.begin(), joined.end());
    p_from->setPositions(kept);
    p_to->setPositions(joined);
}

void frmBatchProcessing::addToList()
{
    move(m_notProcessed, m_notProcessedModel, m_processedModel);
}

void frmBatchProcessing::removeFromList()
{
    move(m_processed, m_processedModel, m_notProcessedModel);
}

// Joins both lists and sorts, because the parts interleave: 1, 4 and 0, 2 give 1, 4, 0, 2 and then
// 0, 1, 2, 4. The joined list is built before either model is emptied.
void frmBatchProcessing::addAll()
{
    QList<unsigned int> all = m_notProcessedModel->positions() + m_processedModel->positions();
    std::sort(all.begin(), all.end());
    m_notProcessedModel->setPositions({});
    m_processedModel->setPositions(all);
}

void frmBatchProcessing::removeAll()
{
    QList<unsigned int> all = m_notProcessedModel->positions() + m_processedModel->positions();
    std::sort(all.begin(), all.end());
    m_processedModel->setPositions({});
    m_notProcessedModel->setPositions(all);
}

void frmBatchProcessing::toggleModifyPanel()
{
    m_modifyPanel->setEnabled(m_modify->isChecked());
}

// Translates list positions to present ones through the stored id: an object listed at position 5
// is found at 4 if one before it was removed meanwhile. The result has exactly one entry per
// chosen row, in the same order, so index i means the same object in both lists; modifyObjects
// depends on that. If one id is gone, the lists are reloaded with nothing chosen.
std::optional<QList<unsigned int>> frmBatchProcessing::chosenPositions()
{
    QList<unsigned int> positions;
    for (unsigned int position : m_processedModel->positions()) {
        const uint now = m_campaign->getPositionOfId(m_type, m_ids.at(position));
        // ~0u is the answer for an id the campaign does not hold.
        if (now == ~0u) {
            Prompt::ask(this, QMessageBox::Warning, windowTitle(),
                        tr("One of the chosen objects no longer exists. Nothing was changed."), QMessageBox::Ok);
            loadObjects();
            return std::nullopt;
        }
        positions << now;
    }
    return positions;
}

void frmBatchProcessing::accept()
{
    // Sent again while the server may hold the batch's last change, it could be made twice.
    if (ChangeInDoubt::refusesStore(this))
        return;
    // Registered before anything is stored, so the handler is in place if the server's answer to
    // this batch gets lost.
    ChangeInDoubt::of(this, *m_campaign).onSettled([this](const KELVOR::ChangeSettlement &p_settled,
                                                         const QString &p_sentence) {
        return settled(p_settled, p_sentence);
    });
    if (m_processedModel->positions().isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("You need to select at least one object."),
                    QMessageBox::Ok);
        return;
    }
    // Both methods return true when the dialog is to end and false when it stays open, be it for a
    // "No", a failed check or a refusal.
    if (m_modify->isChecked() ? modifyObjects() : deleteObjects())
        QDialog::done(QDialog::Accepted);
}

QString frmBatchProcessing::settled(const KELVOR::ChangeSettlement &p_settled, const QString &p_sentence)
{
    // The ids are taken first because loadObjects clears m_ids and replaces the positions they are
    // looked up by.
    QList<quint32> chosen;
    for (unsigned int position : m_processedModel->positions())
        chosen << m_ids.at(position);
    loadObjects(chosen);
    if (m_processedModel->positions().isEmpty()) {
        QDialog::done(QDialog::Accepted);
        return p_sentence;
    }
    return p_sentence + QStringLiteral("\n\n")
           + (p_settled.known && p_settled.stored
                  ? tr("The batch stopped there: the objects it had not reached yet are still chosen, and OK goes on "
                       "with them.")
                  : ChangeInDoubt::entriesKeptText(p_settled));
}

QStringList frmBatchProcessing::namesOf(const QList<unsigned int> &p_positions) const
{
    QStringList names;
    for (unsigned int position : p_positions) {
        const KELVOR::CampaignObject *object = m_campaign->getObjectByType(m_type, position);
        // The two-argument arg fills both places in one pass, so a "%1" inside an object's name is
        // left alone. trimmed drops the trailing blank when the name is empty.
        names << tr("# %1 %2").arg(object->getFormattedId(), object->getFullName()).trimmed();
    }
    return names;
}

bool frmBatchProcessing::deleteObjects()
{
    const QString title = tr("Delete %1").arg(m_typeName);
    if (Prompt::ask(this, QMessageBox::Question, title,
                    tr("Are you sure you want to PERMANENTLY delete these %1 objects ?")
                        .arg(m_processedModel->positions().size()),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    const std::optional<QList<unsigned int>> positions = chosenPositions();
    if (!positions)
        return false;
    KELVOR::Campaign::RemovalResult result;
    // Removal shifts positions, so from here on the batch is followed by id. The index in
    // chosenIds is also the index in outcome, whose names come from the same positions.
    QList<quint32> chosenIds;
    for (unsigned int position : *positions)
        chosenIds << m_campaign->getObjectByType(m_type, position)->getId();
    BatchOutcome outcome(namesOf(*positions));
    // A database deletes the batch in one transaction, which a refusal undoes whole: the
    // objects then come back in memory too.
    StoreCheck check(*m_campaign, this, title);
    check.removes();
    check.tellAsBatch(&outcome);
    // Only a database puts the whole batch back after a refusal, so only then are the objects kept
    // beforehand.
    if (m_campaign->getDatabase()) {
        for (unsigned int position : *positions)
            check.keepBeforeRemoval(m_campaign->getObjectByType(m_type, position));
    }
    {
        ChangeNoticePause pause(*m_campaign);
        // The callback's answer tells whether to go on with the other objects: false ends the
        // walk, as does a "No" to the question.
        result = m_campaign->removeObjects(m_type, *positions, [&](const KELVOR::CampaignObject &p_refused) {
            // The storage refused (the campaign server went): the others would be refused
            // too, and the refusal is told once, below.
            if (check.storageRefused()) {
                outcome.refused(chosenIds.indexOf(p_refused.getId()));
                return false;
            }
            return Prompt::ask(this, QMessageBox::Question, title,
                               tr("Impossible to delete object # %1. Do you want to continue deleting the other "
                                  "objects ?")
                                   .arg(p_refused.getFormattedId()),
                               QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes;
        });
    }
    // A database that refused ends the walk (from the last object up) unasked: the object
    // it refused is the last one still here.
    if (check.storageRefused() && !outcome.hasRefused()) {
        // Searches from the end, as the walk did: with ids 3, 5, 8, where 8 went and 5 was
        // refused, index 2 is gone and index 1 is the first still held, so 1 is marked refused.
        for (qsizetype i = chosenIds.size() - 1; i >= 0; --i) {
            if (m_campaign->getPositionOfId(m_type, chosenIds.at(i)) != ~0u) {
                outcome.refused(i);
                break;
            }
        }
    }
    // Deleted apart (a campaign server): what is gone stays gone. A database undid the
    // whole batch.
    QList<quint32> left;
    for (qsizetype i = 0; i < chosenIds.size(); ++i) {
        // With a database, being gone from memory does not count as stored, so each id goes to
        // left and the whole batch stays chosen after a refusal. On a server only the ids still
        // held do.
        if (m_campaign->getPositionOfId(m_type, chosenIds.at(i)) == ~0u && !m_campaign->getDatabase())
            outcome.stored(i);
        else
            left << chosenIds.at(i);
    }
    // Sent once for the batch, after the pause has ended, and whatever the outcome was.
    m_campaign->sendSignal_objectRemoved(m_type);
    qCDebug(lcExchange) << "batch removal:" << result.removed << "of" << positions->size();
    // Told in words (another program's lock or change): the objects not deleted are back in
    // their places, and stay chosen for another try.
    if (check.refused()) {
        // Has to follow check.refused(): the list is built from what the campaign holds, and the
        // objects must be back by then.
        loadObjects(left);
        return false;
    }
    if (!result.stored) {
        Prompt::ask(this, QMessageBox::Warning, title,
                    tr("The database could not delete the objects :\n%1\nNothing was deleted; open the campaign "
                       "again to see it as it is stored.")
                        .arg(m_campaign->getLastDBError()),
                    QMessageBox::Ok);
        return true;
    }
    Prompt::ask(this, QMessageBox::Information, title, tr("Deleted %1 objects.").arg(result.removed), QMessageBox::Ok);
    return true;
}

bool frmBatchProcessing::modifyObjects()
{
    const QString title = tr("Modify %1").arg(m_typeName);
    if (!m_modifyPanel->check(title))
        return false;
    if (Prompt::ask(this, QMessageBox::Question, windowTitle(),
                    tr("This will modify %1 objects. Are you sure you want to continue ?")
                        .arg(m_processedModel->positions().size()),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // Looked up after the question, since the campaign may change while it is open. The same goes
    // for the chosen values below, whose loss leaves the choice of objects as it was.
    const std::optional<QList<unsigned int>> positions = chosenPositions();
    if (!positions)
        return false;
    // A reference to the model's list with the old positions, running parallel to positions. It
    // must not be used after loadObjects, which replaces that list.
    const QList<unsigned int> &chosen = m_processedModel->positions();
    if (!m_modifyPanel->choicesExist()) {
        Prompt::ask(this, QMessageBox::Warning, title,
                    tr("One of the chosen values no longer exists. Nothing was changed."), QMessageBox::Ok);
        return false;
    }
    BatchOutcome outcome(namesOf(*positions));
    StoreCheck check(*m_campaign, this, title);
    check.showStoredWith(EditConflict::describer(*m_campaign));
    check.tellAsBatch(&outcome);
    {
        // Tens of thousands of objects, and the pages that show them, take a while.
        const WaitCursor wait;
        {
            ChangeNoticePause pause(*m_campaign);
            // Each save announces its object; the batch is announced once, below.
            const QSignalBlocker quiet(m_campaign);
            // All or nothing: one refused object leaves every row of the batch as it was (a
            // commit after a refusal rolls back), and the check takes every object back.
            KELVOR::SqlTransaction transaction(m_campaign->getDatabase());
            for (qsizetype i = 0; i < positions->size(); ++i) {
                KELVOR::CampaignObject *object = m_campaign->getObjectByType(m_type, positions->at(i));
                // Must come before write, as the check needs the object's earlier state to take it
                // back. The revision is found by the old position and the object by the present
                // one: for an object moved from 5 to 4, m_startedFrom[5] belongs to the object now
                // at 4.
                check.keep(object, m_startedFrom[chosen.at(i)]);
                m_modifyPanel->write(*object);
                object->save();
                // On a shared campaign the objects before were stored; the one another user
                // changed is shown, and a second OK stores the batch over it. A database
                // that refused one object keeps none: the others are not tried.
                if (check.storageRefused()) {
                    outcome.refused(i);
                    break;
                }
                outcome.stored(i);
            }
            transaction.commit();
        }
        // Stands outside the inner block on purpose: while the signal blocker lives, a signal
        // emitted by the campaign would be dropped.
        m_campaign->sendSignal_objectModified(m_type);
    }
    if (!check.storageRefused())
        return true;
    if (m_campaign->getDatabase())
        outcome.undone();
    // Only what was not stored stays chosen, for an OK that stores it once.
    QList<quint32> left;
    for (qsizetype i = 0; i < positions->size(); ++i) {
        if (!outcome.isStored(i))
            left << m_ids.at(chosen.at(i));
    }
    // The check was given a pointer to outcome, so this comes only after the outcome is final.
    check.refused();
    loadObjects(left);
    return false;
}
