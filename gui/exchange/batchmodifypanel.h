#pragma once
#include "campaign/enumerations.h"

#include <QGroupBox>
#include <QList>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;

namespace KELVOR {
class Amount;
class Campaign;
class CampaignObject;
class Quantity;
class Tax;
} // namespace KELVOR

/** The editors of the modify panel; each type places the ones it uses. */
enum class BatchField { Name, FirstName, Choice1, Choice2, Choice3, Amount1, Amount2, Amount3, Amount4, Date, Taxes,
                        InCatalogue };

/** The Modify side of batch processing: one row per field the type can change, an enable
 *  box beside each editor (an editor is usable only while its box is checked). Checks the
 *  enabled values in the type's order, showing the first problem, and writes them into an
 *  object. Choice lists are filled once; the objects they offer are kept by stored id. */
class BatchModifyPanel : public QGroupBox
{
    Q_OBJECT

public:
    BatchModifyPanel(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The rows the type uses (0 for a type without rows). */
    int fieldCount() const { return int(m_placed.size()); }
    /** Validates the enabled fields; messages titled p_title. A refused field gets the
     *  focus and the result is false; a question answered No does the same; Yes goes on. */
    bool check(const QString &p_title) const;
    /** Whether every enabled choice still names an object of the campaign. */
    bool choicesExist() const;
    /** Writes every enabled field into the object (of the panel's type), in row order. */
    void write(KELVOR::CampaignObject &p_object) const;

    bool enabled(BatchField p_field) const;
    QString text(BatchField p_field) const;
    int index(BatchField p_field) const;
    /** The object chosen in a choice box of campaign objects; null when none or gone. */
    KELVOR::CampaignObject *chosen(BatchField p_field) const;
    KELVOR::Amount amount(BatchField p_field) const;
    KELVOR::Quantity quantity(BatchField p_field) const;
    QDate date() const;
    bool inCatalogue() const;
    /** The taxes checked in the tax list that the campaign still holds. */
    QList<const KELVOR::Tax *> checkedTaxes() const;

private:
    QWidget *editor(BatchField p_field) const;
    /** Makes every editor; places the type's rows. */
    void createUI();
    void focus(BatchField p_field) const;

    KELVOR::ObjectType m_type;
    KELVOR::Campaign *m_campaign;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_firstName = nullptr;
    QList<QComboBox *> m_choices;
    QList<AmountEdit *> m_amounts;
    QDateEdit *m_date = nullptr;
    QListWidget *m_taxes = nullptr;
    QCheckBox *m_inCatalogue = nullptr;
    QList<QCheckBox *> m_enable;
    /** The fields placed, in row order. */
    QList<BatchField> m_placed;
    /** Per choice box and for the tax list: the type and stored id of each entry's object. */
    QList<QList<quint32>> m_choiceIds;
    QList<KELVOR::ObjectType> m_choiceTypes;
    QList<quint32> m_taxIds;
};
