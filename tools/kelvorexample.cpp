// Builds the example campaign that comes with the program and writes it as a campaign file:
// kelvorexample <path of the .kvl to write>. Run by every build, so the example always has
// the layout of the program it comes with; a file already at the path is replaced whole.
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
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
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donation.h"
#include "people/donator.h"
#include "campaign/logininfos.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "support/campaigntestaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace KELVOR;

namespace {

// Categories, suppliers, payment modes and the money and stock movements have no add
// operation on the campaign yet: they are placed as the campaign file reader places them.
template <class T> T *place(Campaign &p_campaign, std::unique_ptr<T> p_object)
{
    // Ownership moves into the call, leaving the caller just the plain pointer that comes back.
    // buildExample tests that pointer for null wherever it uses the object again.
    return CampaignTestAccess::place(p_campaign, std::move(p_object));
}

Location address(const char *p_street, const char *p_city, const char *p_phone)
{
    // Zip code and country are fixed for the whole example; only street, city and phone differ.
    // The text goes through fromUtf8, so names with accents can be used in the source.
    Location location;
    location.setAddress(QString::fromUtf8(p_street));
    location.setCity(QString::fromUtf8(p_city));
    location.setZipcode(QStringLiteral("54321"));
    location.setCountry(QStringLiteral("USA"));
    location.setPhone(QString::fromUtf8(p_phone));
    return location;
}

/** The logins of the example, which the README lists: the treasurer (a user) and the
 *  three student vendors, each with a password equal to the login. */
struct Login
{
    const char *lastName;
    const char *firstName;
    const char *login;
};
// The position in this list matters: orders pick their vendor by index, and the number of vendors
// decides which families each one serves.
constexpr Login kVendors[] = {{"Nguyen", "Minh", "minh"}, {"Garcia", "Lucas", "lucas"}, {"Larsen", "Emma", "emma"}};

/** The school bake sale of Maple Grove: a short list of goods, a few families and vendors,
 *  orders taken over two weeks, payments, a delivery of supplies and some donations. */
bool buildExample(Campaign &c)
{
    // The movements are dated relative to this day, from the delivery two days before (6 April) to
    // the last order thirteen days after (21 April). Moving it shifts them together.
    const QDate start(2024, 4, 8);
    c.setReportStyle(QString());
    bool known = false;
    // The lookup reports success through its second argument, so that flag is tested rather than
    // the pointer.
    const Currency *dollar = Currency::getISOCurrency(QStringLiteral("USD"), known);
    if (!known)
        return false;
    c.setCurrency(dollar);
    c.setAllowVendorLogin(true);
    Organization school;
    school.setName(QStringLiteral("Maple Grove School Parents' Association"));
    school.setLocation(address("200 Maple Avenue", "Maple Grove", "555-0100"));
    school.setWebSite(QStringLiteral("https://maplegrove.example.org"));
    c.setOrganization(&school);

    // Placed objects get their id by hand. Numbering starts at 1 for each type, so a ProductCat
    // and a PLUCat can both be 1, but two objects of one type must not share a number.
    auto *bakery = place(c, std::make_unique<ProductCat>(1, QStringLiteral("Bakery"), &c));
    auto *drinks = place(c, std::make_unique<ProductCat>(2, QStringLiteral("Drinks"), &c));
    auto *treats = place(c, std::make_unique<PLUCat>(1, QStringLiteral("Treats"), &c));
    auto *boxes = place(c, std::make_unique<PLUCat>(2, QStringLiteral("Gift boxes"), &c));
    auto *families = place(c, std::make_unique<CustomerCat>(1, QStringLiteral("Families"), &c));
    auto *staff = place(c, std::make_unique<CustomerCat>(2, QStringLiteral("Staff"), &c));
    auto *students = place(c, std::make_unique<VendorCat>(1, QStringLiteral("Students"), &c));
    auto *mill = place(c, std::make_unique<Supplier>(
                              1, QStringLiteral("Grove Mill"),
                              address("12 Mill Road", "Maple Grove", "555-0142"), &c));
    auto *cash = place(c, std::make_unique<PaymentMode>(1, QStringLiteral("Cash"), &c));
    auto *cheque = place(c, std::make_unique<PaymentMode>(2, QStringLiteral("Cheque"), &c));
    // The objects below dereference these pointers or refer to their ids, so one null ends the
    // build here.
    if (!bakery || !drinks || !treats || !boxes || !families || !staff || !students || !mill
        || !cash || !cheque)
        return false;

    Unit *dozen = c.getUnitByAbbreviation(QStringLiteral("12-pack"));
    Unit *tray = c.addUnit(QStringLiteral("Tray"), QStringLiteral("tray"), UnitType::Each);
    Tax *salesTax = c.addTax(QStringLiteral("Sales tax"), 6.5f, true);
    if (!dozen || !tray || !salesTax)
        return false;
    // Cookies go out by the whole tray.
    tray->setPrecision(0);

    // The category is the id of a ProductCat placed above: 1 for Bakery, 2 for Drinks. The order
    // of the goods counts too, as later code picks them by index: 0 is sold by the tray, 0 to 2
    // fill the box, 1 has the stock loss, and 3 onwards are taxed. Insert new goods with care.
    struct Good { const char *name; unsigned int category; double cost; double price; };
    const Good goods[] = {{"Chocolate chip cookie", 1, 0.25, 0.75}, {"Blueberry muffin", 1, 0.60, 1.50},
                          {"Banana bread slice", 1, 0.40, 1.25}, {"Lemonade", 2, 0.20, 1.00},
                          {"Hot cocoa", 2, 0.30, 1.25}};
    QList<Product *> products;
    for (const Good &good : goods) {
        Product *product = c.addProduct(QString::fromUtf8(good.name), good.category, mill->getId(),
                                        Amount(good.cost), Amount(good.price));
        if (!product)
            return false;
        product->setSecurityStock(Quantity(12));
        products << product;
    }
    products[0]->setUnit(tray);

    QList<PLU *> plus;
    for (int i = 0; i < products.size(); ++i) {
        // The key takes its name and price from the product, so the goods table stays the one
        // place to change them. Drinks go under Treats as well.
        PLU *plu = c.addPLU(products[i]->getName(), treats->getId(), products[i]->getPriceSold());
        if (!plu)
            return false;
        plu->addItem(products[i], Quantity(1));
        // Indexes 3 and 4 are the lemonade and the hot cocoa, so just the drinks carry the sales
        // tax.
        if (i >= 3)
            plu->addTax(salesTax);
        plus << plu;
    }
    // The box has a price of its own, not a sum. Its contents sold singly come to 6 x 0.75 + 2 x
    // 1.50 + 2 x 1.25 = 10.00, so the buyer saves 2.00.
    PLU *box = c.addPLU(QStringLiteral("Bake sale box"), boxes->getId(), Amount(8.00),
                        QStringLiteral("Six cookies, two muffins and two slices"));
    if (!box)
        return false;
    box->addItem(products[0], Quantity(6));
    box->addItem(products[1], Quantity(2));
    box->addItem(products[2], Quantity(2));
    // The box goes last, at index 5, after the five single treats. The layout loop and the orders
    // below then cover it along with the others.
    plus << box;
    auto *wrapping = place(c, std::make_unique<Service>(1, QStringLiteral("Gift wrapping"),
                                                        Amount(0.50), Amount(2.00), &c));
    if (!wrapping)
        return false;

    // The point of sale: each treat's key on the first page, the box and the wrapping on
    // the second; every key shows its name (and its price, where there is room) on a colour
    // of its own.
    const QColor colors[] = {QColor(255, 214, 153), QColor(255, 240, 170), QColor(214, 235, 170),
                             QColor(190, 225, 240), QColor(235, 200, 225), QColor(220, 210, 190)};
    auto face = [&c](const CampaignObject &p_object, const Amount &p_price, const QColor &p_color) {
        POSButtonContent content;
        const QString name = p_object.getName();
        const qsizetype space = name.indexOf(QLatin1Char(' '));
        // A name of up to 11 characters leaves the second line for the price: "Hot cocoa" has 9. A
        // longer one is split at its first space, so "Banana bread slice" gives "Banana" and
        // "bread slice" with no price. A long name without a space cannot be split and stays whole
        // on the first line.
        const bool fits = name.size() <= 11 || space < 0;
        content.textLine1 = fits ? name : name.left(space);
        content.textLine2 = fits ? c.formatCurrency(p_price) : name.mid(space + 1);
        content.backgroundColor = p_color;
        return content;
    };
    POSLayout layout(6, 7, QStringLiteral("Bake sale"));
    // The order of these two calls sets the page numbers that setTouch takes first: 0 for Treats,
    // 1 for Gift boxes.
    layout.addCategory(QStringLiteral("Treats"), QColor(255, 200, 120));
    layout.addCategory(QStringLiteral("Gift boxes"), QColor(170, 210, 250));
    for (int i = 0; i < plus.size(); ++i) {
        plus[i]->setPOSButton(face(*plus[i], plus[i]->getPriceSold(), colors[i % 6]));
        // The box is recognised by its pointer and gets the first place of page 1. The treats fill
        // page 0 in groups of four: index 3 lands at 0, 3 and index 4 at 1, 0.
        const bool isBox = plus[i] == box;
        layout.setTouch(isBox ? 1 : 0, isBox ? 0 : uint(i / 4), isBox ? 0 : uint(i % 4),
                        POSTouch{ObjectType::PLU, plus[i]->getId()});
    }
    wrapping->setPOSButton(face(*wrapping, wrapping->getPriceSold(), colors[5]));
    // The wrapping takes the place next to the box, which holds 0, 0 on the same page. The touch
    // names its target by type and id, so a service and a PLU with the same id stay distinct.
    layout.setTouch(1, 0, 1, POSTouch{ObjectType::Service, wrapping->getId()});
    c.setPOSLayout(&layout);

    const char *const families_[][2] = {{"Nguyen", "Linh"}, {"Garcia", "Sofia"}, {"Okafor", "Chidi"},
                                        {"Larsen", "Ingrid"}, {"Cohen", "David"}, {"Patel", "Asha"}};
    QList<Customer *> customers;
    for (int i = 0; i < 6; ++i) {
        // The last entry, Patel, is the one staff member; the other five are families.
        Customer *customer = c.addCustomer(QString::fromUtf8(families_[i][0]),
                                           QString::fromUtf8(families_[i][1]),
                                           i == 5 ? staff->getId() : families->getId());
        if (!customer)
            return false;
        customer->setLocation(address("Oak Street", "Maple Grove", "555-0111"));
        customers << customer;
    }
    QList<Vendor *> vendors;
    for (const Login &seller : kVendors) {
        Vendor *vendor = c.addVendor(QString::fromUtf8(seller.lastName), QString::fromUtf8(seller.firstName),
                                     students->getId());
        if (!vendor)
            return false;
        // The login is passed twice, the second time as the password, and NotHashed says that it
        // is given as plain text.
        vendor->setLoginInfos(QLatin1String(seller.login), QLatin1String(seller.login), MD5Hashed::NotHashed);
        vendors << vendor;
    }
    LoginInfos login;
    login.setLogin(QStringLiteral("admin"));
    login.setPassword(QStringLiteral("admin"));
    if (!c.addUser(QStringLiteral("Admin"), QStringLiteral("Treasurer"), login, TypeUser::Admin))
        return false;

    // Orders over two weeks, each family buying from one student.
    for (int n = 0; n < 14; ++n) {
        Order *order = c.addOrder();
        if (!order)
            return false;
        // Both indexes run on n, and the 3 vendors divide the 6 customers evenly, so a family
        // meets the same student each time: orders 1, 7 and 13 are all Garcia buying from Lucas.
        // With 4 vendors that pairing would break.
        order->setCustomer(customers[n % customers.size()]);
        order->setVendor(vendors[n % vendors.size()]);
        order->setDate(start.addDays(n));
        // The two lines of an order never name the same PLU, as their indexes differ by 2 within a
        // list of six. Order 4, for example, has two hot cocoas and two cookies.
        order->addItem(plus[n % plus.size()], 1 + n % 3);
        order->addItem(plus[(n + 2) % plus.size()], 2);
        // Orders 0, 4, 8 and 12 add gift wrapping. A service goes in as a ready-made OrderItem,
        // while a PLU is given with its quantity.
        if (n % 4 == 0) {
            const OrderItem wrap(wrapping, 1, &c);
            order->addItem(&wrap);
        }
        // The first ten orders are delivered; the last four keep the status they were created
        // with, so the example shows both.
        if (n < 10)
            order->setStatus(DeliveryStatus::Delivered);
        order->save();
    }
    // Eight payments of 5.00 to 12.00, one a day from 9 April. Those with n of 0, 3 and 6 are by
    // cheque, the others in cash. The amounts are not worked out from the orders.
    for (int n = 0; n < 8; ++n)
        place(c, std::make_unique<Payment>(n + 1, customers[n % customers.size()]->getId(),
                                           (n % 3 ? cash : cheque)->getId(), Amount(5.0 + n),
                                           &c, start.addDays(n + 1)));

    // The delivery is filled in while this function still owns it. Once it is moved into place the
    // local pointer is empty, so further changes belong before that call.
    auto delivery = std::make_unique<Delivery>(1, mill, &c, QStringLiteral("Flour and sugar"));
    delivery->setDate(start.addDays(-2));
    delivery->setStatus(DeliveryStatus::Delivered);
    for (Product *product : products)
        delivery->addItem(product, Quantity(48));
    place(c, std::move(delivery));
    // A negative quantity takes stock away: three muffins lost on 11 April.
    place(c, std::make_unique<StockAdjustment>(1, products[1], Quantity(-3), &c, start.addDays(3),
                                               QStringLiteral("Dropped tray")));
    place(c, std::make_unique<CashAdjustment>(1, Amount(50.0), cash, &c, start,
                                              QStringLiteral("Float for the cash box")));
    auto *table = place(c, std::make_unique<Expense>(1, Amount(25.0), cheque, &c, start.addDays(-1),
                                                     QStringLiteral("Table rental")));
    auto *neighbour = place(c, std::make_unique<Donator>(1, QStringLiteral("Brooks"),
                                                         QStringLiteral("Harold"), &c));
    if (!table || !neighbour)
        return false;
    // One donation comes from a donator and one from a customer, Okafor, so both kinds of giver
    // appear in the example.
    place(c, std::make_unique<Donation>(1, Amount(40.0), neighbour, cheque, &c));
    place(c, std::make_unique<Donation>(2, Amount(15.0), customers[2], cash, &c));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: kelvorexample <campaign file to write>\n";
        return 2;
    }
    // Arguments arrive in the encoding of the system, unlike the UTF-8 literals above, hence the
    // different conversion.
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Creates the missing parent folders, so a build can name an output folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<Campaign> campaign(
        Campaign::newCampaign_File(QStringLiteral("Maple Grove Bake Sale"), path));
    // Exit code 1 stands for a failed build or save and 2 for wrong usage. A refused object ends
    // the run before saveData is called, so a half-built campaign is not saved there.
    if (!buildExample(*campaign)) {
        err << "kelvorexample: the campaign refused an example object\n";
        return 1;
    }
    if (!campaign->saveData()) {
        err << "kelvorexample: " << getLiteralFileErrorCode(campaign->getLastFileError()) << '\n';
        return 1;
    }
    return 0;
}
