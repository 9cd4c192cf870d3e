#pragma once
#include <QGroupBox>

class QCheckBox;
class QFormLayout;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
struct OrderTraits;

namespace KELVOR {
class AbstractOrder;
class Campaign;
class CampaignObject;
}

/** The "General Informations" group of the order dialog: who sells to whom, when, where,
 *  the note (the first series' "A&gent :" field), the status, the check boxes of what
 *  follows OK, the invoice number (first series) and the totals. It shows and reads the
 *  fields; what the buttons do is the dialog's. */
class OrderGeneralBox : public QGroupBox
{
    Q_OBJECT

public:
    /** `p_stored`: the dialog is open on a stored order (no "&Add New Payment", the
     *  invoice number fixed until the order has no line). */
    OrderGeneralBox(const OrderTraits &p_traits, KELVOR::Campaign *p_campaign, bool p_stored,
                    QWidget *p_parent = nullptr);

    /** The fields of a stored order: date and time, location, status, note, invoice. */
    void loadHeader(const KELVOR::AbstractOrder &p_order);
    /** The same fields into the order. */
    void writeHeader(KELVOR::AbstractOrder &p_order) const;
    /** The core's sums of the order, formatted; the number of lines, the part count and
     *  the name of the whole-order discount. */
    void showTotals(const KELVOR::AbstractOrder &p_order);
    /** "full name (formatted id)" of a customer or vendor, as plain text. */
    static void showPerson(QLabel *p_label, const KELVOR::CampaignObject &p_person);

    QPushButton *btnCustomer = nullptr;
    QPushButton *btnVendor = nullptr;
    QPushButton *btnSameAsVendor = nullptr;
    QLabel *lblCustomer = nullptr;
    QLabel *lblVendor = nullptr;
    QLabel *lblVendorCat = nullptr;
    QDateTimeEdit *dtDate = nullptr;
    QLineEdit *txtLocation = nullptr;
    QLineEdit *txtAgent = nullptr;
    QComboBox *cboStatus = nullptr;
    QCheckBox *chkAddPayment = nullptr;
    QCheckBox *chkShowInvoice = nullptr;
    QPushButton *btnDeliveryAddress = nullptr;
    QPushButton *btnNote = nullptr;
    QPushButton *btnAutoFacture = nullptr;
    QSpinBox *spinFacture = nullptr;
    QLabel *lblSubtotal = nullptr;
    QLabel *lblDiscount = nullptr;
    QLabel *lblTaxes = nullptr;
    /** Shown while the invoice number is 0: the products and PLUs are then not taxed. */
    QLabel *lblTaxesNote = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblNumItems = nullptr;
    QLabel *lblPartCount = nullptr;
    QLabel *lblDiscountName = nullptr;

protected:
    void changeEvent(QEvent *p_event) override;

private:
    /** The date and the status as wide as they need in the box's font and style, never
     *  more: the form keeps its room for the names. */
    void holdFieldWidths();
    void createLeftForm(QWidget *p_host, bool p_stored);
    void createRightForm(QWidget *p_host);
    /** The taxes' note below the totals, the discount's name across the box below its
     *  columns. */
    void createNotes(QFormLayout *p_totals, QVBoxLayout *p_rows);
    void setFonts();

    const OrderTraits &m_traits;
    KELVOR::Campaign *m_campaign;
};
