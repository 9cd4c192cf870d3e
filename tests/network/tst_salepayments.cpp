#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"
#include "network/changerequest.h"
#include "network/salepayments.h"
#include "network/sessionrights.h"
#include "network/sharedcampaign.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "support/stallcampaign.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace SalePaymentsTests {

using namespace KELVOR;

namespace {

const QString Stall = QStringLiteral("Stall");

} // namespace

/** A campaign as the campaign server serves it, in this process: its file and journal in a
 *  folder of their own, and the changes of an administrator ("ann") and of a vendor
 *  ("vera") resolved and committed as the server does. restart() opens it again from its
 *  file and journal, as a server killed and started again. */
class ServedStall
{
public:
    ServedStall()
    {
        const std::unique_ptr<Campaign> stall = KelvorTest::stallCampaign(
            Stall, {{QStringLiteral("Walk-in"), QStringLiteral("Wes")}, {QStringLiteral("Cole"), QStringLiteral("Cy")}});
        m_ok = m_dir.isValid() && stall->saveData(path());
        m_ok = m_ok && restart();
    }

    bool isOk() const { return m_ok; }
    QString path() const { return m_dir.filePath(QStringLiteral("stall.kvl")); }
    Campaign &campaign() const { return *m_shared->campaign(); }
    const SalePayments &sales() const { return m_shared->salePayments(); }
    const SessionRights &office() const { return m_office; }
    const SessionRights &vendor() const { return m_vendor; }
    quint32 walkIn() const { return campaign().getCustomer(0)->getId(); }
    quint32 cole() const { return campaign().getCustomer(1)->getId(); }

    /** Drops the served campaign without a clean stop, then opens its file and replays its
     *  journal; the logins are made again. */
    bool restart()
    {
        m_shared.reset();
        m_shared = std::make_unique<SharedCampaign>(path());
        if (!m_shared->isOpen())
            return false;
        m_office.open(m_shared->campaign(), &m_shared->salePayments());
        m_vendor.open(m_shared->campaign(), &m_shared->salePayments());
        return m_office.login(QStringLiteral("ann"), QStringLiteral("secret"))
               && m_vendor.login(QStringLiteral("vera"), QStringLiteral("v1"));
    }

    /** A change of those parts, resolved against the login's rights, committed and synced as
     *  the server does; false when refused. */
    bool send(const SessionRights &p_rights, const QList<QByteArray> &p_parts)
    {
        const QByteArray body = SharingProtocol::body(SharingCommand::Change, [&](QDataStream &p_out) {
            p_out << Stall << ChangeId{QByteArray(ChangeId::KeyBytes, 's'), ++m_changes} << qint32(p_parts.size());
            for (const QByteArray &part : p_parts)
                p_out << part << quint8(PartFlag::None);
        });
        QDataStream in(body);
        SharingProtocol::readCommand(in);
        QString name;
        in >> name;
        const ChangeRequest::Change change = ChangeRequest::resolveChange(in, *m_shared, p_rights);
        return change.accepted() && m_shared->commit(change.record(*m_shared)) == VAQNetworkError::NoError
               && m_shared->sync();
    }

    static QByteArray added(ObjectType p_type, const CampaignObject &p_object)
    {
        return SharingProtocol::body(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
            p_out << Stall << qint32(p_type);
            writeObjectToStream(p_out, p_type, &p_object);
        });
    }
    QByteArray modified(ObjectType p_type, const CampaignObject &p_object) const
    {
        return SharingProtocol::body(SharingCommand::ObjectModified, [&](QDataStream &p_out) {
            p_out << Stall << qint32(p_type) << qint32(campaign().getPositionOfId(p_type, p_object.getId()));
            writeObjectToStream(p_out, p_type, &p_object);
        });
    }
    QByteArray removed(ObjectType p_type, quint32 p_id) const
    {
        return SharingProtocol::body(SharingCommand::ObjectRemoved, [&](QDataStream &p_out) {
            p_out << Stall << qint32(p_type) << qint32(campaign().getPositionOfId(p_type, p_id)) << p_id;
        });
    }

    /** A sale of p_jams jams by the vendor to the customer. */
    std::unique_ptr<Order> sale(quint32 p_customer, double p_jams) const
    {
        auto made = std::make_unique<Order>(0, &campaign());
        made->setVendor(campaign().getVendor(0));
        made->setCustomer(p_customer);
        const OrderItem line(campaign().getProduct(0), Quantity(p_jams), &campaign());
        made->addItem(&line);
        return made;
    }
    Payment payment(quint32 p_customer, const Amount &p_amount) const
    {
        return Payment(0, p_customer, campaign().getPaymentMode(0)->getId(), p_amount, &campaign(), QDate::currentDate());
    }
    /** A copy of the stored object of that type and id, to change and send. */
    template <class T> std::unique_ptr<T> copyOf(ObjectType p_type, quint32 p_id) const
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        SharingProtocol::prepare(out);
        writeObjectToStream(out, p_type, campaign().getObject(p_type, p_id, TypeID::ById));
        QDataStream in(bytes);
        SharingProtocol::prepare(in);
        return std::unique_ptr<T>(static_cast<T *>(readObjectFromStream(in, p_type, &campaign())));
    }

    /** Where the sales each customer still owes for, as the index answers, differ from a walk
     *  of every sale of the customer; empty when they do not. */
    QString differences() const
    {
        const Campaign &served = campaign();
        for (unsigned int c = 0; c < served.getNumberOfCustomers(); ++c) {
            const quint32 customer = served.getCustomer(c)->getId();
            QList<quint32> walked;
            for (const Order *order : served.getOrdersOfCustomer(customer)) {
                if (sales().unpaidOf(served, *order) > Amount())
                    walked << order->getId();
            }
            std::sort(walked.begin(), walked.end());
            QList<quint32> indexed;
            for (const Order *order : sales().unpaidSales(served, customer))
                indexed << order->getId();
            if (indexed != walked) {
                const auto text = [](const QList<quint32> &p_ids) {
                    QStringList ids;
                    for (const quint32 id : p_ids)
                        ids << QString::number(id);
                    return ids.join(QLatin1Char(' '));
                };
                return QStringLiteral("customer %1: indexed [%2], walked [%3]").arg(customer).arg(text(indexed), text(walked));
            }
        }
        return QString();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SharedCampaign> m_shared;
    SessionRights m_office;
    SessionRights m_vendor;
    quint64 m_changes = 0;
    bool m_ok = false;
};

using Change = std::function<bool(ServedStall &)>;

} // namespace SalePaymentsTests
Q_DECLARE_METATYPE(SalePaymentsTests::Change)
namespace SalePaymentsTests {

/** The campaign server walks only the sales a customer still owes for when a payment comes
 *  apart from its sale: an index kept with the allocations of payments to sales. After
 *  every kind of change of sales and payments, and after a restart, the index answers what
 *  a walk of every sale of each customer answers. */
class TestSalePayments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unpaidSalesFollowEveryChange_data()
    {
        QTest::addColumn<Change>("change");
        const auto send = [](ServedStall &p_stall, const SessionRights &p_rights, const QByteArray &p_part) {
            return p_stall.send(p_rights, {p_part});
        };
        QTest::newRow("a till's sale with its payment") << Change([](ServedStall &p_stall) {
            const auto made = p_stall.sale(p_stall.walkIn(), 1);
            const Payment paid = p_stall.payment(p_stall.walkIn(), made->getAmountWithTaxes());
            return p_stall.send(p_stall.vendor(), {ServedStall::added(ObjectType::Order, *made),
                                                   ServedStall::added(ObjectType::Payment, paid)});
        });
        QTest::newRow("a sale stored alone") << Change([send](ServedStall &p_stall) {
            return send(p_stall, p_stall.vendor(), ServedStall::added(ObjectType::Order, *p_stall.sale(p_stall.walkIn(), 2)));
        });
        QTest::newRow("a vendor's payment apart from its sale") << Change([send](ServedStall &p_stall) {
            return send(p_stall, p_stall.vendor(),
                        ServedStall::added(ObjectType::Payment, p_stall.payment(p_stall.walkIn(), Amount(1))));
        });
        QTest::newRow("an office's payment of several sales and a credit") << Change([send](ServedStall &p_stall) {
            return send(p_stall, p_stall.office(),
                        ServedStall::added(ObjectType::Payment, p_stall.payment(p_stall.walkIn(), Amount(50))));
        });
        QTest::newRow("a sale paid at the till made dearer") << Change([send](ServedStall &p_stall) {
            auto dearer = p_stall.copyOf<Order>(ObjectType::Order, p_stall.campaign().getOrder(0)->getId());
            const OrderItem more(p_stall.campaign().getProduct(0), Quantity(3), &p_stall.campaign());
            dearer->addItem(&more);
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Order, *dearer));
        });
        QTest::newRow("a sale paid in part made cheaper than paid") << Change([send](ServedStall &p_stall) {
            auto cheaper = p_stall.copyOf<Order>(ObjectType::Order, p_stall.campaign().getOrder(2)->getId());
            cheaper->itemAt(0)->addPriceOverride(Amount(0.5));
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Order, *cheaper));
        });
        QTest::newRow("a sale paid whole handed to another customer") << Change([send](ServedStall &p_stall) {
            auto moved = p_stall.copyOf<Order>(ObjectType::Order, p_stall.campaign().getOrder(1)->getId());
            moved->setCustomer(p_stall.cole());
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Order, *moved));
        });
        QTest::newRow("a sale paid whole removed") << Change([send](ServedStall &p_stall) {
            return send(p_stall, p_stall.office(),
                        p_stall.removed(ObjectType::Order, p_stall.campaign().getOrder(1)->getId()));
        });
        // The payment of several sales lowered to what the first one costs; the one paid in
        // part made cheaper: the removal of the first leaves the payment to pay it whole.
        QTest::newRow("a sale removed, its payment left to another sale") << Change([send](ServedStall &p_stall) {
            auto cheaper = p_stall.copyOf<Order>(ObjectType::Order, p_stall.campaign().getOrder(2)->getId());
            cheaper->itemAt(0)->addPriceOverride(Amount(0.5));
            auto lowered = p_stall.copyOf<Payment>(ObjectType::Payment, p_stall.campaign().getPayment(1)->getId());
            lowered->setAmount(p_stall.campaign().getOrder(1)->getAmountWithTaxes());
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Order, *cheaper))
                   && send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Payment, *lowered))
                   && p_stall.sales().unpaidSales(p_stall.campaign(), p_stall.walkIn()).size() == 1
                   && send(p_stall, p_stall.office(),
                           p_stall.removed(ObjectType::Order, p_stall.campaign().getOrder(1)->getId()))
                   && p_stall.sales().unpaidSales(p_stall.campaign(), p_stall.walkIn()).isEmpty();
        });
        QTest::newRow("a payment of several sales lowered") << Change([send](ServedStall &p_stall) {
            auto lowered = p_stall.copyOf<Payment>(ObjectType::Payment, p_stall.campaign().getPayment(1)->getId());
            lowered->setAmount(Amount(1));
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Payment, *lowered));
        });
        QTest::newRow("a payment of several sales removed") << Change([send](ServedStall &p_stall) {
            return send(p_stall, p_stall.office(),
                        p_stall.removed(ObjectType::Payment, p_stall.campaign().getPayment(1)->getId()));
        });
        QTest::newRow("a payment of several sales handed to another customer") << Change([send](ServedStall &p_stall) {
            auto moved = p_stall.copyOf<Payment>(ObjectType::Payment, p_stall.campaign().getPayment(1)->getId());
            moved->setCustomer(p_stall.cole());
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Payment, *moved));
        });
        QTest::newRow("a price of the catalogue changed") << Change([send](ServedStall &p_stall) {
            auto dearer = p_stall.copyOf<Product>(ObjectType::Product, p_stall.campaign().getProduct(0)->getId());
            dearer->setPriceSold(Amount(3));
            return send(p_stall, p_stall.office(), p_stall.modified(ObjectType::Product, *dearer));
        });
    }
    void unpaidSalesFollowEveryChange()
    {
        QFETCH(Change, change);
        ServedStall stall;
        QVERIFY(stall.isOk());
        // The walk-in customer: a sale paid at the till, a sale paid in part and one unpaid,
        // by one payment of the office; Cole: a sale unpaid. The index is made at the first
        // question, so that every later change is followed.
        const auto step = [&](const char *p_what, const std::function<bool()> &p_change) {
            if (!p_change())
                return QStringLiteral("%1: refused, or not as the row makes it").arg(QString::fromLatin1(p_what));
            const QString differences = stall.differences();
            return differences.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(QString::fromLatin1(p_what), differences);
        };
        QCOMPARE(stall.differences(), QString());
        QCOMPARE(step("till sale", [&] {
            const auto made = stall.sale(stall.walkIn(), 1);
            const Payment paid = stall.payment(stall.walkIn(), made->getAmountWithTaxes());
            return stall.send(stall.vendor(), {ServedStall::added(ObjectType::Order, *made), ServedStall::added(ObjectType::Payment, paid)});
        }), QString());
        Amount owed;
        for (const double jams : {2.0, 3.0}) {
            const auto made = stall.sale(stall.walkIn(), jams);
            owed += made->getAmountWithTaxes();
            QCOMPARE(step("sale", [&] { return stall.send(stall.vendor(), {ServedStall::added(ObjectType::Order, *made)}); }),
                     QString());
        }
        QCOMPARE(step("office payment", [&] {
            return stall.send(stall.office(), {ServedStall::added(ObjectType::Payment, stall.payment(stall.walkIn(), owed - Amount(1)))});
        }), QString());
        QCOMPARE(step("Cole's sale", [&] { return stall.send(stall.vendor(), {ServedStall::added(ObjectType::Order, *stall.sale(stall.cole(), 1))}); }),
                 QString());
        QCOMPARE(stall.sales().unpaidSales(stall.campaign(), stall.walkIn()).size(), 1);

        QCOMPARE(step("the change", [&] { return change(stall); }), QString());
        QVERIFY2(stall.restart(), "the served campaign did not open again");
        QCOMPARE(stall.differences(), QString());
        // Followed after a restart as well: a vendor's payment of what is left.
        QCOMPARE(step("payment after the restart", [&] {
            const QList<const Order *> unpaid = stall.sales().unpaidSales(stall.campaign(), stall.walkIn());
            const Amount left = unpaid.isEmpty() ? Amount(1) : stall.sales().unpaidOf(stall.campaign(), *unpaid.first());
            return stall.send(unpaid.isEmpty() ? stall.office() : stall.vendor(),
                              {ServedStall::added(ObjectType::Payment, stall.payment(stall.walkIn(), left))});
        }), QString());
    }
};

KELVOR_TEST(TestSalePayments)

} // namespace SalePaymentsTests
#include "tst_salepayments.moc"
