#pragma once
#include "kelvor2_export.h"

#include <QString>

namespace KELVOR {

// The enumerations are scoped: their value names (Customer, User, ...) are also the
// names of the classes, and scoping keeps both usable in one namespace.

/** The kind of a persistent object. Arrays indexed by it have 28 entries; 17 names no type. */
enum class ObjectType {
    Customer = 0,
    Vendor = 1,
    Product = 2,
    CustomerCat = 3,
    VendorCat = 4,
    ProductCat = 5,
    Order = 6,
    Order2 = 7,
    Payment = 8,
    PaymentMode = 9,
    Supplier = 10,
    Tax = 11,
    User = 12,
    Delivery = 13,
    Delivery2 = 14,
    StockAdjustment = 15,
    CashAdjustment = 16,
    PLU = 18,
    PLUCat = 19,
    Unit = 20,
    Discount = 21,
    Service = 22,
    Donation = 23,
    Donator = 24,
    Currency = 25,
    Expense = 26,
    TimePeriod = 27
};

/** Number of ObjectType slots (0 to 27) in every array indexed by the type. */
inline constexpr int NumberOfObjectTypes = 28;

/** How an unsigned number given to a lookup or a removal addresses an object. */
enum class TypeID { ByPosition = 0, ById = 1 };

enum class ActivityFilter { All = 0, ActiveOnly = 1, InactiveOnly = 2 };

enum class DeliveryStatusFilter { All = 0, DeliveredOnly = 1, NotDeliveredOnly = 2 };

/** Stored inverted: 0 in files and rows means Delivered. */
enum class DeliveryStatus { NonDelivered = 0, Delivered = 1 };

enum class StorageFormat { LocalFile = 0, MySQLDatabase = 1, LocalDatabase = 2, Network = 3 };

enum class FileErrorCode {
    NoError = 0,
    FileNotFound = 100,
    FileNotAccessible = 101,
    BadFileFormat = 200,
    FileVersionTooOld = 201,
    FileVersionTooNew = 202,
    /** A campaign file would leave out objects the campaign holds (the second order and
     *  delivery series of a database): nothing was written. */
    FileCannotKeepAll = 203,
    DatabaseNotAccessible = 600,
    DatabaseDoesNotExist = 601,
    DatabaseWriteError = 602,
    DatabaseUpdateFailed = 650,
    FTPConnectionError = 700,
    NetworkError = 800
};

enum class UnitType { Each = 0, Length = 1, Surface = 2, Volume = 3, Mass = 4 };

enum class TypeUser { Admin = 0, User = 1, Visitor = 2 };

enum class Sex { Unknown = 0, Male = 1, Female = 2 };

enum class ExpenseType {
    SellingGeneralAdministrative = 0,
    ResearchDevelopment = 1,
    Extraordinary = 2,
    Other = 3
};

enum class CodeType {
    AnyCode = 0,
    EAN = 1,
    UPC = 2,
    Code39 = 3,
    Code128 = 4,
    Interleaved2of5 = 5,
    Codabar = 6,
    MSI = 7,
    Plessey = 8,
    Code93 = 9
};

enum class DiscountType { Percentage = 0, FixedRebate = 1, PriceOverride = 2 };

enum class DiscountApplicationType { WholeOrder = 0, ByItem = 1 };

enum class DiscountConditionType {
    RequiredAmount = 0,
    RequiredPLU = 1,
    RequiredAnyPLU = 2,
    RequiredPLUCategory = 3,
    RequiredProduct = 4,
    RequiredProductCategory = 5,
    RequiredService = 6
};

enum class MessagePriority { Normal = 0, High = 1 };

// Conversions to and from the 32-bit integers stored in files, rows and choice lists.
// Unless noted, values pass unchanged: an out-of-range number stays out of range and
// its literal text is empty.
KELVOR2_EXPORT ObjectType intToObjectType(unsigned int value);
KELVOR2_EXPORT int objectTypeToInt(ObjectType type);
KELVOR2_EXPORT CodeType intToCodeType(unsigned int value);
KELVOR2_EXPORT int codeTypeToInt(CodeType type);
KELVOR2_EXPORT UnitType intToUnitType(unsigned int value);
KELVOR2_EXPORT int unitTypeToInt(UnitType type);
KELVOR2_EXPORT DiscountType intToDiscountType(unsigned int value);
KELVOR2_EXPORT int discountTypeToInt(DiscountType type);
KELVOR2_EXPORT DiscountApplicationType intToDiscountApplicationType(unsigned int value);
KELVOR2_EXPORT int discountApplicationTypeToInt(DiscountApplicationType type);
KELVOR2_EXPORT DiscountConditionType intToDiscountConditionType(unsigned int value);
KELVOR2_EXPORT int discountConditionTypeToInt(DiscountConditionType type);
KELVOR2_EXPORT TypeUser intToTypeUser(unsigned int value);
KELVOR2_EXPORT int userTypeToInt(TypeUser type);
KELVOR2_EXPORT Sex intToSex(unsigned int value);
KELVOR2_EXPORT int sexToInt(Sex sex);
/** 0 is active; every other number inactive. */
KELVOR2_EXPORT bool intToStatus(unsigned int value);
/** Active gives 0, inactive 1 (the index in the forms' choice lists). */
KELVOR2_EXPORT int statusToInt(bool active);
/** 0 is Delivered, 1 NonDelivered, anything else Delivered. */
KELVOR2_EXPORT DeliveryStatus intToDeliveryStatus(unsigned int value);
KELVOR2_EXPORT int deliveryStatusToInt(DeliveryStatus status);
/** 1 gives High, anything else Normal. */
KELVOR2_EXPORT MessagePriority intToMessagePriority(int value);
KELVOR2_EXPORT int messagePriorityToInt(MessagePriority priority);

// Translated texts (context "QObject"); a value without a text gives the empty string.
KELVOR2_EXPORT QString getLiteralObjectType(ObjectType type);
KELVOR2_EXPORT QString getLiteralFileErrorCode(FileErrorCode code);
KELVOR2_EXPORT QString getLiteralStorageFormat(StorageFormat format);
KELVOR2_EXPORT QString getLiteralUnitType(UnitType type);
KELVOR2_EXPORT QString getLiteralUserType(TypeUser type);
KELVOR2_EXPORT QString getLiteralSex(Sex sex);
KELVOR2_EXPORT QString getLiteralExpenseType(ExpenseType type);
KELVOR2_EXPORT QString getLiteralCodeType(CodeType type);
KELVOR2_EXPORT QString getLiteralDiscountType(DiscountType type);
KELVOR2_EXPORT QString getLiteralDiscountApplicationType(DiscountApplicationType type);
KELVOR2_EXPORT QString getLiteralDiscountConditionType(DiscountConditionType type);
KELVOR2_EXPORT QString getLiteralStatus(bool active);
KELVOR2_EXPORT QString getLiteralDeliveryStatus(DeliveryStatus status);

} // namespace KELVOR
