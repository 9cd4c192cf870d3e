#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include <memory>
#include <optional>

class OrderCatalogue;
class OrderGeneralBox;
class OrderItemsBox;
class OrderLines;
class QSplitter;
struct OrderTraits;

namespace KELVOR {
class AbstractOrder;
class Campaign;
} // namespace KELVOR

/** The dialog in which an order of either series is entered line by line or changed: the
 *  catalogue to add lines from on the left, the order's header and totals above its lines
 *  on the right. What differs between the series is the dialog's traits row.
 *
 *  It works on a detached working order of its own (a copy of the stored order, or a new
 *  order outside the campaign) and never touches the stored order before OK, which checks
 *  the order and stores it in one place (`OrderAcceptance`). The stored order is known by
 *  its id and fetched again when it is written. Cancel, Escape and the window's close button
 *  release the working order and change nothing; when lines were entered or changed in the
 *  dialog they first ask whether to lose them. Every line change drops the order's
 *  whole-order discount, as the core's order does; the figures shown are the core's.
 *
 *  In a vendor's session (a vendor logged in, no user) the order is the vendor's and its
 *  vendor cannot be changed. The window's geometry is kept under the traits' name. */
class frmOrder : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** A new order when `p_storedId` is none, else the stored order with that id, which
     *  the caller has checked exists. */
    frmOrder(const OrderTraits &p_traits, KELVOR::Campaign *p_campaign, std::optional<quint32> p_storedId,
             QWidget *p_parent = nullptr);
    ~frmOrder() override;

    /** After OK: "id", the stored order's id. */
    QVariantMap answer() const override;
    /** The working order; null once it is released. */
    const KELVOR::AbstractOrder *workingOrder() const { return m_currentOrder.get(); }

public Q_SLOTS:
    void accept() override;
    /** Releases the working order and ends with result 0, once the person agreed to lose
     *  the lines entered (the window's close button comes here too). */
    void reject() override;

    void findCustomer();
    void findVendor();
    void modifyLocation();
    void changeLocation();
    void changeInformations();
    void updateCustomerName();
    void updateVendorName();
    /** The next invoice number: the highest stored one plus 1. */
    void autoFacture();

private:
    void createUI();
    /** The header and window title: a stored order's number, or the number a new one is
     *  stored under (none where the campaign cannot know it before storing). */
    void showTitle();
    void addShortcuts();
    void connectUI();
    void chooseDefaultParties();
    void loadOrder();
    /** Shows the lines, the totals and the people of the working order. */
    void reloadItems();

    const OrderTraits &m_traits;
    KELVOR::Campaign *m_campaign;
    const std::optional<quint32> m_storedId;
    std::unique_ptr<KELVOR::AbstractOrder> m_currentOrder;
    const bool m_modify;
    bool m_deliveryAddressFixed;
    bool m_hasVendor = false;
    bool m_hasCustomer = false;
    /** Lines were added, changed or removed since the dialog opened. */
    bool m_linesEntered = false;
    quint32 m_storedFacture = 0;
    /** Modify mode: the revision of the stored order the entries started from (a shared
     *  campaign's server refuses a change of an order changed since). */
    quint64 m_startedFrom = 0;
    std::optional<quint32> m_answerId;

    OrderCatalogue *toolBoxCatalogue = nullptr;
    OrderGeneralBox *grpGeneral = nullptr;
    OrderItemsBox *grpItems = nullptr;
    OrderLines *m_lines = nullptr;
    QSplitter *mainSplitter = nullptr;
    QSplitter *rightSplitter = nullptr;

    friend class OrderAcceptance;
};
