#pragma once
#include "pages/objectactions.h"

#include "foundation/kelvordialog.h"

#include <QList>

namespace KELVOR {
class Unit;
}

class QComboBox;
class QPushButton;
class QTableWidget;

/** The units of one type at a time, with what one of each makes in the type's base unit.
 *  The campaign's own units (ids below 1000) are added, modified and removed here; the
 *  standard units (ids from 1000) are refused. Rows keep the units' stored ids. */
class frmManageUnits : public KELVORDialog
{
    Q_OBJECT

public:
    /** The campaign is not owned. */
    frmManageUnits(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    /** Lists the units of the type (its number). */
    void updateUnits(int p_unitType);
    void updateUnits();
    void addUnit();
    void modifyUnit();
    void deleteUnit();

private:
    void createUI();
    /** The stored id of the current row's unit, when it is one of the campaign's own;
     *  a standard unit is refused with p_refusal. */
    std::optional<quint32> ownUnit(const QString &p_refusal) const;
    /** What one of the unit makes in the base unit ("0.0010 kg"); for a unit too small to
     *  make a ten-thousandth of it, its factor with every digit ("0.000001 kg"). */
    static QString baseText(const KELVOR::Unit &p_unit, const KELVOR::Unit *p_base);

    KELVOR::Campaign *m_campaign;
    ObjectActions m_actions;
    QComboBox *m_unitType = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QList<quint32> m_units;
};
