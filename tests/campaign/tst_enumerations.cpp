/*
 * Fixes the integers under which the campaign's enumerations are stored and the texts under which
 * they are shown. The converters and text functions are called while the _data methods build their
 * rows, so the two test bodies only compare finished ints or strings, and the row name tells which
 * function failed. The last test looks up a few texts through a marking translator to see their
 * translation context. The same number stands for the same enumerator in both tables, so a change
 * in one usually needs a change in the other.
 */
#include "campaign/enumerations.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace EnumerationsTests {

using namespace KELVOR;

namespace {

// Marks every text of the "QObject" context, so a test sees which texts are translated
// and in which context.
class MarkingTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has nothing for the context, and the source text
    // is used if no other translator has one. Since arg() fills only the marker in "<%1>", a %1
    // inside the source text is left for the caller to fill.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // No translation file is loaded, so the base class would report itself as empty and
    // installTranslator() would return false, which fails the QVERIFY in the test below.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestEnumerations : public QObject
{
    Q_OBJECT

private slots:
    // These numbers are the stored form, so renumbering an enumerator changes the meaning of data
    // already saved. Most types have three kinds of row: a number read, an enumerator stored, and
    // a number without an enumerator sent through both converters. The last must come back
    // unchanged, so that loading and saving a record does not alter a value this program does not
    // know.
    void storedIntegers_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("expected");

        QTest::newRow("object type read") << int(intToObjectType(25)) << int(ObjectType::Currency);
        QTest::newRow("object type stored") << objectTypeToInt(ObjectType::TimePeriod) << 27;
        // 17 lies inside the range of object types but has an empty text in literals_data(). It
        // must still survive reading and storing.
        QTest::newRow("object type 17 kept") << objectTypeToInt(intToObjectType(17)) << 17;
        // The enumeration then holds a value without an enumerator, so code that switches over it
        // has to cope with more than the named cases.
        QTest::newRow("object type out of range kept") << objectTypeToInt(intToObjectType(40)) << 40;
        QTest::newRow("code type read") << int(intToCodeType(9)) << int(CodeType::Code93);
        QTest::newRow("code type stored") << codeTypeToInt(CodeType::Interleaved2of5) << 5;
        QTest::newRow("code type out of range kept") << codeTypeToInt(intToCodeType(12)) << 12;
        QTest::newRow("unit type read") << int(intToUnitType(4)) << int(UnitType::Mass);
        QTest::newRow("unit type stored") << unitTypeToInt(UnitType::Length) << 1;
        // Unit types run from 0 to 4, so 5 is the first number past the end. The rows for discount
        // type 3, application type 2, condition type 7 and user type 3 sit on the same edge.
        QTest::newRow("unit type out of range kept") << unitTypeToInt(intToUnitType(5)) << 5;
        QTest::newRow("discount type read") << int(intToDiscountType(2)) << int(DiscountType::PriceOverride);
        QTest::newRow("discount type stored") << discountTypeToInt(DiscountType::FixedRebate) << 1;
        QTest::newRow("discount type out of range kept") << discountTypeToInt(intToDiscountType(3)) << 3;
        QTest::newRow("application type read")
            << int(intToDiscountApplicationType(1)) << int(DiscountApplicationType::ByItem);
        QTest::newRow("application type stored")
            << discountApplicationTypeToInt(DiscountApplicationType::WholeOrder) << 0;
        QTest::newRow("application type out of range kept")
            << discountApplicationTypeToInt(intToDiscountApplicationType(2)) << 2;
        QTest::newRow("condition type read")
            << int(intToDiscountConditionType(6)) << int(DiscountConditionType::RequiredService);
        QTest::newRow("condition type stored")
            << discountConditionTypeToInt(DiscountConditionType::RequiredPLUCategory) << 3;
        QTest::newRow("condition type out of range kept")
            << discountConditionTypeToInt(intToDiscountConditionType(7)) << 7;
        QTest::newRow("user type read") << int(intToTypeUser(2)) << int(TypeUser::Visitor);
        QTest::newRow("user type stored") << userTypeToInt(TypeUser::Admin) << 0;
        QTest::newRow("user type out of range kept") << userTypeToInt(intToTypeUser(3)) << 3;
        QTest::newRow("sex read") << int(intToSex(2)) << int(Sex::Female);
        QTest::newRow("sex stored") << sexToInt(Sex::Male) << 1;
        QTest::newRow("sex out of range kept") << sexToInt(intToSex(9)) << 9;

        // Stored inverted: 0 is active, 0 is delivered.
        QTest::newRow("status 0 is active") << int(intToStatus(0)) << int(true);
        // Anything shown here other than 0 is inactive. Unlike the types above, an odd number is
        // not kept: 2 reads as false, and false is stored as 1.
        QTest::newRow("status 1 is inactive") << int(intToStatus(1)) << int(false);
        QTest::newRow("status 2 is inactive") << int(intToStatus(2)) << int(false);
        QTest::newRow("active stores 0") << statusToInt(true) << 0;
        QTest::newRow("inactive stores 1") << statusToInt(false) << 1;
        QTest::newRow("delivery 0 is delivered") << int(intToDeliveryStatus(0)) << int(DeliveryStatus::Delivered);
        QTest::newRow("delivery 1 is not delivered")
            << int(intToDeliveryStatus(1)) << int(DeliveryStatus::NonDelivered);
        // Here too the number is lost: 7 becomes Delivered, which is stored as 0.
        QTest::newRow("delivery 7 falls back to delivered")
            << int(intToDeliveryStatus(7)) << int(DeliveryStatus::Delivered);
        QTest::newRow("delivered stores 0") << deliveryStatusToInt(DeliveryStatus::Delivered) << 0;
        QTest::newRow("not delivered stores 1") << deliveryStatusToInt(DeliveryStatus::NonDelivered) << 1;

        QTest::newRow("priority 0 is normal") << int(intToMessagePriority(0)) << int(MessagePriority::Normal);
        QTest::newRow("priority 1 is high") << int(intToMessagePriority(1)) << int(MessagePriority::High);
        QTest::newRow("priority 5 falls back to normal") << int(intToMessagePriority(5)) << 0;
        // A check of the upper bound alone would let a negative number through.
        QTest::newRow("priority -1 falls back to normal") << int(intToMessagePriority(-1)) << 0;
        QTest::newRow("high stores 1") << messagePriorityToInt(MessagePriority::High) << 1;
        QTest::newRow("normal stores 0") << messagePriorityToInt(MessagePriority::Normal) << 0;
        // The cast builds a value that has no enumerator. Storing falls back just as reading does,
        // so 4 is not written out.
        QTest::newRow("unknown priority stores 0") << messagePriorityToInt(static_cast<MessagePriority>(4)) << 0;
    }

    void storedIntegers()
    {
        QFETCH(int, actual);
        QFETCH(int, expected);
        QCOMPARE(actual, expected);
    }

    // In the arrays below the index is the stored number, so a text has to stand at the place of
    // its enumerator, and an insertion in the middle shifts all rows after it. Each array ends
    // with an empty string for the first number without a text. The expected strings are source
    // texts and hold as long as no translator is installed.
    void literals_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        // Two places are empty: 17, which is kept without a text, and 27, the number of
        // TimePeriod.
        const char *objectTypes[] = {"Customer", "Vendor", "Product", "Customer Category",
                                     "Vendor Category", "Product Category", "Order", "Order2",
                                     "Payment", "Payment Mode", "Supplier", "Tax", "User",
                                     "Delivery", "Delivery2", "Stock Adjustment", "Cash Adjustment",
                                     "", "PLU", "PLU Category", "Unit", "Discount", "Service",
                                     "Donation", "Donator", "Currency", "Expense", ""};
        // Stops the build when the number of object types changes and this table does not follow.
        static_assert(std::size(objectTypes) == NumberOfObjectTypes);
        for (unsigned int i = 0; i < std::size(objectTypes); ++i)
            QTest::addRow("object type %u", i) << getLiteralObjectType(intToObjectType(i))
                                               << QString::fromUtf8(objectTypes[i]);
        // 28 is the first number past the table. The next row's 4000000000 does not fit a signed
        // 32-bit int, where it would turn into -294967296 and slip under a check of the upper
        // bound.
        QTest::newRow("object type above range") << getLiteralObjectType(intToObjectType(28)) << QString();
        QTest::newRow("object type far above range")
            << getLiteralObjectType(intToObjectType(4000000000u)) << QString();

        QTest::newRow("no error has no number") << getLiteralFileErrorCode(FileErrorCode::NoError)
                                                << "No error occured.";
        // The codes have gaps, so they are listed with their texts instead of being taken from an
        // index. 300 and -1 belong to no error and give no text, not even the "Error" prefix.
        // QCOMPARE treats a null and an empty QString as equal, so these rows accept either.
        const QList<QPair<int, QString>> errors = {
            {100, "Error 100 : File not found."},
            {101, "Error 101 : File not accessible. Check your rights over the file."},
            {200, "Error 200 : Bad file format."},
            {201, "Error 201 : File version too old."},
            {202, "Error 202 : File version too new."},
            {203, "Error 203 : A campaign file cannot keep the second series of orders and deliveries: nothing was "
                  "written."},
            {600, "Error 600 : Database not accessible."},
            {601, "Error 601 : The database doesn't exists."},
            {602, "Error 602 : Database write error."},
            {650, "Error 650 : Unable to update database to current version."},
            {700, "Error 700 : FTP connexion error."},
            {800, "Error 800 : Network error."},
            {300, QString()},
            {-1, QString()},
        };
        for (const auto &[code, text] : errors)
            QTest::addRow("file error %d", code)
                << getLiteralFileErrorCode(static_cast<FileErrorCode>(code)) << text;

        // The index is cast straight to the enumeration here and for the expense types, so the
        // last index, 4 in both arrays, reaches the text function as a value without an
        // enumerator.
        const char *storage[] = {"Local file", "MySQL Database", "Local Database", "Network", ""};
        for (int i = 0; i < int(std::size(storage)); ++i)
            QTest::addRow("storage format %d", i)
                << getLiteralStorageFormat(static_cast<StorageFormat>(i)) << QString::fromUtf8(storage[i]);

        const char *units[] = {"Each", "Lenght", "Surface", "Volume", "Mass", ""};
        for (unsigned int i = 0; i < std::size(units); ++i)
            QTest::addRow("unit type %u", i) << getLiteralUnitType(intToUnitType(i)) << QString::fromUtf8(units[i]);

        const char *users[] = {"Admin", "User", "Visitor", ""};
        for (unsigned int i = 0; i < std::size(users); ++i)
            QTest::addRow("user type %u", i) << getLiteralUserType(intToTypeUser(i)) << QString::fromUtf8(users[i]);

        // 0 has a text of its own, "Unknown", while 3, past the end, shows nothing.
        const char *sexes[] = {"Unknown", "Male", "Female", ""};
        for (unsigned int i = 0; i < std::size(sexes); ++i)
            QTest::addRow("sex %u", i) << getLiteralSex(intToSex(i)) << QString::fromUtf8(sexes[i]);

        const char *expenses[] = {"Selling/Gen./Admin.", "R&D", "Extraordinary", "Other", ""};
        for (int i = 0; i < int(std::size(expenses)); ++i)
            QTest::addRow("expense type %d", i)
                << getLiteralExpenseType(static_cast<ExpenseType>(i)) << QString::fromUtf8(expenses[i]);

        // The places agree with the stored numbers checked above: 5 is Interleaved 2 of 5 and 9 is
        // Code 93.
        const char *codes[] = {"Any Code", "EAN Code", "UPC Code", "Code 39", "Code 128",
                               "Code 25 - Interleaved 2 of 5", "Codabar", "MSI Code",
                               "Plessey Code", "Code 93", ""};
        for (unsigned int i = 0; i < std::size(codes); ++i)
            QTest::addRow("code type %u", i) << getLiteralCodeType(intToCodeType(i)) << QString::fromUtf8(codes[i]);

        const char *discounts[] = {"Percentage", "Fixed Rebate", "Price Override", ""};
        for (unsigned int i = 0; i < std::size(discounts); ++i)
            QTest::addRow("discount type %u", i)
                << getLiteralDiscountType(intToDiscountType(i)) << QString::fromUtf8(discounts[i]);

        const char *applications[] = {"Whole Order Discount", "By Item Discount", ""};
        for (unsigned int i = 0; i < std::size(applications); ++i)
            QTest::addRow("application type %u", i)
                << getLiteralDiscountApplicationType(intToDiscountApplicationType(i))
                << QString::fromUtf8(applications[i]);

        // Again tied to the stored numbers: 3 is the PLU category and 6 the service.
        const char *conditions[] = {"Req. Amount", "Req. PLU", "Req. Any PLU", "Req. PLU Category",
                                    "Req. Product", "Req. Product Category", "Req. Service", ""};
        for (unsigned int i = 0; i < std::size(conditions); ++i)
            QTest::addRow("condition type %u", i)
                << getLiteralDiscountConditionType(intToDiscountConditionType(i))
                << QString::fromUtf8(conditions[i]);

        QTest::newRow("active") << getLiteralStatus(true) << "Active";
        QTest::newRow("inactive") << getLiteralStatus(false) << "Inactive";
        QTest::newRow("delivered") << getLiteralDeliveryStatus(DeliveryStatus::Delivered) << "Delivered";
        QTest::newRow("not delivered")
            << getLiteralDeliveryStatus(DeliveryStatus::NonDelivered) << "Non Delivered";
        // Showing and reading fall back in opposite directions. A stored 7 is first read as
        // Delivered and shows as such, while a value without an enumerator that skips the
        // converter, like this 5, shows as not delivered.
        QTest::newRow("unknown delivery status shows not delivered")
            << getLiteralDeliveryStatus(static_cast<DeliveryStatus>(5)) << "Non Delivered";
    }

    void literals()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The texts are fetched while the translator is installed and compared after it is removed,
    // because it acts on the whole application and a failed QCOMPARE leaves the method at once.
    // The test also needs the functions to translate at each call: a text kept from an earlier
    // call would come back without its marks.
    void literalsAreTranslatedInTheQObjectContext()
    {
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString unit = getLiteralUnitType(UnitType::Length);
        const QString error = getLiteralFileErrorCode(FileErrorCode::FileVersionTooOld);
        const QString type = getLiteralObjectType(ObjectType::Currency);
        const QString status = getLiteralDeliveryStatus(DeliveryStatus::NonDelivered);
        QCoreApplication::removeTranslator(&translator);

        // The brackets prove that the text was looked up in the "QObject" context. From any other
        // context it would come back bare.
        QCOMPARE(unit, QStringLiteral("<Lenght>"));
        // The number goes into the translated pattern.
        QCOMPARE(error, QStringLiteral("<Error 201 : File version too old.>"));
        QCOMPARE(type, QStringLiteral("<Currency>"));
        QCOMPARE(status, QStringLiteral("<Non Delivered>"));
    }
};

KELVOR_TEST(TestEnumerations)

} // namespace EnumerationsTests
#include "tst_enumerations.moc"
