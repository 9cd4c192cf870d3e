#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/operationfigures.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/taxlist.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;
class Tax;

/** Something sold that is not stocked (ObjectType Service): work or a facility, sold by
 *  the hour or by the piece, at a price sold and a cost per unit, with the taxes that
 *  apply to it and the look of its point-of-sale button.
 *
 *  Taxes are held by id, in the order they were added, no id twice, and resolved through
 *  the campaign at every call; a tax the campaign no longer holds counts for nothing (no
 *  letter, no amount), `checkValidity()` reports it and `repairObject()` drops it.
 *
 *  The sales figures are the campaign's operation figures of the range, summed in one walk
 *  for every service and exact at every call. An order counts when its date lies within
 *  [from, to], both ends included; an invalid date leaves its end open.
 *  The one- and no-argument forms count up to today, from the first order on. */
class KELVOR2_EXPORT Service : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/tax.h")

public:
    /** How the service is sold: the quantity of an order line counts hours or pieces. */
    enum QuantityFormat { ByHour = 0, Each = 1 };

    /** Id 0, no campaign, prices 0, active, sold by the hour, no taxes, no specific id; a
     *  button content with empty texts, an invalid colour, no picture and style 0. */
    Service();
    /** Active, sold by the hour, no taxes, no specific id; the button shows the name on
     *  the first line on light grey (192, 192, 192), style 0. */
    Service(unsigned int p_id, const QString &p_name, const Amount &p_costs,
            const Amount &p_priceSold, Campaign *p_campaign,
            const QString &p_informations = QString());
    Service(const Service &p_other) = default;
    Service &operator=(const Service &p_other) = default;

    ObjectType getObjectType() const override { return ObjectType::Service; }

    /** Equal when id, name, informations and the service's own fields (button content
     *  included) are; the picture is not compared. */
    bool operator==(const Service &p_other) const;

    /** The id of the service's TPOSButtonContent row in a database campaign (0 = none). */
    uint getPOSButtonContentRowId() const { return m_posButtonRowId; }
    /** The stored tax ids, in list order. */
    QList<uint> getTaxIds() const { return m_taxes.ids(); }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Service &p_service);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Service &p_service);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Service) at the first fault: id 0 (invalid
     *  data, major), empty name (invalid data, minor), no campaign (null campaign, major),
     *  a listed tax the campaign does not hold ("Tax does not exists", missing object,
     *  major). */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; the taxes the campaign does not hold are dropped,
     *  the others keep their order. */
    void repairObject() override;
    /** The tax whose id stands at position n; null when n is not below the count or the
     *  campaign holds no tax with that id. */
    KELVOR::Tax *getTax(uint p_n) const;
    uint getNumberOfTaxes() const { return m_taxes.count(); }
    /** The formatted id. */
    QString getSpecificID() const;
    bool isActive() const { return m_status; }
    /** The single letters of the listed taxes, in list order, without separator. */
    QString getTaxAbbreviations() const;
    KELVOR::Service::QuantityFormat getQuantityFormat() const { return m_quantityFormat; }
    /** The name. */
    QString getFullName() const override;
    const KELVOR::POSButtonContent &getPOSButton() const { return m_posButton; }
    /** The specific id when it is not empty, else the custom-identifier form of the id. */
    QString getFormattedId() const override;
    /** The formatted id as a barcode image of the size, in the code type the campaign
     *  gives services; `*p_ok` tells whether it could be encoded (BarcodeGenerator). */
    QImage getBarcode(const QSize &p_size, bool *p_ok) const;
    KELVOR::Amount getCosts() const { return m_costs; }
    KELVOR::Amount getPriceSold() const { return m_priceSold; }
    /** Price sold plus the amounts of all listed taxes. */
    KELVOR::Amount getPriceWithTaxes() const;
    KELVOR::Amount getTaxesAmount() const;
    /** The tax on the price sold at the tax's exact rate (`Tax::amountAtRate`), when the
     *  tax is listed and the campaign holds it; else 0. */
    KELVOR::Amount getTaxAmount(uint p_idTax) const;
    KELVOR::Amount getTaxAmount(const KELVOR::Tax *p_tax) const;
    /** Price sold less costs. */
    KELVOR::Amount getProfit() const;
    /** The profit in percent of the price sold; 0 when the price sold is 0. */
    float getProfitability() const;
    bool taxIsApplicable(uint p_idTax) const { return m_taxes.contains(p_idTax); }
    void setPriceSold(const KELVOR::Amount &p_price) { m_priceSold = p_price; }
    /** Orders read the costs for theirs: the campaign's figures follow. */
    void setCosts(const KELVOR::Amount &p_costs)
    {
        m_costs = p_costs;
        figuresChanged();
    }
    void setSpecificID(const QString &p_specificID) { m_specificID = p_specificID; }
    void setStatus(bool p_status) { m_status = p_status; }
    void setQuantityFormat(KELVOR::Service::QuantityFormat p_format) { m_quantityFormat = p_format; }
    void setPOSButton(const KELVOR::POSButtonContent &p_content) { m_posButton = p_content; }
    /** Appends the id unless the list already holds it. */
    void addTax(uint p_idTax);
    void addTax(const KELVOR::Tax *p_tax);
    /** Removes the id; false when the list does not hold it. */
    bool removeTax(uint p_idTax);
    bool removeTax(const KELVOR::Tax *p_tax);
    void removeAllTaxes() { m_taxes.clear(); }
    /** Units sold in the orders of the range, whatever their delivery status: each order
     *  line's quantity rounded to a whole number, returns subtracted; 0 when the returns
     *  outweigh the sales. */
    uint getTimesSold(QDate p_from = QDate(), QDate p_to = QDate::currentDate()) const;
    /** Costs × the units sold in the range, rounded to the currency's decimals. */
    KELVOR::Amount getTotalCosts(QDate p_from = QDate(), QDate p_to = QDate::currentDate()) const;
    /** Sum of the amounts of the service's order lines in the range. */
    KELVOR::Amount getTotalRevenues(QDate p_from = QDate(), QDate p_to = QDate::currentDate()) const;
    /** Revenues less costs in the range. */
    KELVOR::Amount getTotalProfits(QDate p_from = QDate(), QDate p_to = QDate::currentDate()) const;
    /** The profits in percent of the revenues of the range; 0 without revenues. */
    float getTotalProfitability(QDate p_from = QDate(), QDate p_to = QDate::currentDate()) const;
    /** Database campaign: updates the TService row and its button-content row and
     *  rewrites the TTaxService rows, in one transaction: true when all of it was written,
     *  false with the database unchanged otherwise. False for other campaigns. The change
     *  is announced to the campaign in every case. */
    bool save() const override;
    /** The button-content row, the TService row and one TTaxService row per tax in list
     *  order, in one transaction: false with nothing written (and the button-content row
     *  id unchanged) when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the service from its TService row, its tax rows (in the order they were
     *  written) and its button-content row; false, the service unchanged, when there is no
     *  row or a statement fails. */
    bool loadFromDatabase(uint p_id) override;
    /** The tax rows, the TService row and the button-content row, in one transaction. */
    bool deleteFromDatabase() override;
    /** 0 is by the hour; every other value is each. */
    static KELVOR::Service::QuantityFormat intToQuantityFormat(quint32 p_value);
    /** By the hour is 0; every other value is 1. */
    static quint32 quantityFormatToInt(KELVOR::Service::QuantityFormat p_format);
    /** "By Hour", "Each", and an empty text for any other value. */
    static QString getLiteralQuantityFormat(KELVOR::Service::QuantityFormat p_format);

protected:
    /** The orders' costs read the entry's price: the operation figures are summed again. */
    void assigned() const override { figuresChanged(); }

private:
    /** The units sold and the revenues of the service's order lines in the range, from
     *  the campaign's operation figures of the range (one walk for every service). */
    OperationFigures::ServiceFigures salesBetween(const QDate &p_from, const QDate &p_to) const;

    Amount m_priceSold;
    Amount m_costs;
    QuantityFormat m_quantityFormat = ByHour;
    TaxList m_taxes;
    bool m_status = true;
    QString m_specificID;
    POSButtonContent m_posButton;
    unsigned int m_posButtonRowId = 0;
};

/** Record: the common part, Amount price sold, Amount costs, qint32 quantity format,
 *  quint32 count and the quint32 tax ids, bool status, QString specific id,
 *  POSButtonContent record.
 *
 *  The reader takes every quantity format other than 0 as each, replaces the taxes by the
 *  ids read, and reads the button content only for data versions above 231 (the service
 *  keeps its own before). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Service &p_service);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Service &p_service);

} // namespace KELVOR
