#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/enumerations.h"

#include <QList>
#include <QSet>

#include <array>
#include <utility>

class BatchOutcome;
class QCheckBox;

/** Takes chosen parts of another campaign (the model) into the open campaign: its
 *  organisation, report theme, currency, custom ids, permissions and the objects of twelve
 *  kinds. A part that a checked part needs is checked and locked (discounts need PLUs,
 *  products and services; PLUs products; products suppliers and units; services, PLUs and
 *  products taxes). OK imports in one batch, with no change notice until it is done; when the
 *  campaign refuses one of the model's objects, the user is told which, and which were
 *  stored and which not. */
class frmImportModel : public KELVORDialog
{
    Q_OBJECT

public:
    /** The parts, in the order of their boxes. */
    enum Part {
        Organisation, ReportTheme, Currency, CustomIDs, Permissions, Customers, Vendors, Products, PaymentModes,
        Suppliers, Taxes, Users, PLUs, Units, Donators, Services, Discounts, PartCount
    };

    /** p_model is read only; p_campaign receives the import. Neither is owned. */
    frmImportModel(const KELVOR::Campaign *p_model, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    QCheckBox *box(Part p_part) const { return m_boxes[p_part]; }

public Q_SLOTS:
    void accept() override;
    /** Locks what the checked parts need, frees the rest. */
    void checkBoxChanged();

private:
    /** The ids each list held before the import, in the order the parts name the lists. */
    using HeldIds = QList<std::pair<KELVOR::ObjectType, QSet<quint32>>>;

    void createUI();
    /** Names every object of the model the import was to copy into those lists, marking those
     *  stored (a copy new in the list, by its name) and the first not stored. */
    void noteStored(BatchOutcome &p_outcome, const HeldIds &p_held) const;

    const KELVOR::Campaign *m_model;
    KELVOR::Campaign *m_campaign;
    std::array<QCheckBox *, PartCount> m_boxes{};
};
