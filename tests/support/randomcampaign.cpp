/*
 * Builds a whole random campaign from one seeded generator. Small draw helpers produce numbers,
 * texts, amounts, dates and pictures, and the settings and object code is written on top of them.
 * Settings go in first, then objects in batches, so that whatever an object names was placed
 * before it. Vectors of placed pointers carry one batch to the next, and a shared refusal flag
 * ends the run. Since every helper advances the same generator, adding, removing or reordering a
 * draw changes everything drawn after it for a given seed.
 */
#include "support/randomcampaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/permissions.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "support/campaigntestaccess.h"

#include <QColor>
#include <QStringList>

#include <cmath>
#include <vector>

using namespace KELVOR;

namespace KelvorTest {

namespace {

// Pieces of text that storages have been known to mangle, beside plain letters.
const QStringList textPieces = {
    QStringLiteral("a"),  QStringLiteral("Z"),  QStringLiteral("7"),  QStringLiteral(" "),
    QStringLiteral(","),  QStringLiteral(";"),  QStringLiteral("'"),  QStringLiteral("\""),
    QStringLiteral("\\"), QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("%"),
    QStringLiteral("é"),  QStringLiteral("ß"),  QStringLiteral("Ω"),  QStringLiteral("漢"),
    QStringLiteral("😀"), QStringLiteral("--"), QStringLiteral("=")};

// The objects placed so far, by type, for the objects that name them.
template <class T>
const T *pick(QRandomGenerator &p_random, const std::vector<T *> &p_objects)
{
    // Bounding by the size gives an index from 0 to size - 1. An empty list returns null without
    // drawing, so it leaves the generator where it was.
    return p_objects.empty() ? nullptr : p_objects[p_random.bounded(quint32(p_objects.size()))];
}

// Turns a picked pointer into the id that some constructors and setters take instead of an object.
// A null pick becomes id 0, while the ids handed out for picked objects in this code start at 1 or
// higher.
template <class T>
quint32 idOf(const T *p_object)
{
    return p_object ? p_object->getId() : 0;
}

} // namespace

// The generator is seeded here and nowhere else. A second `fill` on the same instance therefore
// continues the sequence and produces different content; repeating a campaign takes a new instance
// with the same seed, scale and typing.
RandomCampaign::RandomCampaign(quint32 p_seed, double p_scale, Typing p_typing)
    : m_random(p_seed), m_scale(p_scale), m_typing(p_typing)
{
}

// Scales a number of objects, rounding to the nearest whole and never going below one, so each
// scaled list gets at least one candidate for later picks. At scale 0.01, 500 becomes 5, while 20
// gives 0.2, rounds to 0 and is raised to 1. It draws nothing, so it can stand in a loop
// condition.
int RandomCampaign::count(int p_atScaleOne) const
{
    return std::max(1, int(std::lround(p_atScaleOne * m_scale)));
}

// Both ends are included: `bounded` excludes its limit, hence the + 1. For between(3, 9) the limit
// is 7, the draw is 0 to 6 and the result 3 to 9. `p_low` must not exceed `p_high`, or the
// unsigned conversion turns a negative span into a huge one.
int RandomCampaign::between(int p_low, int p_high)
{
    return p_low + int(m_random.bounded(quint32(p_high - p_low + 1)));
}

// The draw runs from 0 to 99, so 30 accepts the thirty values 0 to 29, 0 never succeeds and 100
// always does.
bool RandomCampaign::chance(int p_percent)
{
    return int(m_random.bounded(100u)) < p_percent;
}

// The limit counts pieces, not QString characters. The emoji and the double dash each take two
// UTF-16 units, so text(3) can return six.
QString RandomCampaign::text(int p_maxLength)
{
    QString made = QLatin1String("");
    const int length = between(0, p_maxLength);
    // Each position is a letter from a to z in about 60 of 100 cases, and otherwise one of the
    // awkward pieces. The mix keeps texts varied while most of the longer ones still hold
    // something that needs quoting or encoding.
    for (int n = 0; n < length; ++n)
        made += chance(60) ? QChar(u'a' + char16_t(m_random.bounded(26u))) : textPieces.at(between(0, int(textPieces.size()) - 1));
    return made;
}

// One to eight capital letters A to Z, never empty and free of special characters. It serves where
// a value has to be non-empty or plain, such as the start of the campaign name or a login.
QString RandomCampaign::word()
{
    QString made;
    const int length = between(1, 8);
    for (int n = 0; n < length; ++n)
        made += QChar(u'A' + char16_t(m_random.bounded(26u)));
    return made;
}

// Amounts are counted in ten-thousandths, and `p_max` itself is never reached. As fields take
// them, amount(40) draws whole cents from 0 to 3999 and multiplies by 100, so 1234 becomes 123400,
// or 12.34. Otherwise it draws 0 to 399999 directly, up to 39.9999. Zero is possible in both
// cases.
Amount RandomCampaign::amount(double p_max)
{
    if (m_typing == Typing::AsFieldsTakeThem)
        return Amount::fromCount(qint64(m_random.bounded(p_max * 100.0)) * 100);
    return Amount::fromCount(qint64(m_random.bounded(p_max * 10000.0)));
}

// The + 1 keeps a quantity from ever being zero and makes the maximum reachable: quantity(5) draws
// 0 to 49999 and returns 0.0001 to 5.0000. Unlike amounts, quantities ignore the typing mode.
Quantity RandomCampaign::quantity(double p_max)
{
    return Quantity::fromCount(qint64(m_random.bounded(p_max * 10000.0)) + 1);
}

// Both modes cover 0 to 40 inclusive and differ only in decimals: 12345 becomes 12.345 as fields
// take it, while 1234 becomes 12.34 in the storable form.
float RandomCampaign::rate()
{
    if (m_typing == Typing::AsFieldsTakeThem)
        return float(between(0, 40000)) / 1000.0f;
    return float(between(0, 4000)) / 100.0f;
}

// Any day from the base date up to 5000 days later, a span of more than thirteen years.
QDate RandomCampaign::date()
{
    return QDate(2015, 1, 1).addDays(between(0, 5000));
}

// The last value, 86399, is 23:59:59. One second more would wrap round to midnight, because QTime
// stays within a day.
QTime RandomCampaign::time()
{
    return QTime(0, 0).addSecs(between(0, 86399));
}

QImage RandomCampaign::picture()
{
    // At least one pixel each way, so the pixel at (0, 0) set below always exists. A QImage made
    // from a size starts with uninitialised pixels, so the fill is needed for the picture to
    // depend on the seed alone.
    QImage made(between(1, 4), between(1, 4), QImage::Format_ARGB32);
    made.fill(QColor(between(0, 255), between(0, 255), between(0, 255)));
    // The fill is opaque; this one pixel gets a random alpha, so a storage that drops or alters
    // transparency shows up in a comparison.
    made.setPixelColor(0, 0, QColor(between(0, 255), between(0, 255), between(0, 255), between(0, 255)));
    return made;
}

Location RandomCampaign::location()
{
    Location made;
    made.setAddress(text());
    made.setCity(text());
    made.setCountry(text());
    made.setZipcode(text(6));
    made.setPhone(text(8));
    made.setPhone2(text(8));
    made.setCellphone(text(8));
    made.setFax(text(8));
    made.setEmail(text());
    return made;
}

// Only the hash of the password text is stored and the text itself is not kept, so a test cannot
// log in with these accounts by password.
LoginInfos RandomCampaign::login()
{
    LoginInfos made;
    made.setLogin(word().toLower());
    made.setPassword(hashMD5(text()));
    return made;
}

POSButtonContent RandomCampaign::button()
{
    POSButtonContent made;
    made.textLine1 = text();
    made.textLine2 = text();
    // Four in five backgrounds are opaque. The others have an alpha from 0 to 254, so they are
    // always at least slightly transparent.
    made.backgroundColor = QColor(between(0, 255), between(0, 255), between(0, 255), chance(80) ? 255 : between(0, 254));
    if (chance(30))
        made.picture = picture();
    made.buttonStyle = between(0, 1);
    return made;
}

// Signals stay off while the campaign is filled and are switched on again whether or not an object
// was refused. `fillObjects` therefore reports a refusal through its return value, and the result
// is held until the signals are restored. The counter restarts here, so `placedObjects` covers
// this call alone, even a partial one.
bool RandomCampaign::fill(Campaign &p_campaign, QString &p_error)
{
    m_placed = 0;
    p_campaign.stopSignals();
    fillSettings(p_campaign);
    const bool filled = fillObjects(p_campaign, p_error);
    p_campaign.startSignals();
    return filled;
}

void RandomCampaign::fillSettings(Campaign &p_campaign)
{
    // The name, creation date and login log are written to the container directly; the remaining
    // settings go through the campaign's own setters.
    AbstractDataContainer *container = CampaignTestAccess::container(p_campaign);
    // An empty name opens as "Unnamed".
    container->setCampaignName(word() + text());
    container->setCreationDate(date());
    for (int n = between(1, 5); n > 0; --n)
        container->addLoginLog(text(30));
    p_campaign.setReportStyle(text());
    // The second text is cut to three letters but always has at least one, since `word` is never
    // empty.
    const Currency currency(1, text(), word().left(3), text(3),
                            chance(50) ? Currency::SignBefore : Currency::SignAfter, text());
    p_campaign.setCurrency(&currency);
    Organization organization;
    organization.setName(text());
    organization.setWebSite(text());
    organization.setLocation(location());
    organization.setLogo(picture());
    p_campaign.setOrganization(&organization);
    CustomIDs prefixes;
    BarcodeTypes codes;
    // One pass draws the prefix, barcode type and start id of every object type, and about half of
    // the types get no prefix. Prefixes are handed over as one set afterwards, whereas the barcode
    // types collected in `codes` are applied type by type in the second loop.
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        const ObjectType objectType = intToObjectType(uint(type));
        prefixes.setCustomID(chance(50) ? word() : QString(), objectType);
        codes.setCodeType(intToCodeType(uint(between(0, 9))), objectType);
        p_campaign.setStartID(quint32(between(1, 100)), objectType);
    }
    p_campaign.setCustomIDs(&prefixes);
    Permissions flags;
    for (int n = 0; n < Permissions::NumberOfPermissions; ++n)
        flags.setPermission(chance(50), Permissions::convertIntToPermission(n));
    p_campaign.setPermissions(&flags);
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        p_campaign.setCodeType(codes.getCodeType(intToObjectType(uint(type))), intToObjectType(uint(type)));
    p_campaign.setAllowVendorLogin(chance(50));
    p_campaign.setAllowModifIfDelivered(chance(50));
    p_campaign.setAllowNameModification(chance(50));
    p_campaign.setAllowIDModification(chance(50));
    p_campaign.setAllowSellingProducts(chance(50));
}

// Works in batches: taxes, units, categories, suppliers and payment modes; then people; then the
// catalogue; then discounts; then operations; and last the closed periods and the screen layout. A
// new kind of object belongs after everything it picks from. On a refusal it returns false, and
// the objects placed up to then stay in the campaign.
bool RandomCampaign::fillObjects(Campaign &p_campaign, QString &p_error)
{
    Campaign *c = &p_campaign;
    bool refused = false;
    // Places the object, or notes the first one the campaign refused.
    const auto place = [&](auto p_object) {
        using T = typename decltype(p_object)::element_type;
        // After the first refusal each further object is dropped unplaced and null is returned, so
        // `p_error` keeps describing the first failure rather than a consequence of it.
        if (refused)
            return static_cast<T *>(nullptr);
        // Id and type are read before the move, because `p_object` is empty afterwards and the
        // error text still needs them.
        const quint32 id = p_object->getId();
        const ObjectType type = p_object->getObjectType();
        T *placed = CampaignTestAccess::place(p_campaign, std::move(p_object));
        if (!placed) {
            refused = true;
            p_error = QStringLiteral("%1 %2 was refused: %3")
                          .arg(getLiteralObjectType(type))
                          .arg(id)
                          .arg(p_campaign.getLastDBError());
        } else {
            ++m_placed;
        }
        return placed;
    };
    // The name, informations and picture of an object whose rows keep them; operations
    // (orders, deliveries, payments and the like) are known by their ids and keep their
    // informations only.
    const auto common = [&](CampaignObject &p_object, bool p_withPicture = true) {
        p_object.setName(text());
        p_object.setInformations(text(30));
        // When the picture is not wanted the condition stops before `chance`, so nothing is drawn.
        // Otherwise about one object in five gets one.
        if (p_withPicture && chance(20))
            p_object.setPicture(picture());
    };

    std::vector<Tax *> taxes;
    // A fixed number that does not follow the scale, which keeps the abbreviations within A to H.
    for (int n = 0; n < 8; ++n) {
        auto tax = std::make_unique<Tax>(quint32(n + 1), text(), rate(), chance(30), c, text());
        tax->setStatus(chance(80));
        tax->setSingleLetterAbbreviation(char('A' + n));
        taxes.push_back(place(std::move(tax)));
    }
    std::vector<Unit *> units;
    for (int n = 0; n < 6; ++n) {
        // Units take the ids 100 to 105, apart from the 1000 to 1003 that some products use below.
        auto unit = std::make_unique<Unit>(quint32(100 + n), text(), word(), UnitType(between(0, 4)), c, text());
        // Starting at 1 keeps the factor above zero; it runs from 0.01 to 1000.
        unit->setConversionFactorToBase(float(between(1, 100000)) / 100.0f);
        unit->setPrecision(quint8(between(0, 4)));
        units.push_back(place(std::move(unit)));
    }
    std::vector<CustomerCat *> customerCats;
    std::vector<VendorCat *> vendorCats;
    std::vector<ProductCat *> productCats;
    std::vector<PLUCat *> pluCats;
    // Each round makes one category of all four kinds under the same id. This works because ids
    // need to be unique only within a type.
    for (int n = 0; n < count(15); ++n) {
        const quint32 id = quint32(n + 1);
        auto customerCat = std::make_unique<CustomerCat>(id, text(), c, text());
        auto vendorCat = std::make_unique<VendorCat>(id, text(), c, text());
        auto productCat = std::make_unique<ProductCat>(id, text(), c, text());
        auto pluCat = std::make_unique<PLUCat>(id, text(), c, text());
        for (CampaignObject *category : std::initializer_list<CampaignObject *>{customerCat.get(), vendorCat.get(),
                                                                               productCat.get(), pluCat.get()})
            common(*category);
        // Parents come from the categories already placed, so a parent always exists before its
        // child and no cycle can arise. The first round has nothing to pick from and is left out.
        // A single draw decides for all four kinds together.
        if (n > 0 && chance(50)) {
            customerCat->setParentCat(pick(m_random, customerCats));
            vendorCat->setParentCat(pick(m_random, vendorCats));
            productCat->setParentCat(pick(m_random, productCats));
            pluCat->setParentCat(pick(m_random, pluCats));
        }
        customerCat->setSpecificID(text(6));
        productCat->setSpecificID(text(6));
        pluCat->setStatus(chance(80));
        vendorCat->setStatus(chance(80));
        customerCats.push_back(place(std::move(customerCat)));
        vendorCats.push_back(place(std::move(vendorCat)));
        productCats.push_back(place(std::move(productCat)));
        pluCats.push_back(place(std::move(pluCat)));
    }
    std::vector<Supplier *> suppliers;
    for (int n = 0; n < count(30); ++n) {
        auto supplier = std::make_unique<Supplier>(quint32(n + 1), text(), location(), c, text());
        common(*supplier);
        supplier->setStatus(chance(80));
        supplier->setContactName(text());
        suppliers.push_back(place(std::move(supplier)));
    }
    std::vector<PaymentMode *> modes;
    for (int n = 0; n < 6; ++n) {
        auto mode = std::make_unique<PaymentMode>(quint32(n + 1), text(), c, text());
        common(*mode);
        mode->setStatus(chance(80));
        modes.push_back(place(std::move(mode)));
    }
    // A refused object leaves a null in its vector. Stopping between batches keeps those nulls
    // from being picked by the batches that follow.
    if (refused)
        return false;

    // What customers and vendors both have.
    const auto fillPerson = [&](auto &p_person) {
        // Generic over the person type, so one body serves customers and vendors, which only need
        // to share these setters. The vendor's pay and the customer's type and organisation name
        // are set by the callers.
        common(p_person);
        p_person.setLocation(location());
        p_person.setLoginInfos(login());
        p_person.setSpecificID(text(6));
        p_person.setStatus(chance(80));
        p_person.setSex(Sex(between(0, 2)));
    };
    std::vector<Customer *> customers;
    for (int n = 0; n < count(500); ++n) {
        auto customer = std::make_unique<Customer>(quint32(n + 1), text(), text(), idOf(pick(m_random, customerCats)), c, text());
        fillPerson(*customer);
        customer->setCustomerType(Customer::intToCustomerType(quint32(between(0, 1))));
        customer->setOrgName(text());
        customers.push_back(place(std::move(customer)));
    }
    std::vector<Vendor *> vendors;
    for (int n = 0; n < count(50); ++n) {
        auto vendor = std::make_unique<Vendor>(quint32(n + 1), text(), text(), idOf(pick(m_random, vendorCats)), c, text());
        fillPerson(*vendor);
        // The pay is copied, changed and set back as a whole, so anything not listed here keeps
        // the value the new vendor started with.
        Pay pay = *vendor->getPay();
        pay.setHourlyRate(amount(40));
        // `rate` is reused for its range: 0 to 40 hours, with the decimals of the chosen typing.
        pay.setNumberOfHours(rate());
        pay.setBaseSalary(amount(2000));
        pay.setOwnGrossSalesPercentage(rate());
        pay.setOwnProfitsPercentage(rate());
        pay.setAllGrossSalesPercentage(rate());
        pay.setAmountOnEachOwnPLU(amount(2));
        pay.setAmountOnEachOwnOrder(amount(2));
        pay.setAmountOnEachPLU(amount(1));
        pay.setAmountOnEachOrder(amount(1));
        vendor->setPay(pay);
        vendors.push_back(place(std::move(vendor)));
    }
    std::vector<Donator *> donators;
    for (int n = 0; n < count(60); ++n) {
        auto donator = std::make_unique<Donator>(quint32(n + 1), text(), text(), c, text());
        // Donators get no login or specific id here, which is why `fillPerson` is not used for
        // them.
        common(*donator);
        donator->setLocation(location());
        donator->setStatus(chance(80));
        donator->setSex(Sex(between(0, 2)));
        donators.push_back(place(std::move(donator)));
    }
    for (int n = 0; n < 8; ++n) {
        auto user = std::make_unique<User>(quint32(n + 1), text(), text(), login(), TypeUser(between(0, 2)), c, text());
        common(*user);
        Permissions flags;
        for (int flag = 0; flag < Permissions::NumberOfPermissions; ++flag)
            flags.setPermission(chance(50), Permissions::convertIntToPermission(flag));
        user->setPermissions(flags);
        // The returned pointer is not kept because nothing later names a user; a refusal is still
        // noted in the shared flag.
        place(std::move(user));
    }
    if (refused)
        return false;

    std::vector<Product *> products;
    for (int n = 0; n < count(300); ++n) {
        auto product = std::make_unique<Product>(quint32(n + 1), text(), idOf(pick(m_random, productCats)),
                                                 idOf(pick(m_random, suppliers)), amount(50), amount(80), c, text());
        common(*product);
        // Seven in ten products use one of the units placed above. The others get an id from 1000
        // to 1003, which matches none of those.
        product->setUnit(chance(70) ? idOf(pick(m_random, units)) : 1000u + quint32(between(0, 3)));
        product->setSpecificID(text(6));
        product->setSupplierID(text(6));
        product->setStatus(chance(80));
        product->setCanBeSold(chance(50));
        product->setStdSellingQuantity(quantity(5));
        product->setStdDeliveryQuantity(quantity(50));
        product->setSecurityStock(quantity(20));
        product->setStockAtBeginOfPeriod(quantity(100));
        // Up to three draws with no check for repeats, so the same tax can be passed twice. The
        // item and tax loops below work the same way.
        for (int tax = between(0, 3); tax > 0; --tax)
            product->addTax(pick(m_random, taxes));
        products.push_back(place(std::move(product)));
    }
    std::vector<PLU *> plus;
    for (int n = 0; n < count(200); ++n) {
        auto plu = std::make_unique<PLU>(quint32(n + 1), text(), idOf(pick(m_random, pluCats)), amount(90), c, text());
        common(*plu);
        plu->setExtraCosts(amount(3));
        plu->setSpecificID(text(6));
        plu->setStatus(chance(80));
        plu->setInCatalogue(chance(50));
        plu->setPOSButton(button());
        for (int item = between(0, 4); item > 0; --item)
            plu->addItem(pick(m_random, products), quantity(4));
        for (int tax = between(0, 3); tax > 0; --tax)
            plu->addTax(pick(m_random, taxes));
        plus.push_back(place(std::move(plu)));
    }
    std::vector<Service *> services;
    for (int n = 0; n < count(30); ++n) {
        auto service = std::make_unique<Service>(quint32(n + 1), text(), amount(40), amount(90), c, text());
        common(*service);
        service->setQuantityFormat(chance(50) ? Service::ByHour : Service::Each);
        service->setSpecificID(text(6));
        service->setStatus(chance(80));
        service->setPOSButton(button());
        for (int tax = between(0, 3); tax > 0; --tax)
            service->addTax(pick(m_random, taxes));
        services.push_back(place(std::move(service)));
    }
    if (refused)
        return false;

    std::vector<Discount *> discounts;
    for (int n = 0; n < count(20); ++n) {
        auto discount = std::make_unique<Discount>(quint32(n + 1), text(),
                                                   chance(50) ? DiscountApplicationType::WholeOrder
                                                              : DiscountApplicationType::ByItem,
                                                   c, text());
        common(*discount, false);
        if (chance(40))
            discount->setPassword(text());
        discount->setStatus(chance(80));
        discount->setSpecificID(text(6));
        if (chance(60))
            discount->setExpirationDate(date());
        discount->setPOSButton(button());
        // Zero to three conditions, each with an equal chance of being about an order amount, a
        // PLU, a PLU category, a product, a product category or a service.
        for (int condition = between(0, 3); condition > 0; --condition) {
            switch (between(0, 5)) {
            case 0: {
                const DiscountCondition made(amount(20), amount(200));
                discount->addCondition(&made);
                break;
            }
            case 1: {
                // The ranges 1 to 3 and 3 to 9 meet at 3, so the first count never exceeds the
                // second. The PLU category and service conditions use the same pair.
                const DiscountCondition made(pick(m_random, plus), uint(between(1, 3)), uint(between(3, 9)), c);
                discount->addCondition(&made);
                break;
            }
            case 2: {
                const DiscountCondition made(pick(m_random, pluCats), uint(between(1, 3)), uint(between(3, 9)), c);
                discount->addCondition(&made);
                break;
            }
            case 3: {
                const DiscountCondition made(pick(m_random, products), quantity(2), quantity(20), c);
                discount->addCondition(&made);
                break;
            }
            case 4: {
                const DiscountCondition made(pick(m_random, productCats), quantity(2), quantity(20), c);
                discount->addCondition(&made);
                break;
            }
            default: {
                const DiscountCondition made(pick(m_random, services), uint(between(1, 3)), uint(between(3, 9)), c);
                discount->addCondition(&made);
                break;
            }
            }
        }
        for (int action = between(0, 3); action > 0; --action) {
            const DiscountType type = DiscountType(between(0, 2));
            std::unique_ptr<DiscountAction> made;
            switch (between(0, 4)) {
            case 0: made = std::make_unique<DiscountAction>(pick(m_random, plus), type, c); break;
            case 1: made = std::make_unique<DiscountAction>(pick(m_random, pluCats), type, c); break;
            case 2: made = std::make_unique<DiscountAction>(pick(m_random, products), type, c); break;
            case 3: made = std::make_unique<DiscountAction>(pick(m_random, productCats), type, c); break;
            default: made = std::make_unique<DiscountAction>(pick(m_random, services), type, c); break;
            }
            // All three values are set whatever the action's type, so a storage has to keep those
            // the type does not call for as well.
            made->setPercentage(rate());
            made->setFixedAmount(amount(5));
            made->setPriceOverride(amount(5));
            discount->addAction(made.get());
        }
        for (int trigger = between(0, 2); trigger > 0; --trigger) {
            std::unique_ptr<DiscountTrigger> made;
            switch (between(0, 2)) {
            case 0: made = std::make_unique<DiscountTrigger>(pick(m_random, plus), uint(between(1, 4)), c); break;
            case 1: made = std::make_unique<DiscountTrigger>(pick(m_random, products), quantity(3), c); break;
            default: made = std::make_unique<DiscountTrigger>(pick(m_random, services), quantity(3), c); break;
            }
            // Unlike an action, a trigger gets at most one of the three values, and in one case
            // out of four none, which leaves it as constructed.
            switch (between(0, 3)) {
            case 0: made->setPercentage(rate()); break;
            case 1: made->setFixedAmount(amount(4)); break;
            case 2: made->setPriceOverride(amount(4)); break;
            default: break;
            }
            discount->addTrigger(made.get());
        }
        discounts.push_back(place(std::move(discount)));
    }
    if (refused)
        return false;

    // Orders of both series: PLU, service and product lines, some with their price
    // overridden, some with a discount.
    const auto fillOrder = [&](AbstractOrder &p_order) {
        p_order.setInformations(text(30));
        p_order.setCustomer(pick(m_random, customers));
        p_order.setVendor(pick(m_random, vendors));
        p_order.setDate(date());
        p_order.setTime(time());
        p_order.setLocation(text());
        p_order.setDeliveryAdress(location());
        p_order.setStatus(chance(50) ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
        // At least one line, so no order is empty. One line in five is a service, one a product,
        // and the remaining three cases fall to the default and become PLUs. Services and PLUs are
        // counted in whole numbers, products by quantity.
        for (int line = between(1, 6); line > 0; --line) {
            std::unique_ptr<OrderItem> item;
            switch (between(0, 4)) {
            case 0: item = std::make_unique<OrderItem>(pick(m_random, services), uint(between(1, 5)), c); break;
            case 1: item = std::make_unique<OrderItem>(pick(m_random, products), quantity(6), c); break;
            default: item = std::make_unique<OrderItem>(pick(m_random, plus), uint(between(1, 5)), c); break;
            }
            if (chance(15))
                item->addPriceOverride(amount(50));
            p_order.addItem(item.get());
        }
        if (chance(10))
            p_order.addDiscount(pick(m_random, discounts));
    };
    for (int n = 0; n < count(1000); ++n) {
        auto order = std::make_unique<Order>(quint32(n + 1), c, text());
        fillOrder(*order);
        place(std::move(order));
    }
    // The second series numbers from 1 again. Its ids overlap those of the first, which is allowed
    // because `Order2` objects are placed as a type of their own.
    for (int n = 0; n < count(200); ++n) {
        auto order = std::make_unique<Order2>(quint32(n + 1), c, text());
        fillOrder(*order);
        place(std::move(order));
    }
    const auto fillDelivery = [&](AbstractDelivery &p_delivery) {
        p_delivery.setInformations(text(30));
        p_delivery.setDate(date());
        p_delivery.setTime(time());
        p_delivery.setLocation(text());
        p_delivery.setStatus(chance(50) ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
        p_delivery.setIsPaid(chance(50));
        p_delivery.setExtraCosts(amount(30));
        for (int line = between(1, 5); line > 0; --line) {
            p_delivery.addItem(pick(m_random, products), quantity(40));
            // `addItem` is given a product and a quantity rather than a line object, so the price
            // override is put on afterwards, through the line at the last index.
            if (chance(20))
                p_delivery.getItem(p_delivery.getNumberOfItems() - 1)->addPriceOverride(amount(40));
        }
    };
    for (int n = 0; n < count(100); ++n) {
        auto delivery = std::make_unique<Delivery>(quint32(n + 1), pick(m_random, suppliers), c, text());
        fillDelivery(*delivery);
        place(std::move(delivery));
    }
    for (int n = 0; n < count(50); ++n) {
        auto delivery = std::make_unique<Delivery2>(quint32(n + 1), pick(m_random, suppliers), c, text());
        fillDelivery(*delivery);
        place(std::move(delivery));
    }
    for (int n = 0; n < count(100); ++n) {
        // The sign is flipped on the raw count in about half of the cases, giving changes from -30
        // to 30. Zero cannot occur, since `quantity` starts at one ten-thousandth.
        Quantity change = quantity(30);
        if (chance(50))
            change = Quantity::fromCount(-change.count());
        auto adjustment = std::make_unique<StockAdjustment>(quint32(n + 1), pick(m_random, products), change, c,
                                                            date(), text());
        place(std::move(adjustment));
    }
    for (int n = 0; n < count(400); ++n) {
        auto payment = std::make_unique<Payment>(quint32(n + 1), idOf(pick(m_random, customers)),
                                                 idOf(pick(m_random, modes)), amount(500), c, date(), text());
        place(std::move(payment));
    }
    for (int n = 0; n < count(100); ++n) {
        // Signed in the same way as the stock changes, but `amount` can return zero, so an
        // adjustment of nothing is possible here.
        Amount value = amount(300);
        if (chance(50))
            value = Amount::fromCount(-value.count());
        place(std::make_unique<CashAdjustment>(quint32(n + 1), value, pick(m_random, modes), c, date(), text()));
    }
    for (int n = 0; n < count(100); ++n) {
        auto expense = std::make_unique<Expense>(quint32(n + 1), amount(900), pick(m_random, modes), c, date(), text());
        expense->setType(ExpenseType(between(0, 3)));
        place(std::move(expense));
    }
    for (int n = 0; n < count(150); ++n) {
        // About half of the donations come from a customer and half from a donator, which covers
        // both constructors. Neither is given a date, so it is set separately before placing.
        auto donation = chance(50)
            ? std::make_unique<Donation>(quint32(n + 1), amount(400), pick(m_random, customers), pick(m_random, modes), c, text())
            : std::make_unique<Donation>(quint32(n + 1), amount(400), pick(m_random, donators), pick(m_random, modes), c, text());
        donation->setDate(date());
        place(std::move(donation));
    }
    if (refused)
        return false;

    // Closed periods, made as closing makes them: from the operations of a campaign of
    // their own, whose ids the live campaign does not use (a database drops the rows of
    // the operations a period takes).
    for (int n = 0; n < 2; ++n) {
        const std::unique_ptr<Campaign> closed(Campaign::newCampaign_File(word(), QString()));
        // The two periods start their ids at 100000 and 200000, so they also stay apart from each
        // other. At scale 1 the live cash adjustments and expenses end at id 100.
        for (const ObjectType type : TimePeriod::OWNED_OBJECTS)
            closed->setStartID(quint32(100000 * (n + 1)), type);
        std::vector<PaymentMode *> closedModes;
        for (int mode = 0; mode < 2; ++mode)
            closedModes.push_back(closed->addPaymentMode(word()));
        // Every round adds one cash adjustment and one expense, so a period holds between 2 and 12
        // operations.
        for (int operation = between(1, 6); operation > 0; --operation) {
            closed->addCashAdjustment(amount(90), pick(m_random, closedModes), date());
            closed->addExpense(amount(90), pick(m_random, closedModes), date());
        }
        const QDate start = date();
        // Period ids start at 0, unlike the ids of the other objects. The end is 0 to 300 days
        // after the start, so a period of a single day is possible. Its dates are drawn
        // independently of those of its operations.
        place(std::make_unique<TimePeriod>(quint32(n), text(), c, CampaignTestAccess::container(*closed), start,
                                           start.addDays(between(0, 300))));
    }

    // The point-of-sale screen names PLUs, services and discounts on its pages.
    POSLayout layout(uint(between(2, 6)), uint(between(2, 6)), text());
    // One to four pages with up to eight touches each, about 30 in 100 of them services and the
    // others PLUs. Rows and columns count from 0, hence the - 1 on both limits. Cells are drawn
    // without checking for repeats, so two touches can land on the same one.
    for (int page = between(1, 4); page > 0; --page) {
        const uint index = layout.addCategory(text(), QColor(between(0, 255), between(0, 255), between(0, 255)));
        for (int touch = between(0, 8); touch > 0; --touch) {
            const bool service = chance(30);
            layout.setTouch(index, uint(between(0, int(layout.rowCount()) - 1)),
                            uint(between(0, int(layout.columnCount()) - 1)),
                            POSTouch{service ? ObjectType::Service : ObjectType::PLU,
                                     service ? idOf(pick(m_random, services)) : idOf(pick(m_random, plus))});
        }
    }
    // Discount touches go to the index given by `categoryCount()` instead of one returned by
    // `addCategory`, so this loop has to run after the last page was added.
    for (int touch = between(0, 4); touch > 0; --touch)
        layout.setTouch(layout.categoryCount(), uint(between(0, int(layout.rowCount()) - 1)),
                        uint(between(0, int(layout.columnCount()) - 1)),
                        POSTouch{ObjectType::Discount, idOf(pick(m_random, discounts))});
    // The layout refers to PLUs, services and discounts by id, so it is set once they are all in
    // place.
    p_campaign.setPOSLayout(&layout);
    // Earlier refusals have already returned, so only a closed period can make this false.
    return !refused;
}

} // namespace KelvorTest
