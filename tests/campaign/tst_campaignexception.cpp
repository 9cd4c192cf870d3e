/*
 * Checks that a CampaignException carries its type, gravity, description, object type and object
 * pointer unchanged from the throw to the handler. The tests throw and catch it both as itself and
 * as std::exception, then look at how long the text returned by what() stays valid. That text is
 * the description in UTF-8, so the tests compare bytes and not characters. No campaign is needed,
 * because the object pointer is only stored and compared.
 */
#include "campaign/campaignexception.h"
#include "support/testregistry.h"

#include <QTest>
#include <cstring>
#include <memory>

namespace CampaignExceptionTests {

using namespace KELVOR;

namespace {

// The exception never looks at the object it names, so any address stands for one.
const CampaignObject *fakeObject(const void *address)
{
    return static_cast<const CampaignObject *>(address);
}

} // namespace

class TestCampaignException : public QObject
{
    Q_OBJECT

private slots:
    // The rows pair each kind of error with a different object type, so two fields swapped in the
    // constructor or the getters would show up as a mismatch.
    void thrownAndCaught_data()
    {
        // The enums travel as int, which QTest can store and print without a metatype declaration
        // for each of them.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("typeOfObject");

        QTest::newRow("missing referenced object")
            << int(CampaignException::MissingObject) << int(CampaignException::Major)
            << "Customer does not exists" << int(ObjectType::Order);
        QTest::newRow("invalid data, minor")
            << int(CampaignException::InvalidData) << int(CampaignException::Minor)
            << "No name" << int(ObjectType::Customer);
        QTest::newRow("no campaign")
            << int(CampaignException::NullCampaign) << int(CampaignException::Major)
            << "NULL Campaign Pointer" << int(ObjectType::Discount);
        QTest::newRow("empty description gives an empty text")
            << int(CampaignException::InvalidData) << int(CampaignException::Minor) << ""
            << int(ObjectType::Vendor);
        QTest::newRow("non-ASCII description in UTF-8")
            << int(CampaignException::InvalidData) << int(CampaignException::Minor)
            << QString::fromUtf8("Montant nul : 0 \u20ac, \u00e9t\u00e9") << int(ObjectType::Payment);
    }

    // The run time copies the exception into its own storage: what the catcher sees must
    // be what the thrower built, the object pointer included.
    void thrownAndCaught()
    {
        QFETCH(int, type);
        QFETCH(int, gravity);
        QFETCH(QString, description);
        QFETCH(int, typeOfObject);

        // The address of this local is unique while the test runs, so comparing pointers proves
        // that the very same one came back.
        const int marker = 0;
        const CampaignObject *object = fakeObject(&marker);
        try {
            throw CampaignException(CampaignException::ExceptionType(type),
                                    CampaignException::ExceptionGravity(gravity), description,
                                    ObjectType(typeOfObject), object);
        } catch (const CampaignException &caught) {
            // A failed QCOMPARE returns from the test function at once, even from inside a
            // handler.
            QCOMPARE(int(caught.type()), type);
            QCOMPARE(int(caught.gravity()), gravity);
            QCOMPARE(caught.description(), description);
            QCOMPARE(int(caught.typeOfObject()), typeOfObject);
            QCOMPARE(caught.objectWithError(), object);
            // Checked before the QByteArray is built, because a null pointer would give an empty
            // array and pass unnoticed in the row with the empty description.
            QVERIFY(caught.what() != nullptr);
            // For the row with the euro sign the byte count exceeds the character count: the sign
            // takes three bytes and each accented letter two.
            QCOMPARE(QByteArray(caught.what()), description.toUtf8());
            return;
        }
        QFAIL("not caught as CampaignException");
    }

    // The handler takes a reference to the base class, so nothing is sliced: what() is reached
    // through the virtual call and the dynamic_cast still finds the full type. The object pointer
    // may be null.
    void caughtAsStdException()
    {
        try {
            throw CampaignException(CampaignException::InvalidData, CampaignException::Major,
                                    QStringLiteral("Invalid ID (0)"), ObjectType::Order, nullptr);
        } catch (const std::exception &caught) {
            QCOMPARE(QByteArray(caught.what()), QByteArray("Invalid ID (0)"));
            QVERIFY(dynamic_cast<const CampaignException *>(&caught));
            return;
        }
        QFAIL("not caught as std::exception");
    }

    // The pointer from what() must stay valid and keep its contents for as long as the exception
    // lives, whatever other exceptions do in between.
    void whatIsStable()
    {
        const QString description = QString::fromUtf8("Tax does not exists \u00e9");
        const CampaignException exception(CampaignException::MissingObject,
                                          CampaignException::Major, description,
                                          ObjectType::Tax, nullptr);
        const char *first = exception.what();
        const QByteArray expected = description.toUtf8();

        // Other exceptions come and go, with texts long enough to reuse freed storage.
        for (int i = 0; i < 100; ++i) {
            try {
                throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                        QString(QLatin1Char('x')).repeated(i + 20),
                                        ObjectType::Product, nullptr);
            } catch (const CampaignException &other) {
                // The lengths run from 20 to 119 characters, one byte each.
                QCOMPARE(std::strlen(other.what()), size_t(i + 20));
            }
        }

        const char *second = exception.what();
        // QVERIFY compares the addresses; QCOMPARE on two const char pointers would compare the
        // texts instead.
        QVERIFY(second == first);
        QCOMPARE(QByteArray(second), expected);
        // The text is 21 characters but 22 bytes, as the accented letter takes two. Equal lengths
        // show that the terminator sits right after the last byte.
        QCOMPARE(std::strlen(second), size_t(expected.size()));
    }

    // A copy must own its text: if it pointed into the source, what() would read freed memory
    // after the reset below.
    void copyOutlivesTheOriginal()
    {
        const int marker = 0;
        std::unique_ptr<CampaignException> original = std::make_unique<CampaignException>(
            CampaignException::MissingObject, CampaignException::Major,
            QStringLiteral("Customer Category does not exists"), ObjectType::Customer,
            fakeObject(&marker));
        const CampaignException copy(*original);
        original.reset();

        QCOMPARE(copy.type(), CampaignException::MissingObject);
        QCOMPARE(copy.gravity(), CampaignException::Major);
        QCOMPARE(copy.description(), QStringLiteral("Customer Category does not exists"));
        QCOMPARE(copy.typeOfObject(), ObjectType::Customer);
        QCOMPARE(copy.objectWithError(), fakeObject(&marker));
        QCOMPARE(QByteArray(copy.what()), QByteArray("Customer Category does not exists"));
    }
};

KELVOR_TEST(TestCampaignException)

} // namespace CampaignExceptionTests
#include "tst_campaignexception.moc"
