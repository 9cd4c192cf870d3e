#pragma once
#include "campaign/enumerations.h"

#include <QAbstractListModel>

namespace KELVOR {
class Campaign;
}

/** The objects a batch report can be run for: one row per position of the campaign's list
 *  of the type, row i the object at position i, shown by its full name, read when the view
 *  asks for it. The rows are counted when the model is made: a list of 50,000 orders opens
 *  without reading one of them. */
class BatchObjectsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    /** p_listed false: no row (a type no batch is run for). The campaign is not owned and
     *  must outlive the model. */
    BatchObjectsModel(KELVOR::ObjectType p_type, bool p_listed, const KELVOR::Campaign *p_campaign,
                      QObject *p_parent = nullptr);

    int rowCount(const QModelIndex &p_parent = QModelIndex()) const override;
    /** The full name of the object at the row's position (display role); empty when the
     *  object has gone. */
    QVariant data(const QModelIndex &p_index, int p_role = Qt::DisplayRole) const override;

private:
    const KELVOR::ObjectType m_type;
    const KELVOR::Campaign *m_campaign;
    const int m_count;
};
