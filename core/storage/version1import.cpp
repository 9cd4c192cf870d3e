/*
 * Turns an old INI campaign file into the objects of a current campaign held by a
 * FileDataContainer. Version1Import::run() checks that the file exists and bears a known version;
 * a short-lived Import then goes through the numbered sections (C0, C1, V0 and so on) kind by
 * kind, builds objects from each and hands them to the container through add(), which settles
 * their ids. Customers, vendors and products name their category by id, so they can be read before
 * the categories. The default supplier must be added before the supplier sections, and a product
 * before its PLU.
 */
#include "storage/version1import.h"

#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/permissions.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/filedatacontainer.h"
#include "storage/inireader.h"

#include <QFileInfo>
#include <QImage>

namespace KELVOR {

namespace {

// Every imported product names this supplier.
constexpr unsigned int DefaultSupplierId = 1;

// Serves one import of one file. It holds references to the reader and the container, so both must
// outlive it, and it passes the container's campaign to the objects it builds.
class Import
{
public:
    Import(const IniReader &p_ini, FileDataContainer &p_container)
        : m_ini(p_ini), m_container(p_container), m_campaign(p_container.getCampaign())
    {
    }

    void run()
    {
        m_container.setCampaignName(text(QStringLiteral("main"), "nomCampagne"));
        bool known = false;
        // No currency is read from the file: its amounts are taken as plain numbers, and the
        // campaign is set to US dollars.
        m_container.setCurrency(Currency::getISOCurrency(QStringLiteral("USD"), known));
        m_container.setPXNState(false);
        const Organization organization = readOrganization();
        m_container.setOrganization(&organization);
        const Permissions permissions = Permissions::getDefaultPermissions();
        m_container.setPermissions(&permissions);
        const CustomIDs customIDs;
        m_container.setCustomIDs(&customIDs);
        // Comes before readSuppliers() so that id 1, which readProducts() writes into each
        // product, goes to this supplier. A section SUPP0 with ID=1 then finds the id taken and
        // gets another one. This relies on a container that holds no supplier yet.
        add(ObjectType::Supplier, new Supplier(DefaultSupplierId, QStringLiteral("Default Supplier"),
                                               Location(), m_campaign, QString()));
        readCustomers();
        readVendors();
        readProducts();
        forEach("CC", [&](const QString &s) {
            add(ObjectType::CustomerCat, new CustomerCat(id(s), text(s, "nom"), m_campaign));
        });
        forEach("VC", [&](const QString &s) {
            add(ObjectType::VendorCat, new VendorCat(id(s), text(s, "nom"), m_campaign));
        });
        forEach("PC", [&](const QString &s) {
            // One section gives two categories, because readProducts() makes a product and a PLU
            // from one section and gives both the same category number.
            add(ObjectType::ProductCat, new ProductCat(id(s), text(s, "nom"), m_campaign));
            add(ObjectType::PLUCat, new PLUCat(id(s), text(s, "nom"), m_campaign));
        });
        readOrders();
        forEach("MPAY", [&](const QString &s) {
            add(ObjectType::PaymentMode, new PaymentMode(id(s), text(s, "nom"), m_campaign));
        });
        forEach("TAX", [&](const QString &s) {
            add(ObjectType::Tax, new Tax(id(s), text(s, "nom"), number(s, "taux"),
                                         stringToBool(text(s, "default")), m_campaign));
        });
        readSuppliers();
        forEach("PAY", [&](const QString &s) {
            // No payment date is read from the file, so an imported payment bears the day of the
            // import.
            add(ObjectType::Payment,
                new Payment(id(s), integer(s, "client"), integer(s, "mode"),
                            Amount(number(s, "montant")), m_campaign, QDate::currentDate(),
                            text(s, "commentaire")));
        });
        readUsers();
    }

private:
    QString text(const QString &p_section, const char *p_key) const
    {
        return m_ini.read(p_section, QLatin1String(p_key));
    }
    unsigned int integer(const QString &p_section, const char *p_key) const
    {
        // A missing key, or a text that is no whole number, gives 0. For an id, that is the
        // missing one which add() replaces.
        return unsigned(text(p_section, p_key).toInt());
    }
    unsigned int id(const QString &p_section) const { return integer(p_section, "ID"); }
    float number(const QString &p_section, const char *p_key) const
    {
        // QString::toFloat reads numbers in the C locale whatever the system's language: "12.5"
        // gives 12.5, while "12,5" is not a number and gives 0.
        return text(p_section, p_key).toFloat();
    }
    /** Version 1 did not keep its ids apart (a supplier section could take the default
     *  supplier's id, two sections one id, a section none): a missing or taken id gives
     *  way to the type's next free one, so that every object has an id of its own. */
    void add(ObjectType p_type, CampaignObject *p_object)
    {
        // The file's own id is tried first because orders, payments and category fields name
        // objects by it. Only a refusal leads to a new number.
        if (!m_container.giveId(p_type, p_object, p_object->getId()))
            m_container.giveId(p_type, p_object, m_container.getNextObjectId(p_type));
        p_object->setDataVersion(CurrentDataVersion);
        m_container.addObject(p_type, p_object);
    }
    /** Calls p_read with each section of the prefix, up to the first without a name. */
    template <class Read> void forEach(const char *p_prefix, Read p_read) const
    {
        const QString prefix = QLatin1String(p_prefix);
        // The sections are read by number, from 0 to count - 1: the prefix C with a count of 2
        // gives C0 and C1.
        const int count = m_ini.getNumberOfCategoriesFile(prefix, QStringLiteral("nom"));
        for (int n = 0; n < count; ++n)
            p_read(prefix + QString::number(n));
    }

    /** The organisation and the suppliers name their address with the same keys. */
    Location sectionLocation(const QString &p_section) const
    {
        Location location;
        // This key is not the "adresse" of the customer sections; the two spellings are different
        // keys and must stay as they are.
        location.setAddress(text(p_section, "adress"));
        location.setCity(text(p_section, "city"));
        location.setCountry(text(p_section, "country"));
        location.setZipcode(text(p_section, "zipcode"));
        location.setPhone(text(p_section, "phone"));
        return location;
    }

    Organization readOrganization() const
    {
        const QString s = QStringLiteral("org");
        Organization organization;
        organization.setName(text(s, "name"));
        organization.setLocation(sectionLocation(s));
        organization.setWebSite(text(s, "website"));
        const QString logo = text(s, "logo");
        // The text is the path of an image file, which is loaded here. A file that cannot be
        // loaded gives a null image, and the import goes on without an error code.
        if (!logo.isEmpty())
            organization.setLogo(QImage(logo));
        return organization;
    }

    void readCustomers()
    {
        forEach("C", [&](const QString &s) {
            auto *customer = new Customer(id(s), text(s, "nom"), text(s, "prenom"),
                                          integer(s, "categorie"), m_campaign);
            // Customer sections use keys of their own and have an e-mail but no city, country or
            // zip code read, so sectionLocation() does not serve here.
            Location location;
            location.setAddress(text(s, "adresse"));
            location.setPhone(text(s, "telephone"));
            location.setEmail(text(s, "email"));
            customer->setLocation(location);
            add(ObjectType::Customer, customer);
        });
    }

    void readVendors()
    {
        forEach("V", [&](const QString &s) {
            add(ObjectType::Vendor, new Vendor(id(s), text(s, "nom"), text(s, "prenom"),
                                               integer(s, "categorie"), m_campaign));
        });
    }

    // A product of version 1 is both a product and the PLU of one unit of it.
    void readProducts()
    {
        forEach("P", [&](const QString &s) {
            const Amount priceSold(number(s, "prixVendu"));
            auto *product = new Product(id(s), text(s, "nom"), integer(s, "categorie"),
                                        DefaultSupplierId, Amount(number(s, "prixBase")),
                                        priceSold, m_campaign, text(s, "description"));
            // This call may change the id. If P0 and P1 both say ID=4, the second product gets the
            // next free id, and its PLU must be built with that one, not with 4.
            add(ObjectType::Product, product);
            // Made once the product has its id, which the PLU shares and whose unit it holds.
            auto *plu = new PLU(product->getId(), text(s, "nom"), integer(s, "categorie"), priceSold,
                                m_campaign, text(s, "description"));
            // With a quantity of 1, the PLU stands for a single product, so the product's selling
            // price is the PLU's price unchanged.
            plu->addItem(product, Quantity(1));
            add(ObjectType::PLU, plu);
        });
    }

    void readOrders()
    {
        forEach("COM", [&](const QString &s) {
            auto *order = new Order(id(s), m_campaign);
            order->setCustomer(integer(s, "idClient"));
            order->setVendor(integer(s, "idVendeur"));
            for (int k = 0;; ++k) {
                const QString line = QString::number(k);
                const QString pluId = m_ini.read(s, line + QStringLiteral("-idProduit"));
                if (pluId.isEmpty())
                    break;
                // The file names a product, the order wants a PLU: the number fits both because
                // readProducts() gives a PLU its product's id.
                order->addItem(unsigned(pluId.toInt()),
                               unsigned(m_ini.read(s, line + QStringLiteral("-quantite")).toInt()));
            }
            add(ObjectType::Order, order);
        });
    }

    void readSuppliers()
    {
        forEach("SUPP", [&](const QString &s) {
            add(ObjectType::Supplier, new Supplier(id(s), text(s, "nom"), sectionLocation(s),
                                                   m_campaign, text(s, "description")));
        });
    }

    // Version 1 kept clear passwords: they are stored as digests. Types 1 to 3 were Admin,
    // User and Visitor; anything else gets the fewest rights.
    void readUsers()
    {
        forEach("U", [&](const QString &s) {
            const unsigned int type = integer(s, "type");
            // The file counts from 1 and intToTypeUser() is given a number from 0, so "2" becomes
            // 1. The range is tested before the subtraction, as an unsigned 0 - 1 would wrap to a
            // huge number. A missing type reads as 0 and ends as Visitor.
            const TypeUser typeUser = type >= 1 && type <= 3 ? intToTypeUser(type - 1)
                                                             : TypeUser::Visitor;
            add(ObjectType::User, new User(id(s), text(s, "nom"), hashMD5(text(s, "password")),
                                           typeUser, m_campaign));
        });
    }

    const IniReader &m_ini;
    FileDataContainer &m_container;
    Campaign *m_campaign;
};

} // namespace

// Returns a FileErrorCode as an int. All checks come before the container is touched, so a file
// refused here leaves it unchanged. Without a container only the checks run, and NoError then
// means that the file could be imported by its version.
int Version1Import::run(const QString &p_path, FileDataContainer *p_container)
{
    if (p_path.isEmpty() || !QFileInfo::exists(p_path))
        return int(FileErrorCode::FileNotFound);
    const IniReader ini(p_path);
    // The missing key is tested apart from its value: a file without it is no campaign of this
    // kind, while one that has the key with another text, even an empty one, gets the version
    // error below.
    if (!ini.contains(QStringLiteral("main"), QStringLiteral("versionFichier")))
        return int(FileErrorCode::BadFileFormat);
    const QString version = ini.read(QStringLiteral("main"), QStringLiteral("versionFichier"));
    // The texts are compared as they stand, not as numbers, so "1.20" is refused like any other
    // version.
    if (version != QLatin1String("1.2") && version != QLatin1String("1.3"))
        return int(FileErrorCode::FileVersionTooOld);
    if (p_container)
        Import(ini, *p_container).run();
    return int(FileErrorCode::NoError);
}

} // namespace KELVOR
