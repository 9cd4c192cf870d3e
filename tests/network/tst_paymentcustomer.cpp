#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/storagewatch.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "network/networkcampaignclient.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "support/campaignserver.h"
#include "support/loginpeople.h"
#include "support/reopenablecampaign.h"
#include "support/testregistry.h"

#include <QTest>
#include <memory>

namespace PaymentCustomerTests {

using namespace KELVOR;

namespace {

using CampaignPtr = std::unique_ptr<Campaign>;

const QString Password = QStringLiteral("secret");

/** The shop every storage starts from: a customer who paid 5.00 by cash, a vendor, a PLU. */
bool stock(Campaign &p_campaign)
{
    const CustomerCat *regulars = p_campaign.addCustomerCat(QStringLiteral("Regulars"));
    const VendorCat *staff = p_campaign.addVendorCat(QStringLiteral("Staff"));
    const PLUCat *drinks = p_campaign.addPLUCat(QStringLiteral("Drinks"));
    const PaymentMode *cash = p_campaign.addPaymentMode(QStringLiteral("Cash"));
    const Customer *alice = p_campaign.addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), regulars);
    return staff && drinks && cash && alice
        && p_campaign.addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), staff)
        && p_campaign.addPLU(QStringLiteral("Tea"), drinks, Amount(2)) && p_campaign.addPayment(alice, cash, Amount(5));
}

/** What the campaign holds of its orders and payments: "<customer id> <amount>" each. */
QStringList operations(const Campaign &p_campaign)
{
    QStringList held;
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i)
        held << QStringLiteral("order of %1").arg(p_campaign.getOrder(i)->getCustomerId());
    for (unsigned int i = 0; i < p_campaign.getNumberOfPayments(); ++i) {
        const Payment *payment = p_campaign.getPayment(i);
        held << QStringLiteral("payment of %1: %2").arg(payment->getCustomerId()).arg(payment->getAmount().toString());
    }
    return held;
}

/** The shop on one storage, and the way to see what that storage holds afterwards: a file
 *  saved and read again, a database opened again, a served campaign as a fresh client gets
 *  it from kelvorserver. */
class StoredShop
{
public:
    explicit StoredShop(const QString &p_engine) : m_served(p_engine == QLatin1String("served"))
    {
        if (!m_served) {
            m_local = std::make_unique<KelvorTest::ReopenableCampaign>(p_engine);
            campaign = m_local->take();
            m_error = m_local->errorText();
            if (m_error.isEmpty() && !(campaign && stock(*campaign)))
                m_error = QStringLiteral("the shop could not be stocked");
            return;
        }
        CampaignPtr shop(Campaign::newCampaign_File(QStringLiteral("Shop"), QString()));
        if (!stock(*shop) || !KelvorTest::addLoginUser(*shop, QStringLiteral("ann"), Password, TypeUser::Admin)) {
            m_error = QStringLiteral("the shop could not be stocked");
            return;
        }
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        if (!m_server->addCampaign(*shop, QStringLiteral("shop.kvl")) || !m_server->start()) {
            m_error = m_server->errorText();
            return;
        }
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
        campaign = openServed();
        if (campaign->getLastFileError() != FileErrorCode::NoError)
            m_error = campaign->getLastNetworkError();
    }

    QString errorText() const { return m_error; }

    /** The storage as it is now, read afresh. */
    CampaignPtr stored()
    {
        if (m_served)
            return openServed();
        return m_local->reopen(std::move(campaign));
    }

    CampaignPtr campaign;

private:
    CampaignPtr openServed() const
    {
        return CampaignPtr(Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Shop"),
                                                          m_server->port(), QStringLiteral("ann"), Password));
    }

    bool m_served;
    std::unique_ptr<KelvorTest::ReopenableCampaign> m_local;
    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    QString m_error;
};

/** Where the payment reaches the storage. */
enum Door { Sale, Added, Saved };

} // namespace

/** A payment is money a customer paid: whatever the storage, the campaign refuses a till's
 *  sale whose order names no customer, a payment added for a customer that is gone, and a
 *  payment changed to name one, in the words a campaign server says it in (its refusal is
 *  counted, so a window tells it), and nothing of it is stored. */
class TestPaymentCustomer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPaymentNamesACustomerAtEveryDoor_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("door");
        for (const char *engine : {"file", "sqlite", "mariadb", "served"}) {
            QTest::addRow("%s: a sale whose order names no customer", engine) << QString::fromLatin1(engine) << int(Sale);
            QTest::addRow("%s: a payment added for a customer that is gone", engine)
                << QString::fromLatin1(engine) << int(Added);
            QTest::addRow("%s: a payment changed to name a customer that is gone", engine)
                << QString::fromLatin1(engine) << int(Saved);
        }
    }

    void aPaymentNamesACustomerAtEveryDoor()
    {
        QFETCH(QString, engine);
        QFETCH(int, door);
        StoredShop shop(engine);
        QVERIFY2(shop.errorText().isEmpty(), qPrintable(shop.errorText()));
        Campaign &campaign = *shop.campaign;
        // A customer another user removed: this campaign no longer holds it either.
        const Customer *passing =
            campaign.addCustomer(QStringLiteral("Passing"), QStringLiteral("Pat"), campaign.getCustomerCat(0));
        QVERIFY(passing);
        const quint32 gone = passing->getId();
        QVERIFY(campaign.removeCustomer(gone, TypeID::ById));
        const QStringList before = operations(campaign);
        const PaymentMode *cash = campaign.getPaymentMode(0);

        StorageWatch watch(campaign);
        switch (door) {
        case Sale: {
            Order made(0, &campaign);
            made.setVendor(campaign.getVendor(0));
            made.addItem(campaign.getPLU(0), 1);
            QVERIFY(!campaign.addSale(made, cash, Amount(2), QDate::currentDate(), QStringLiteral("Sale %1")));
            break;
        }
        case Added:
            QVERIFY(!campaign.addPayment(gone, cash->getId(), Amount(3)));
            break;
        case Saved: {
            Payment *paid = campaign.getPayment(0);
            watch.keep(*paid);
            paid->setCustomer(gone);
            QVERIFY(!paid->save());
            break;
        }
        }
        QVERIFY(watch.refused());
        QCOMPARE(watch.refusal(), Payment::withoutCustomerText());
        // What a window then does: the payment it changed takes back what it held.
        watch.takeBack();
        QCOMPARE(operations(campaign), before);

        const CampaignPtr stored = shop.stored();
        QVERIFY(stored);
        QCOMPARE(operations(*stored), before);
    }
};

KELVOR_TEST(TestPaymentCustomer, mariadb)

} // namespace PaymentCustomerTests
#include "tst_paymentcustomer.moc"
