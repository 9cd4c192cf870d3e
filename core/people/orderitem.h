#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <memory>

class QDataStream;

namespace KELVOR {

class Campaign;
class Discount;
class OrderItemScript;
class PLU;
class Product;
class RecordReader;
class RecordWriter;
class Service;
class Tax;
class TaxSum;

/** One line of an order: a quantity of one PLU, one service or one product, the unit price
 *  at which it is sold, an optional price override, an optional per-item discount, and the
 *  rates of the taxes that applied when the line was priced.
 *
 *  Owned by its order. A plain value: a copy (or `clone()`) is an independent line with
 *  the same fields. Report scripts reach a line through its script object
 *  (`scriptObject()`), made only for the lines they ask for.
 *
 *  The line freezes its prices: the unit amount and the tax rates come from the catalogue
 *  only when the line is priced, that is by the pricing constructors and by every change of
 *  what the line sells, of its quantity, of its override or of its discount. A later change
 *  of a catalogue price or of a tax rate leaves a priced line alone; a line read from a
 *  record or a row keeps what was stored.
 *
 *  The line refers to what it sells by id and resolves the id through its campaign at every
 *  call. When the PLU, service or product is gone, nothing fails here: pricing keeps the
 *  frozen unit amount and rates, the costs are 0, the line holds no product, and
 *  `Order::checkValidity` reports the line. */
class KELVOR2_EXPORT OrderItem
{
public:
    /** The frozen rates: tax id and rate in percent, in the order the taxes were met. A
     *  line rarely carries more than two taxes: those are held in the line itself. */
    using TaxRates = QVarLengthArray<QPair<quint32, float>, 2>;

    /** Sells nothing, quantity 0, no campaign: the form the record readers fill. */
    OrderItem();
    /** Sells nothing, quantity 0: the form the database reader fills. */
    explicit OrderItem(Campaign *p_campaign);
    /** A PLU line of a whole quantity, priced at once. A null PLU gives a line that sells
     *  nothing. */
    OrderItem(const PLU *p_plu, uint p_quantity, Campaign *p_campaign);
    OrderItem(uint p_pluId, uint p_quantity, Campaign *p_campaign);
    /** A service line of a whole quantity, priced at once. A null service gives a line
     *  that sells nothing. */
    OrderItem(const Service *p_service, uint p_quantity, Campaign *p_campaign);
    /** A product line; the quantity is kept as it is (not rounded). A null product gives a
     *  line that sells nothing. */
    OrderItem(const Product *p_product, const Quantity &p_quantity, Campaign *p_campaign);
    /** Every field of p_other, the campaign and the data version included; not its script
     *  object: each line has its own. */
    OrderItem(const OrderItem &p_other) = default;
    OrderItem &operator=(const OrderItem &p_other) = default;
    /** The fields, and the script object, which from then on answers for this line. */
    OrderItem(OrderItem &&p_other) noexcept;
    OrderItem &operator=(OrderItem &&p_other) noexcept;
    ~OrderItem();
    /** A new line with every field of this one, as the copy. */
    std::unique_ptr<OrderItem> clone() const;
    /** The line as report scripts call it, made on the first request, moved along with the
     *  line and deleted with it. */
    OrderItemScript *scriptObject();

    Campaign *getCampaign() const { return m_campaign; }
    /** The record readers give the line its campaign after reading it. */
    void setCampaign(Campaign *p_campaign) { m_campaign = p_campaign; }
    /** The rates frozen by the last pricing, or read with the line. */
    const TaxRates &getTaxRates() const { return m_taxRates; }
    /** True unless `setTaxesActivated(false)`: a new line carries its taxes; a line read
     *  back carries them unless its order switches them off again (see `Order`). */
    bool areTaxesActivated() const { return m_taxesActivated; }
    /** The rates the line charges: its frozen rates, none while its taxes are off. The
     *  record and the rows store these, so that any reader, an older program included,
     *  finds no tax on a line that charges none. */
    const TaxRates &getChargedTaxRates() const;
    /** Calls p_visit(taxId, rate) once for each tax the line froze a rate for, at the rate
     *  frozen first: the rates a tax counts with. */
    template <class Visit> void forEachTaxRate(Visit p_visit) const
    {
        for (auto rate = m_taxRates.cbegin(); rate != m_taxRates.cend(); ++rate) {
            const quint32 taxId = rate->first;
            if (std::none_of(m_taxRates.cbegin(), rate,
                             [taxId](const auto &p_entry) { return p_entry.first == taxId; }))
                p_visit(taxId, rate->second);
        }
    }

    /** Prices the line from the catalogue (see the class comment); the quantity, discount
     *  id and taxes-activated flag stay. Undoes a unit amount a discount had lowered. */
    void updateAmounts();

    /** The campaign's PLU with the line's PLU id; null when the id is 0 or names nothing. */
    KELVOR::PLU *getPLU() const;
    uint getPLUId() const { return m_pluId; }
    /** The campaign's service with the line's service id; null when 0 or missing. */
    KELVOR::Service *getService() const;
    uint getServiceId() const { return m_serviceId; }
    /** The campaign's product with the line's product id; null when 0 or missing. */
    KELVOR::Product *getProduct() const;
    uint getProductId() const { return m_productId; }
    KELVOR::Quantity getQuantity() const { return m_quantity; }
    /** A product line: the product's unit formats the quantity ("2.500 kg"); the quantity
     *  with four decimals when the product or its unit is missing. Any other line: the
     *  rounded quantity, and for a service sold by the hour " hour" or " hours". */
    QString getFormattedQuantity() const;
    bool isPLU() const { return m_pluId != 0; }
    bool isService() const { return m_serviceId != 0; }
    bool isProduct() const { return m_productId != 0; }
    /** A PLU line: the PLU's content of that product times the line quantity; a product
     *  line of that product: its quantity; 0 otherwise, and for a missing PLU. */
    KELVOR::Quantity getQuantityOfProducts(uint p_productId) const;
    KELVOR::Quantity getQuantityOfProducts(const KELVOR::Product *p_product) const;
    bool priceIsOverrided() const { return m_priceOverrided; }
    /** The override amount while the price is overridden, else 0. */
    KELVOR::Amount getOverrideAmount() const;
    /** Clears the override and reprices; the discount id stays. */
    void removePriceOverride();
    /** Clears the discount id and sells at `p_amount` a unit. */
    void addPriceOverride(KELVOR::Amount p_amount);
    /** Clears the discount id and reprices. */
    void removeDiscount();
    KELVOR::Amount getUnitAmount() const { return m_unitAmount; }
    /** Unit amount × quantity. */
    KELVOR::Amount getAmount() const;
    /** Cost of one unit (PLU costs, service costs, product base price) × quantity; 0 for a
     *  line that sells nothing or whose object is missing. */
    KELVOR::Amount getCosts() const;
    /** The sum of `getTaxAmount` over every tax of the campaign, active or not. A frozen
     *  rate whose tax the campaign no longer holds does not count. */
    KELVOR::Amount getTaxes() const;
    /** The tax on the amount at the frozen rate of that tax (`Tax::amountAtRate`, as the
     *  catalogue's prices); 0 when the taxes are deactivated, the tax is null or the line
     *  has no rate for it. */
    KELVOR::Amount getTaxAmount(const KELVOR::Tax *p_tax) const;
    /** Adds the line's exact tax of that tax to p_sum, on the terms of `getTaxAmount`. */
    void addTaxTo(const KELVOR::Tax *p_tax, KELVOR::TaxSum &p_sum) const;
    KELVOR::Amount getAmountWithTaxes() const;
    /** The setters of what the line sells clear the other two ids and the discount id,
     *  then reprice. */
    void setPLU(uint p_id);
    /** A null PLU is ignored. */
    void setPLU(const KELVOR::PLU *p_plu);
    void setService(uint p_id);
    /** A null service is ignored. */
    void setService(const KELVOR::Service *p_service);
    void setProduct(uint p_id);
    /** A null product is ignored. */
    void setProduct(const KELVOR::Product *p_product);
    /** Nothing is recomputed: the figures read the flag. */
    void setTaxesActivated(bool p_activated);
    /** Clears the discount id; a PLU or service line rounds the quantity to a whole number
     *  (halves away from zero), a product line keeps it; then reprices. */
    void setQuantity(KELVOR::Quantity p_quantity);
    bool hasDiscount() const { return m_discountId != 0; }
    /** The campaign's discount with the line's discount id; null when 0 or missing. */
    KELVOR::Discount *getDiscount() const;
    uint getDiscountId() const { return m_discountId; }
    qint32 getDataVersion() const { return m_dataVersion; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }

private:
    /** The line sells the one PLU, service or product whose id is not 0, without discount,
     *  and its amounts follow. */
    void sellOne(uint p_pluId, uint p_serviceId, uint p_productId);

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend class AbstractOrder;
    // The discount engine writes the discount id and the unit amount of the lines it
    // changes, and the readers fill every stored field.
    friend class Discount;
    // The campaign file reader converts lines of old files.
    friend class CampaignFileReader;
    // A first-series order switches off the taxes of the lines it stored without them.
    friend class Order;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &, const OrderItem &);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, OrderItem &);
    friend KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &, const OrderItem &);
    friend KELVOR2_EXPORT RecordReader &operator>>(RecordReader &, OrderItem &);
    /** The record, written to and read from either kind of record stream. */
    template <class Out> static void writeRecordTo(Out &p_stream, const OrderItem &p_object);
    template <class In> static void readRecordFrom(In &p_stream, OrderItem &p_object);

    /** The frozen rate of the tax; false when the line has none for it. */
    bool frozenRate(quint32 p_taxId, float *p_rate) const;
    /** Tells the campaign that what the line sells, its quantity or its amounts changed. */
    void linesChanged() const;
    /** Prices the line as updateAmounts does, telling nobody: for a line that is being
     *  made, or whose order tells the campaign itself. */
    void price();
    /** removeDiscount for the order that holds the line. */
    void dropDiscount();

    /** The script object a line owns; never copied, so that a copy makes its own. */
    class ScriptObjectHolder
    {
    public:
        ScriptObjectHolder() = default;
        ScriptObjectHolder(const ScriptObjectHolder &) {}
        ScriptObjectHolder &operator=(const ScriptObjectHolder &) { return *this; }
        ~ScriptObjectHolder();
        /** The holder's object, made from p_line when there is none yet. */
        OrderItemScript *get(OrderItem &p_line);
        /** Deletes the holder's object and takes p_other's, which answers for p_line from
         *  then on. */
        void takeFrom(ScriptObjectHolder &p_other, OrderItem &p_line) noexcept;

    private:
        // Reports and the query console's thread may ask at once: the first one made wins.
        std::atomic<OrderItemScript *> m_object{nullptr};
    };

    // Ordered so that a line, of which a campaign holds hundreds of thousands, packs
    // without padding.
    quint32 m_pluId = 0;
    quint32 m_serviceId = 0;
    quint32 m_productId = 0;
    quint32 m_discountId = 0;
    Quantity m_quantity;
    Amount m_overrideAmount;
    Amount m_unitAmount;
    TaxRates m_taxRates;
    Campaign *m_campaign = nullptr;
    qint32 m_dataVersion = 0;
    bool m_priceOverrided = false;
    bool m_taxesActivated = true;
    ScriptObjectHolder m_scriptObject;
};

/** Record: qint32 PLU id, Quantity record, bool override flag, Amount override, qint32
 *  discount id, Amount unit amount, qint32 service id, the rates the line charges
 *  (`getChargedTaxRates`: quint32 count, then quint32 tax id and float rate each, in the
 *  line's order), qint32 product id.
 *
 *  The reader follows the line's data version: before 266 the quantity is a whole qint32
 *  and there is no product id; before 231 no rates; before 220 no service id; before 210
 *  the override is a float and there is neither discount id nor unit amount. Fields it
 *  does not read keep their values. A rate table that runs past the data marks the stream
 *  ReadPastEnd. The campaign and the taxes-activated flag are not in the record: a line
 *  read back has its taxes on. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const OrderItem &p_item);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &p_stream, const OrderItem &p_item);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, OrderItem &p_item);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, OrderItem &p_item);

} // namespace KELVOR
