#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;

/** A small tool window, above the others, that converts an amount from one unit to another
 *  of the same type. "From" and "To" name the units chosen in them (by the stored ids their
 *  entries carry: the two "gal" are two units) or typed (`chosenUnit`); a text of no unit,
 *  or units of two types, leave the last result shown.
 *  The lists and the result follow the campaign's units as they change. Closing only hides
 *  it. */
class frmUnitConverter : public KELVORDialog
{
    Q_OBJECT

public:
    /** The campaign is not owned. */
    frmUnitConverter(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    /** Lists the units of the chosen type in "From" and "To". */
    void changeType();
    void updateConversion();

private:
    void createUI();
    /** Lists the units again, keeping the units chosen (or the texts typed), and converts
     *  again. */
    void followUnits();
    /** The result as wide as it is for any unit of the campaign. */
    void reserveResultRoom();
    /** "<b>from = quantity to</b>", the abbreviations escaped. */
    static QString resultText(const QString &p_from, const QString &p_quantity, const QString &p_to);

    KELVOR::Campaign *m_campaign;
    QComboBox *m_type = nullptr;
    QLineEdit *m_amount = nullptr;
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QLabel *m_result = nullptr;
    /** Why the amount cannot be converted (beyond what a quantity holds), under the result;
     *  hidden while it converts. */
    QLabel *m_refusal = nullptr;
    QList<unsigned int> m_unitIds;
};
