#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/enumerations.h"

#include <QList>

#include <optional>
#include <vector>

class BatchListModel;
class BatchModifyPanel;
class QPushButton;
class QRadioButton;
class QTableView;
struct BatchType;

namespace KELVOR {
struct ChangeSettlement;
}

/** Deletes or modifies many objects of one type at once. Two tables list the objects not
 *  processed and those chosen for processing, each in list order; arrows and double
 *  clicks move the selected rows between them. OK deletes every chosen object (after a
 *  question; refusals are asked about one by one) or writes the enabled fields of the
 *  Modify panel into each; nothing is written before OK. The chosen objects are kept by
 *  stored id: one that a peer removed meanwhile stops the batch with a warning. */
class frmBatchProcessing : public KELVORDialog
{
    Q_OBJECT

public:
    /** p_type must be one of the thirteen types batch processing takes. */
    frmBatchProcessing(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    const QList<unsigned int> &notProcessed() const;
    const QList<unsigned int> &processed() const;

public Q_SLOTS:
    void addToList();
    void removeFromList();
    void addAll();
    void removeAll();
    void accept() override;
    void toggleModifyPanel();

private:
    void createUI();
    /** Lists every object, none chosen; p_chosen (stored ids) are chosen, those the
     *  campaign still holds. */
    void loadObjects(const QList<quint32> &p_chosen = {});
    /** What the dialog does once the server told what became of its change in doubt (the
     *  batch stopped there): the lists show what the campaign holds, the objects still
     *  held stay chosen for an OK that goes on with them; none left, it ends Accepted. */
    QString settled(const KELVOR::ChangeSettlement &p_settled, const QString &p_sentence);
    /** Moves the rows selected in the view from one list to the other, kept ascending. */
    void move(QTableView *p_view, BatchListModel *p_from, BatchListModel *p_to);
    /** The current positions of the chosen objects, by their stored ids; nothing (after a
     *  warning) when one is gone. */
    std::optional<QList<unsigned int>> chosenPositions();
    /** The names the user knows the objects at those positions by: the code and the name. */
    QStringList namesOf(const QList<unsigned int> &p_positions) const;
    bool deleteObjects();
    bool modifyObjects();

    KELVOR::ObjectType m_type;
    const BatchType *m_batchType;
    QString m_typeName;
    KELVOR::Campaign *m_campaign;
    /** The stored id of the object at each position when the lists were made. */
    QList<quint32> m_ids;
    /** And its revision then: the batch's change builds on what the lists showed. */
    std::vector<quint64> m_startedFrom;
    BatchListModel *m_notProcessedModel = nullptr;
    BatchListModel *m_processedModel = nullptr;
    QTableView *m_notProcessed = nullptr;
    QTableView *m_processed = nullptr;
    QPushButton *m_addSelected = nullptr;
    QPushButton *m_removeSelected = nullptr;
    QPushButton *m_addAll = nullptr;
    QPushButton *m_removeAll = nullptr;
    QRadioButton *m_modify = nullptr;
    QRadioButton *m_delete = nullptr;
    BatchModifyPanel *m_modifyPanel = nullptr;
};
