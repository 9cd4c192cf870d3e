#pragma once
#include <QCoreApplication>

class frmOrder;

namespace KELVOR {
class AbstractOrder;
class Customer;
}

/** What OK does in the order dialog, in this order: the checks (invoice number of the first
 *  series, at least one line, a vendor, a customer), then the stored order fetched again
 *  by id (gone: a warning, nothing written), the whole-order discount checked again (one
 *  given in the dialog that no longer applies is named and dropped before anything is
 *  stored; the one the order was sold with stays), and then, with
 *  the campaign's change notices held back, the order stored in one place: the stored
 *  order, or a new one, takes the working order's header, delivery address, lines and
 *  discount and is saved and announced once. "Same As Vendor" first makes the order's
 *  customer the vendor's own customer record ("<vendor id>-V", made once, in the first
 *  customer category or a new "Default" one).
 *
 *  Every refusal leaves the dialog open with its working order, a refusal of the
 *  campaign's storage too (told with the storage's text; the stored order as it was). An
 *  invoice number refused, here or by the campaign server, opens again where it is typed. A
 *  change whose answer the loss of the connection cut off holds the dialog's OK until the
 *  server told what became of it (`ChangeInDoubt`): stored, the dialog ends Accepted on
 *  the stored order; not stored, the next OK stores the working order once.
 *  Once the order is stored the dialog ends Accepted: a new order may get its payment
 *  first (a refused payment is reported), then the invoice opens in the report window,
 *  after a store told once the connection is back as after one seen at once. */
class OrderAcceptance
{
    Q_DECLARE_TR_FUNCTIONS(OrderAcceptance)

public:
    explicit OrderAcceptance(frmOrder &p_dialog);

    void run();

private:
    /** The checks that change nothing; false after a refusal was shown. */
    bool passesChecks() const;
    /** The Invoice No. typed is one the campaign gave already (its server may have refused
     *  it just now). */
    bool invoiceTaken() const;
    /** A number refused as given, here or by the server, opens again where it is typed. */
    void reopenTakenInvoice() const;
    /** A whole-order discount that no longer applies (gone, or given in the dialog and
     *  expired since) is named to the user and taken off the working order; the one the
     *  stored order was sold with stays though it expired. */
    void checkDiscount();
    /** The vendor's own customer record, made when missing; null when it cannot be. */
    const KELVOR::Customer *vendorsCustomer();
    /** A new order holding the working order, lines and all, added in one change; null when
     *  refused (nothing of it stored). */
    KELVOR::AbstractOrder *addWhole();
    void commit(KELVOR::AbstractOrder &p_stored) const;
    /** After the order was stored by a change whose answer the loss of the connection cut
     *  off: the box that tells it says that no payment was taken and offers it (a new order
     *  with "Add New Payment" ticked); then, once it is answered, the payment form and the
     *  invoice open as after an OK that saw its store. */
    void followSettled();
    /** The payment of a new order; false when it was refused (and the refusal shown). */
    bool addPayment(const KELVOR::AbstractOrder &p_stored);
    void showInvoice(quint32 p_id) const;
    void inform(const QString &p_title, const QString &p_text) const;

    frmOrder &m_dialog;
};
