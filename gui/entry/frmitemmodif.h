#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/amount.h"
#include "campaign/quantity.h"
#include "campaign/unitconversion.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class AmountEdit;
class QComboBox;
class QLabel;
class QPushButton;

namespace KELVOR {
class Campaign;
class DeliveryItem;
class OrderItem;
class PLUItem;
class Product;
class Unit;
} // namespace KELVOR

/** The small modal dialog in which one line is entered or changed: a line of an order, of a
 *  delivery, or a product line of a PLU. It shows the line, lets the user change the
 *  quantity (in any unit of the product's unit type), override the unit price where the
 *  person may, and shows the line total as it changes.
 *
 *  The line is touched only when OK passes every check: it then holds the quantity,
 *  converted to the product's unit, and the price override (set or removed; a PLU's
 *  product line has no price). Cancel leaves it as it was. Nothing is added to the
 *  campaign: adding the line is the caller's work.
 *
 *  A product's information text may give its customers prices of their own
 *  (`CustomerPriceList`): a product line of an order opened for a customer with such a
 *  price shows it as an override. Overriding a price needs, in a session of a user, the
 *  permission "Allow Price Override" (administrators have it); a vendor session never
 *  overrides.
 *
 *  Launched for a PLU being edited (the PLU editor is in another area), it works on a line
 *  of its own and answers the quantity accepted ("quantity", in the product's unit). */
class frmItemModif : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** What the line belongs to. */
    enum class LineKind { Delivery = 0, Order = 1, PLUProduct = 2 };

    frmItemModif(KELVOR::PLUItem *p_item, bool p_modify, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    /** A product line of a PLU that the dialog owns; its quantity is the answer. */
    frmItemModif(std::unique_ptr<KELVOR::PLUItem> p_item, bool p_modify, KELVOR::Campaign *p_campaign,
                 QWidget *p_parent);
    /** An order line priced for the customer of that code (a formatted customer id; empty:
     *  the entries without a code apply). */
    frmItemModif(KELVOR::OrderItem *p_item, bool p_modify, KELVOR::Campaign *p_campaign, const QString &p_customer,
                 QWidget *p_parent);
    frmItemModif(KELVOR::OrderItem *p_item, bool p_modify, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    frmItemModif(KELVOR::DeliveryItem *p_item, bool p_modify, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    ~frmItemModif() override;

    /** A PLU's product line: "quantity", the line's quantity; other lines answer nothing. */
    QVariantMap answer() const override;

    /** The limits of the fields. */
    static constexpr double HighestPrice = 1000000;
    static constexpr double HighestQuantity = 100000;

public Q_SLOTS:
    /** Checks the line (a zero overridden price asks first; zero quantity, a unit that is
     *  none, more than the stock are refused: an order line of a product beyond its actual
     *  stock, of a PLU beyond the whole PLUs its products' stock makes, a PLU made of no
     *  product never), writes it back and closes accepted. */
    void accept() override;
    void toggleOverride(bool p_value);
    /** Puts the catalogue or customer price in and shows the line total. */
    void updatePrice();

private:
    frmItemModif(LineKind p_kind, bool p_modify, KELVOR::Campaign *p_campaign, QWidget *p_parent);

    void createUI();
    void loadItem();
    void fillUnits();
    /** The product of a delivery line, a PLU's product line or a product order line. */
    const KELVOR::Product *product() const;
    bool isProductBased() const;
    /** The catalogue's unit price of the line. */
    KELVOR::Amount cataloguePrice() const;
    /** The unit the unit field names; null when it names none. */
    const KELVOR::Unit *chosenUnit() const;
    /** The entered quantity converted to the product's unit, or why it cannot be. */
    KELVOR::UnitConversion convertedQuantity(const KELVOR::Unit &p_from) const;
    /** Makes the quantity field show that many decimals. */
    void followPrecision(const KELVOR::Unit &p_unit);
    /** Refuses with a box titled as the window; the focus goes to the field. */
    void refuse(const QString &p_text, QWidget *p_focus);
    void writeBack(const KELVOR::Quantity &p_converted);

    const LineKind m_type;
    const bool m_modify;
    KELVOR::DeliveryItem *m_deliveryItem = nullptr;
    KELVOR::OrderItem *m_orderItem = nullptr;
    KELVOR::PLUItem *m_pluItem = nullptr;
    std::unique_ptr<KELVOR::PLUItem> m_ownedItem;
    KELVOR::Campaign *m_campaign;
    QString m_currentCustomer;
    QList<unsigned int> m_unitIds;

    QLabel *lblName = nullptr;
    AmountEdit *spinPrice = nullptr;
    AmountEdit *spinQuantity = nullptr;
    QComboBox *cboUnit = nullptr;
    QPushButton *btnOverride = nullptr;
    QLabel *lblItemPrice = nullptr;
};
