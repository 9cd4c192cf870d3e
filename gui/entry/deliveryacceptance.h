#pragma once
#include <QCoreApplication>
#include <QString>

class frmDelivery;

namespace KELVOR {
class AbstractDelivery;
} // namespace KELVOR

/** What OK does in the delivery dialog: at least one line, then the stored delivery
 *  fetched again by id (gone: a warning, nothing written) or a new one made from the
 *  supplier, and, with the campaign's change notices held back, its header fields and the
 *  working lines written into it and saved. A refusal of the storage is told and leaves
 *  the dialog open with its lines (the stored delivery as it was).
 *
 *  A new delivery reaches a campaign server in two changes (the delivery, then what it
 *  holds): once the first is stored, the dialog writes into that delivery at every further
 *  OK, and never adds a second one beside it. A change whose answer the loss of the
 *  connection cut off holds the OK until the server told what became of it
 *  (`ChangeInDoubt`): the delivery stored whole ends the dialog Accepted. */
class DeliveryAcceptance
{
    Q_DECLARE_TR_FUNCTIONS(DeliveryAcceptance)

public:
    explicit DeliveryAcceptance(frmDelivery &p_dialog);

    void run();

private:
    /** The delivery OK writes into: the one opened, fetched again (null after a warning
     *  when it is gone); null with p_new for a new one. */
    KELVOR::AbstractDelivery *target(bool &p_new);
    /** The header fields and the working lines into the stored delivery. */
    void commit(KELVOR::AbstractDelivery &p_stored, bool p_new) const;

    frmDelivery &m_dialog;
};
