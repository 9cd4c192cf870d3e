#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include <QList>

class QComboBox;
class QPushButton;
class QRadioButton;

/** Names the giver of a donation: one of the campaign's active donators or active
 *  customers, picked in a list or with the lookup, or a donator added on the spot. Choosing
 *  in one list, looking one up or adding a donator checks that side (even when the lookup
 *  or the addition is cancelled); a donator added here becomes the one chosen. On OK the answer holds the giver's stored id ("id") and
 *  whether it is a donator ("isDonator"); nothing is answered on Cancel. */
class frmSelectDonator : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** p_isDonator checks the "Donator" side first, else "Customer". The campaign is not
     *  owned. */
    frmSelectDonator(bool p_isDonator, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    QVariantMap answer() const override;

public Q_SLOTS:
    void accept() override;
    void newDonator();
    void toggleDonator();
    void toggleCustomer();
    void findDonator();
    void findCustomer();

private:
    void createUI();
    void fillDonators();
    void fillCustomers();
    /** Makes the object chosen in the lookup of the type current in the box; the box stays
     *  as it was when the lookup is cancelled or the object is not listed. */
    void find(KELVOR::ObjectType p_type, QComboBox *p_box, const QList<quint32> &p_ids);

    KELVOR::Campaign *m_campaign;
    QRadioButton *m_donator = nullptr;
    QRadioButton *m_customer = nullptr;
    QComboBox *m_donators = nullptr;
    QComboBox *m_customers = nullptr;
    QPushButton *m_findDonator = nullptr;
    QPushButton *m_findCustomer = nullptr;
    QPushButton *m_addDonator = nullptr;
    QList<quint32> m_donatorIds;
    QList<quint32> m_customerIds;
    quint32 m_chosen = 0;
    bool m_chosenIsDonator = true;
};
