#pragma once
#include "campaign/enumerations.h"

#include <QAbstractListModel>
#include <QList>

namespace KELVOR {
class Campaign;
}

/** The objects a batch report can be run for: the campaign's objects of the type as they
 *  were when the model was made, row i the object then at position i, held by its stored
 *  id and shown by its full name, read when the view asks for it. An object removed since
 *  (by another user of a shared campaign) keeps its row, which then shows nothing. */
class BatchObjectsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    /** p_listed false: no row (a type no batch is run for). The campaign is not owned and
     *  must outlive the model. */
    BatchObjectsModel(KELVOR::ObjectType p_type, bool p_listed, const KELVOR::Campaign *p_campaign,
                      QObject *p_parent = nullptr);

    int rowCount(const QModelIndex &p_parent = QModelIndex()) const override;
    /** The full name of the row's object (display role); empty when the object has gone. */
    QVariant data(const QModelIndex &p_index, int p_role = Qt::DisplayRole) const override;

    /** The stored id of the row's object; the row must be in the model. */
    quint32 storedId(int p_row) const { return m_ids.at(p_row); }

private:
    const KELVOR::ObjectType m_type;
    const KELVOR::Campaign *m_campaign;
    QList<quint32> m_ids;
};
