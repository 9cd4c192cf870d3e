/*
 * Turns enumeration values into plain integers and back, and names them in the user's language.
 * Eight of the conversion pairs are bare casts, which let a number that matches no enumerator
 * through; status, delivery status and message priority have two outcomes each and fold all other
 * numbers into one of them. The naming functions accept such unmatched values too, so those built
 * on a switch end in a null string. No state is kept: each text is looked up when asked for, so a
 * translator has to be installed before the call, and the English literal is the lookup key.
 */
#include "campaign/enumerations.h"

#include <QObject>

// Every text is translated in the "QObject" context, shared by the core library's
// fixed texts so that one translation file serves them all.

namespace KELVOR {

namespace {

// The stored number passes unchanged, so an unknown value survives a read-then-write.
template<typename Enum>
Enum fromStored(unsigned int value)
{
    // The inner cast brings the number into int, the type the reverse functions return, so the top
    // of the unsigned range turns negative: 4294967295 becomes -1. Nothing checks the range, so
    // the result may equal no enumerator.
    return static_cast<Enum>(static_cast<int>(value));
}

} // namespace

// The result is no array index until its range is tested: a number such as 1000 comes through as
// an ObjectType like any other, which is why CustomIDs compares the slot with 0 and
// NumberOfObjectTypes before it touches its prefixes.
ObjectType intToObjectType(unsigned int value)
{
    return fromStored<ObjectType>(value);
}

int objectTypeToInt(ObjectType type)
{
    return static_cast<int>(type);
}

CodeType intToCodeType(unsigned int value)
{
    return fromStored<CodeType>(value);
}

int codeTypeToInt(CodeType type)
{
    return static_cast<int>(type);
}

UnitType intToUnitType(unsigned int value)
{
    return fromStored<UnitType>(value);
}

int unitTypeToInt(UnitType type)
{
    return static_cast<int>(type);
}

DiscountType intToDiscountType(unsigned int value)
{
    return fromStored<DiscountType>(value);
}

int discountTypeToInt(DiscountType type)
{
    return static_cast<int>(type);
}

DiscountApplicationType intToDiscountApplicationType(unsigned int value)
{
    return fromStored<DiscountApplicationType>(value);
}

int discountApplicationTypeToInt(DiscountApplicationType type)
{
    return static_cast<int>(type);
}

DiscountConditionType intToDiscountConditionType(unsigned int value)
{
    return fromStored<DiscountConditionType>(value);
}

int discountConditionTypeToInt(DiscountConditionType type)
{
    return static_cast<int>(type);
}

TypeUser intToTypeUser(unsigned int value)
{
    return fromStored<TypeUser>(value);
}

int userTypeToInt(TypeUser type)
{
    return static_cast<int>(type);
}

// An unmatched number does not become Sex::Unknown. A 9 stays 9, has an empty text in
// getLiteralSex and goes back as 9 through sexToInt, whereas Sex::Unknown is an enumerator with a
// text of its own.
Sex intToSex(unsigned int value)
{
    return fromStored<Sex>(value);
}

int sexToInt(Sex sex)
{
    return static_cast<int>(sex);
}

bool intToStatus(unsigned int value)
{
    // Zero means active, the reverse of the usual reading of a number as a bool, so a plain cast
    // would swap the two states. Any other number is inactive: 7 reads as false and statusToInt
    // then gives 1, not 7.
    return value == 0;
}

int statusToInt(bool active)
{
    return active ? 0 : 1;
}

DeliveryStatus intToDeliveryStatus(unsigned int value)
{
    // Only 1 means not delivered; unlike intToStatus, an unexpected number falls on the same side
    // as 0. A 5 therefore reads as Delivered, and writing it back gives 0.
    return value == 1 ? DeliveryStatus::NonDelivered : DeliveryStatus::Delivered;
}

int deliveryStatusToInt(DeliveryStatus status)
{
    return status == DeliveryStatus::Delivered ? 0 : 1;
}

MessagePriority intToMessagePriority(int value)
{
    // The parameter is signed here, unlike in the other conversions, and a negative number is
    // simply one more value that is not 1: both -1 and 2 read as Normal and go back as 0.
    return value == 1 ? MessagePriority::High : MessagePriority::Normal;
}

int messagePriorityToInt(MessagePriority priority)
{
    return priority == MessagePriority::High ? 1 : 0;
}

QString getLiteralObjectType(ObjectType type)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when one is added. The return after it serves values that match no case, which
    // intToObjectType can produce.
    switch (type) {
    case ObjectType::Customer: return QObject::tr("Customer");
    case ObjectType::Vendor: return QObject::tr("Vendor");
    case ObjectType::Product: return QObject::tr("Product");
    case ObjectType::CustomerCat: return QObject::tr("Customer Category");
    case ObjectType::VendorCat: return QObject::tr("Vendor Category");
    case ObjectType::ProductCat: return QObject::tr("Product Category");
    case ObjectType::Order: return QObject::tr("Order");
    case ObjectType::Order2: return QObject::tr("Order2");
    case ObjectType::Payment: return QObject::tr("Payment");
    case ObjectType::PaymentMode: return QObject::tr("Payment Mode");
    case ObjectType::Supplier: return QObject::tr("Supplier");
    case ObjectType::Tax: return QObject::tr("Tax");
    case ObjectType::User: return QObject::tr("User");
    case ObjectType::Delivery: return QObject::tr("Delivery");
    case ObjectType::Delivery2: return QObject::tr("Delivery2");
    case ObjectType::StockAdjustment: return QObject::tr("Stock Adjustment");
    case ObjectType::CashAdjustment: return QObject::tr("Cash Adjustment");
    case ObjectType::PLU: return QObject::tr("PLU");
    case ObjectType::PLUCat: return QObject::tr("PLU Category");
    case ObjectType::Unit: return QObject::tr("Unit");
    case ObjectType::Discount: return QObject::tr("Discount");
    case ObjectType::Service: return QObject::tr("Service");
    case ObjectType::Donation: return QObject::tr("Donation");
    case ObjectType::Donator: return QObject::tr("Donator");
    case ObjectType::Currency: return QObject::tr("Currency");
    case ObjectType::Expense: return QObject::tr("Expense");
    case ObjectType::TimePeriod: break; // closed periods have no name of their own
    }
    return QString();
}

QString getLiteralFileErrorCode(FileErrorCode code)
{
    // Stays null unless a case sets it. QT_TRANSLATE_NOOP only marks a literal for the translation
    // tools and yields it untranslated; its context must be the one QObject::tr searches, or the
    // lookup at the end finds nothing.
    const char *pattern = nullptr;
    switch (code) {
    // Returns directly because its text has no %1 for the final arg call to fill.
    case FileErrorCode::NoError:
        return QObject::tr("No error occured.");
    case FileErrorCode::FileNotFound:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : File not found.");
        break;
    case FileErrorCode::FileNotAccessible:
        pattern = QT_TRANSLATE_NOOP("QObject",
                                    "Error %1 : File not accessible. Check your rights over the file.");
        break;
    case FileErrorCode::BadFileFormat:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : Bad file format.");
        break;
    case FileErrorCode::FileVersionTooOld:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : File version too old.");
        break;
    case FileErrorCode::FileVersionTooNew:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : File version too new.");
        break;
    case FileErrorCode::FileCannotKeepAll:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : A campaign file cannot keep the second series of "
                                               "orders and deliveries: nothing was written.");
        break;
    case FileErrorCode::DatabaseNotAccessible:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : Database not accessible.");
        break;
    case FileErrorCode::DatabaseDoesNotExist:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : The database doesn't exists.");
        break;
    case FileErrorCode::DatabaseWriteError:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : Database write error.");
        break;
    case FileErrorCode::DatabaseUpdateFailed:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : Unable to update database to current version.");
        break;
    case FileErrorCode::FTPConnectionError:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : FTP connexion error.");
        break;
    case FileErrorCode::NetworkError:
        pattern = QT_TRANSLATE_NOOP("QObject", "Error %1 : Network error.");
        break;
    }
    // Reached with null by a code that equals none of the cases; its number is then not shown at
    // all.
    if (!pattern)
        return QString();
    // Translation comes before the number is put in, because the key holds the literal %1: a text
    // already reading "Error 3" would match no entry. It also lets a translation place the number
    // where its language needs it.
    return QObject::tr(pattern).arg(static_cast<int>(code));
}

QString getLiteralStorageFormat(StorageFormat format)
{
    switch (format) {
    case StorageFormat::LocalFile: return QObject::tr("Local file");
    case StorageFormat::MySQLDatabase: return QObject::tr("MySQL Database");
    case StorageFormat::LocalDatabase: return QObject::tr("Local Database");
    case StorageFormat::Network: return QObject::tr("Network");
    }
    return QString();
}

QString getLiteralUnitType(UnitType type)
{
    switch (type) {
    case UnitType::Each: return QObject::tr("Each");
    case UnitType::Length: return QObject::tr("Lenght");
    case UnitType::Surface: return QObject::tr("Surface");
    case UnitType::Volume: return QObject::tr("Volume");
    case UnitType::Mass: return QObject::tr("Mass");
    }
    return QString();
}

QString getLiteralUserType(TypeUser type)
{
    switch (type) {
    case TypeUser::Admin: return QObject::tr("Admin");
    case TypeUser::User: return QObject::tr("User");
    case TypeUser::Visitor: return QObject::tr("Visitor");
    }
    return QString();
}

QString getLiteralSex(Sex sex)
{
    switch (sex) {
    case Sex::Unknown: return QObject::tr("Unknown");
    case Sex::Male: return QObject::tr("Male");
    case Sex::Female: return QObject::tr("Female");
    }
    return QString();
}

QString getLiteralExpenseType(ExpenseType type)
{
    switch (type) {
    case ExpenseType::SellingGeneralAdministrative: return QObject::tr("Selling/Gen./Admin.");
    case ExpenseType::ResearchDevelopment: return QObject::tr("R&D");
    case ExpenseType::Extraordinary: return QObject::tr("Extraordinary");
    case ExpenseType::Other: return QObject::tr("Other");
    }
    return QString();
}

QString getLiteralCodeType(CodeType type)
{
    switch (type) {
    case CodeType::AnyCode: return QObject::tr("Any Code");
    case CodeType::EAN: return QObject::tr("EAN Code");
    case CodeType::UPC: return QObject::tr("UPC Code");
    case CodeType::Code39: return QObject::tr("Code 39");
    case CodeType::Code128: return QObject::tr("Code 128");
    case CodeType::Interleaved2of5: return QObject::tr("Code 25 - Interleaved 2 of 5");
    case CodeType::Codabar: return QObject::tr("Codabar");
    case CodeType::MSI: return QObject::tr("MSI Code");
    case CodeType::Plessey: return QObject::tr("Plessey Code");
    case CodeType::Code93: return QObject::tr("Code 93");
    }
    return QString();
}

QString getLiteralDiscountType(DiscountType type)
{
    switch (type) {
    case DiscountType::Percentage: return QObject::tr("Percentage");
    case DiscountType::FixedRebate: return QObject::tr("Fixed Rebate");
    case DiscountType::PriceOverride: return QObject::tr("Price Override");
    }
    return QString();
}

QString getLiteralDiscountApplicationType(DiscountApplicationType type)
{
    switch (type) {
    case DiscountApplicationType::WholeOrder: return QObject::tr("Whole Order Discount");
    case DiscountApplicationType::ByItem: return QObject::tr("By Item Discount");
    }
    return QString();
}

QString getLiteralDiscountConditionType(DiscountConditionType type)
{
    // Callers must expect a null string, since intToDiscountConditionType passes unmatched numbers
    // on to here.
    switch (type) {
    case DiscountConditionType::RequiredAmount: return QObject::tr("Req. Amount");
    case DiscountConditionType::RequiredPLU: return QObject::tr("Req. PLU");
    case DiscountConditionType::RequiredAnyPLU: return QObject::tr("Req. Any PLU");
    case DiscountConditionType::RequiredPLUCategory: return QObject::tr("Req. PLU Category");
    case DiscountConditionType::RequiredProduct: return QObject::tr("Req. Product");
    case DiscountConditionType::RequiredProductCategory: return QObject::tr("Req. Product Category");
    case DiscountConditionType::RequiredService: return QObject::tr("Req. Service");
    }
    return QString();
}

QString getLiteralStatus(bool active)
{
    // Takes the flag, not the number behind it. Passing the number 0 would convert to false and
    // read "Inactive", although 0 stands for active; such a number has to go through intToStatus
    // first.
    return active ? QObject::tr("Active") : QObject::tr("Inactive");
}

QString getLiteralDeliveryStatus(DeliveryStatus status)
{
    // Splits as deliveryStatusToInt does: whatever is not Delivered reads as not delivered and is
    // written as 1. Values from intToDeliveryStatus are one of the two enumerators, so text and
    // number agree for them.
    return status == DeliveryStatus::Delivered ? QObject::tr("Delivered") : QObject::tr("Non Delivered");
}

} // namespace KELVOR
