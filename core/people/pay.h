#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"

class QDataStream;

namespace KELVOR {

class Campaign;
class Vendor;

/** How one vendor is paid: a base salary, an hourly rate times a number of hours,
 *  percentages of the vendor's own sales, of the vendor's own profits and of the whole
 *  campaign's gross sales, and fixed amounts on each PLU and each order, the vendor's own
 *  or the whole campaign's. A value class; every vendor owns one.
 *
 *  A scheme is bound to a vendor by the vendor's id (-1: bound to none) and to the
 *  campaign whose orders and PLUs it walks. Unbound, or without a campaign, it pays its
 *  base salary and its hourly salary only. The vendor is looked up by id at every call,
 *  so a copy of a scheme never refers to a vendor that is gone. No value is range-checked:
 *  zero and negative values count like any other. Nothing here throws. */
class KELVOR2_EXPORT Pay
{
public:
    /** The ten values zero, bound to no vendor and no campaign. */
    Pay();
    /** The ten values zero, bound to the vendor (its id) and to the campaign. */
    Pay(const Vendor *p_vendor, Campaign *p_campaign);
    /** Copies the ten values and the binding. */
    Pay(const Pay &p_other);
    Pay &operator=(const Pay &p_other);
    ~Pay();

    Amount getHourlyRate() const { return m_hourlyRate; }
    void setHourlyRate(const Amount &p_value) { m_hourlyRate = p_value; }
    float getNumberOfHours() const { return m_numberOfHours; }
    void setNumberOfHours(float p_value) { m_numberOfHours = p_value; }
    Amount getBaseSalary() const { return m_baseSalary; }
    void setBaseSalary(const Amount &p_value) { m_baseSalary = p_value; }
    /** Percentages are in per cent: 12.5 is 12.5 %. */
    float getOwnGrossSalesPercentage() const { return m_ownGrossSalesPercentage; }
    void setOwnGrossSalesPercentage(float p_value) { m_ownGrossSalesPercentage = p_value; }
    float getOwnProfitsPercentage() const { return m_ownProfitsPercentage; }
    void setOwnProfitsPercentage(float p_value) { m_ownProfitsPercentage = p_value; }
    float getAllGrossSalesPercentage() const { return m_allGrossSalesPercentage; }
    void setAllGrossSalesPercentage(float p_value) { m_allGrossSalesPercentage = p_value; }
    Amount getAmountOnEachOwnPLU() const { return m_amountOnEachOwnPLU; }
    void setAmountOnEachOwnPLU(const Amount &p_value) { m_amountOnEachOwnPLU = p_value; }
    Amount getAmountOnEachOwnOrder() const { return m_amountOnEachOwnOrder; }
    void setAmountOnEachOwnOrder(const Amount &p_value) { m_amountOnEachOwnOrder = p_value; }
    Amount getAmountOnEachPLU() const { return m_amountOnEachPLU; }
    void setAmountOnEachPLU(const Amount &p_value) { m_amountOnEachPLU = p_value; }
    Amount getAmountOnEachOrder() const { return m_amountOnEachOrder; }
    void setAmountOnEachOrder(const Amount &p_value) { m_amountOnEachOrder = p_value; }

    /** The binding, read-only: the vendor id (-1 when bound to none) and the campaign. */
    qint32 getVendorId() const { return m_vendorId; }
    Campaign *getCampaign() const { return m_campaign; }
    /** The ten values, bound to the vendor and the campaign as `Pay(Vendor*, Campaign*)`
     *  binds: for a vendor copied into another campaign. */
    Pay boundTo(const Vendor *p_vendor, Campaign *p_campaign) const;

    // Every component is rounded to the decimals of the campaign's currency (two without a
    // campaign), halves away from zero, where it is worked out: a pay slip prints each
    // component and their sum, and the campaign's vendor pay and expenses count the same.

    /** Hourly rate times the number of hours; whatever the binding. */
    Amount getTotalAmount_HourlySalary() const;
    /** The vendor's sales before taxes times the percentage as typed, exact and then cut
     *  toward zero to a ten-thousandth (`TaxSum`), then rounded to the currency: 12.345 %
     *  of 1,000.00 is 123.45, of 32.46 is 4.01 (4.0071). The other percentages are applied
     *  the same way. */
    Amount getTotalAmount_OwnGrossSales() const;
    /** The vendor's profits (gross sales with taxes minus costs) times the percentage. */
    Amount getTotalAmount_OwnProfits() const;
    /** The whole campaign's gross sales with taxes times the percentage. */
    Amount getTotalAmount_AllGrossSales() const;
    /** The amount times the PLUs of the vendor's orders, returns taking away; nothing
     *  when the returns outnumber the sales. */
    Amount getTotalAmount_EachOwnPLU() const;
    /** The amount once for each of the vendor's orders. */
    Amount getTotalAmount_EachOwnOrder() const;
    /** The amount times the sold stock of every PLU of the campaign, whoever sold it;
     *  nothing when the returns outnumber the sales. */
    Amount getTotalAmount_EachPLU() const;
    /** The amount times the number of orders of the campaign, whoever made them. */
    Amount getTotalAmount_EachOrder() const;
    /** The base salary (rounded to the currency) plus every component whose values are
     *  not zero: the sum of the figures a pay slip prints. Components with zero values are
     *  not computed, so their lists are not walked. */
    Amount getTotalPay() const;

    /** The six amounts, exact, as Amount records (hourly rate, base salary, on each own PLU,
     *  own order, PLU, order): the vendor's record carries them after its own fields from
     *  data version 270, since the scheme's own record holds them as 32-bit floats, which
     *  lose cents from 131,072 on. */
    void writeExactAmounts(QDataStream &p_stream) const;
    /** Reads what writeExactAmounts wrote; a record cut short leaves the amounts as they
     *  were. */
    void readExactAmounts(QDataStream &p_stream);

private:
    friend class Vendor;
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, Pay &);

    /** The amount at the decimals of the campaign's currency, two without a campaign. */
    Amount toCurrency(const Amount &p_amount) const;
    /** The scheme's vendor in its campaign, or null (unbound, no campaign, not found). */
    const Vendor *boundVendor() const;
    /** True when the scheme can walk its campaign's lists for its vendor. */
    bool isBoundInCampaign() const { return m_vendorId != -1 && m_campaign; }

    Amount m_hourlyRate;
    Amount m_baseSalary;
    float m_ownGrossSalesPercentage = 0.0f;
    float m_ownProfitsPercentage = 0.0f;
    float m_allGrossSalesPercentage = 0.0f;
    Amount m_amountOnEachOwnPLU;
    Amount m_amountOnEachOwnOrder;
    Amount m_amountOnEachPLU;
    Amount m_amountOnEachOrder;
    float m_numberOfHours = 0.0f;
    qint32 m_vendorId = -1;
    Campaign *m_campaign = nullptr;
};

/** Record: hourly rate, base salary, the three percentages, the amounts on each own PLU,
 *  own order, PLU and order, the number of hours (ten 32-bit floats, amounts in currency
 *  units), then the qint32 vendor id. A float holds about seven digits: the vendor's record
 *  adds the exact amounts after it (from data version 270). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Pay &p_pay);
/** Reads the ten values (amounts rounded to four decimals from the float) and the vendor
 *  id; the campaign is left as it was, for the reader of the vendor to set. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Pay &p_pay);

} // namespace KELVOR
