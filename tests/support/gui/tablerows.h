#pragma once
#include "foundation/campaignmodel.h"

#include "campaign/campaignobject.h"

#include <QStringList>

namespace KelvorTest {

/** The names of the objects of an object table's rows, in row order. */
inline QStringList rowNames(const CampaignModel &p_model)
{
    QStringList names;
    for (int row = 0; row < p_model.rowCount(); ++row)
        names << p_model.objectAt(row)->getName();
    return names;
}

} // namespace KelvorTest
