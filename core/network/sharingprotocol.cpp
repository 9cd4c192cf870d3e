/*
 * Encodes and decodes parts of the sharing messages and gives the texts for refusals. Reading,
 * writing and assigning a campaign object, and the test whether its type travels, go through one
 * switch on the object type, so the four agree on the set of types. A refusal is a code that may
 * carry a reason, a number and a text: one function puts these into an error message, another
 * turns them into words, and a small table pairs the reasons for taken values with their kinds in
 * both directions. The object and change identity functions use the stream as they find it, so the
 * caller sets its format first, with prepare() or through readCommand().
 */
#include "network/sharingprotocol.h"

#include "campaign/dataversion.h"
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/invoicenumber.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <memory>
#include <utility>

namespace KELVOR {

namespace {

/** Calls p_do with a null pointer of the class that the type names, for the types that
 *  travel; false for the others. */
template <class Do> bool withClassOf(ObjectType p_type, Do p_do)
{
    // The null pointer only carries the class: p_do takes it from decltype and must not
    // dereference it. A type without a case here does not travel, is read as null, written as
    // nothing and not assigned, so a new travelling type needs its case here before the functions
    // below can handle it.
    switch (p_type) {
    case ObjectType::Customer: p_do(static_cast<Customer *>(nullptr)); return true;
    case ObjectType::Vendor: p_do(static_cast<Vendor *>(nullptr)); return true;
    case ObjectType::Product: p_do(static_cast<Product *>(nullptr)); return true;
    case ObjectType::CustomerCat: p_do(static_cast<CustomerCat *>(nullptr)); return true;
    case ObjectType::VendorCat: p_do(static_cast<VendorCat *>(nullptr)); return true;
    case ObjectType::ProductCat: p_do(static_cast<ProductCat *>(nullptr)); return true;
    case ObjectType::Order: p_do(static_cast<Order *>(nullptr)); return true;
    case ObjectType::Payment: p_do(static_cast<Payment *>(nullptr)); return true;
    case ObjectType::PaymentMode: p_do(static_cast<PaymentMode *>(nullptr)); return true;
    case ObjectType::Supplier: p_do(static_cast<Supplier *>(nullptr)); return true;
    case ObjectType::Tax: p_do(static_cast<Tax *>(nullptr)); return true;
    case ObjectType::User: p_do(static_cast<User *>(nullptr)); return true;
    case ObjectType::Delivery: p_do(static_cast<Delivery *>(nullptr)); return true;
    case ObjectType::StockAdjustment: p_do(static_cast<StockAdjustment *>(nullptr)); return true;
    case ObjectType::CashAdjustment: p_do(static_cast<CashAdjustment *>(nullptr)); return true;
    case ObjectType::PLU: p_do(static_cast<PLU *>(nullptr)); return true;
    case ObjectType::PLUCat: p_do(static_cast<PLUCat *>(nullptr)); return true;
    case ObjectType::Unit: p_do(static_cast<Unit *>(nullptr)); return true;
    case ObjectType::Discount: p_do(static_cast<Discount *>(nullptr)); return true;
    case ObjectType::Service: p_do(static_cast<Service *>(nullptr)); return true;
    case ObjectType::Donation: p_do(static_cast<Donation *>(nullptr)); return true;
    case ObjectType::Donator: p_do(static_cast<Donator *>(nullptr)); return true;
    case ObjectType::Expense: p_do(static_cast<Expense *>(nullptr)); return true;
    // Because of this default, a compiler's usual warning about enumerators missing from a switch
    // stays silent here.
    default: return false;
    }
}

} // namespace

QString SharingProtocol::version()
{
    return QString::fromLatin1(SharingProtocolVersion);
}

// Both ends must use the same settings. QDataStream encodes some Qt types differently from one
// stream version to the next, and a new stream takes the version of the Qt library in use, so
// without this two builds on different Qt releases could misread each other.
void SharingProtocol::prepare(QDataStream &p_stream)
{
    p_stream.setVersion(QDataStream::Qt_4_5);
    p_stream.setByteOrder(QDataStream::BigEndian);
}

bool SharingProtocol::travels(ObjectType p_type)
{
    // The callback does nothing: only the switch's own answer counts.
    return withClassOf(p_type, [](auto *) {});
}

QByteArray SharingProtocol::frame(SharingCommand p_command)
{
    // The body writer adds nothing, so the message carries its command alone.
    return frame(p_command, [](QDataStream &) {});
}

// Sets the stream's format before the first read, so the fields read after the command from the
// same stream are decoded in it too. When the stream is too short the command comes out as 0 and
// only the stream's status tells of the failure; a number that no enumerator has is passed on as
// it is.
SharingCommand SharingProtocol::readCommand(QDataStream &p_stream)
{
    prepare(p_stream);
    qint32 command = 0;
    p_stream >> command;
    return SharingCommand(command);
}

QString SharingProtocol::errorText(VAQNetworkError p_code)
{
    // There is no default, so a compiler can warn when a new code has no text here.
    switch (p_code) {
    case VAQNetworkError::NoError:
        return QString();
    case VAQNetworkError::CampaignNotFound:
        return QCoreApplication::translate("SharingProtocol", "The server holds no campaign of that name.");
    case VAQNetworkError::NoCampaignOpened:
        return QCoreApplication::translate("SharingProtocol", "No campaign was opened on the server.");
    case VAQNetworkError::LoginRequired:
        return QCoreApplication::translate("SharingProtocol", "The server refused the login.");
    case VAQNetworkError::NotAdministrator:
        return QCoreApplication::translate("SharingProtocol", "Only an administrator may change the campaign's settings.");
    case VAQNetworkError::OperationRefused:
        return QCoreApplication::translate("SharingProtocol", "The server refused the change.");
    case VAQNetworkError::RemovalRefused:
        return QCoreApplication::translate("SharingProtocol",
                                           "The server kept the object: other data of the campaign still refer to it.");
    case VAQNetworkError::NotPermitted:
        return QCoreApplication::translate("SharingProtocol", "Your permissions do not allow this change.");
    case VAQNetworkError::NotStored:
        return QCoreApplication::translate("SharingProtocol",
                                           "The server could not store the change; nothing was changed.");
    case VAQNetworkError::ObjectChanged:
        return QCoreApplication::translate("SharingProtocol",
                                           "Someone else changed it meanwhile; nothing was changed.");
    case VAQNetworkError::ObjectRemoved:
        return QCoreApplication::translate("SharingProtocol",
                                           "Someone else removed it meanwhile; nothing was changed.");
    case VAQNetworkError::ChangeUnknown:
        return QCoreApplication::translate("SharingProtocol",
                                           "The server did not store the change (it never received it, or refused "
                                           "it), and will not store it later.");
    case VAQNetworkError::ChangeForgotten:
        return QCoreApplication::translate("SharingProtocol",
                                           "The campaign server cannot tell whether the change is stored: it no "
                                           "longer keeps what became of changes that old. Look in the campaign for "
                                           "it before you make it again.");
    case VAQNetworkError::IdNotNext:
        return QCoreApplication::translate("SharingProtocol",
                                           "Another change took the number this one was given; nothing was changed.");
    case VAQNetworkError::ChangeNumberRefused:
        return QCoreApplication::translate("SharingProtocol",
                                           "The server refused the change: its number is not one the program gives "
                                           "its changes. Nothing was changed.");
    case VAQNetworkError::NotOwnChange:
        return QCoreApplication::translate("SharingProtocol",
                                           "The server tells a client only of its own changes: this connection asked "
                                           "about another client's change.");
    }
    // Reached by a code without a case above, for instance a number cast from a message.
    return QCoreApplication::translate("SharingProtocol", "Unknown Error");
}

namespace {

/** The reasons that refuse a value the program gives once, by its kind. */
constexpr std::pair<UniqueValues::Kind, RefusalReason> takenReasons[] = {
    {UniqueValues::Kind::Code, RefusalReason::CodeTaken},
    {UniqueValues::Kind::Login, RefusalReason::LoginTaken},
    {UniqueValues::Kind::TaxLetter, RefusalReason::TaxLetterTaken},
    {UniqueValues::Kind::UnitAbbreviation, RefusalReason::UnitAbbreviationTaken},
};

} // namespace

// A kind outside the table, None included, gives RefusalReason::None. Each kind and each reason
// stands in the table once, so this and takenKind() undo each other: Login gives LoginTaken, which
// gives Login again.
RefusalReason SharingProtocol::takenReason(UniqueValues::Kind p_kind)
{
    for (const auto &[kind, reason] : takenReasons) {
        if (kind == p_kind)
            return reason;
    }
    return RefusalReason::None;
}

// Kind::None means that the reason is not about a taken value; errorText() relies on it to go on
// to its other reasons.
UniqueValues::Kind SharingProtocol::takenKind(RefusalReason p_reason)
{
    for (const auto &[kind, reason] : takenReasons) {
        if (reason == p_reason)
            return kind;
    }
    return UniqueValues::Kind::None;
}

// The reason decides the text when it has one, whatever the code: InvoiceNumberTaken with number
// 120 gives InvoiceNumber::takenText(120). The code's own text is the fallback, so a refusal with
// reason None reads as it would without a reason.
QString SharingProtocol::errorText(VAQNetworkError p_code, RefusalReason p_reason, quint32 p_number,
                                   const QString &p_value)
{
    // The reasons of the table are answered here, before the switch. A refusal carries the kind
    // and the text taken but no object type, so Customer fills that field for each kind.
    if (const UniqueValues::Kind kind = takenKind(p_reason); kind != UniqueValues::Kind::None)
        return UniqueValues::takenText({kind, ObjectType::Customer, p_value});
    switch (p_reason) {
    case RefusalReason::None:
        break;
    case RefusalReason::PaymentBeyondSale:
        return QCoreApplication::translate("SharingProtocol",
                                           "The payment is more than this sale still owes; nothing was changed.");
    case RefusalReason::PaymentBeyondSales:
        return QCoreApplication::translate("SharingProtocol",
                                           "The payment is more than the customer still owes for your sales (a sale "
                                           "is paid once); nothing was changed.");
    case RefusalReason::PaidSaleLowered:
        return QCoreApplication::translate("SharingProtocol",
                                           "The customer paid for this sale: its vendor may not empty it, lower it "
                                           "or hand it to another customer; nothing was changed.");
    // The rules the program applies where it stores, said in the program's own words.
    case RefusalReason::PaymentWithoutCustomer:
        return Payment::withoutCustomerText();
    case RefusalReason::InvoiceNumberTaken:
        return InvoiceNumber::takenText(p_number);
    // The number holds the seconds left to wait. It is passed as the count, which replaces %n and
    // lets a translation choose its plural form: 30 gives "Try again in 30 second(s)." when no
    // translation is loaded.
    case RefusalReason::LoginsPaused:
        return QCoreApplication::translate("SharingProtocol",
                                           "The server holds back logins from your address after wrong passwords. "
                                           "Try again in %n second(s).",
                                           nullptr, int(p_number));
    // Already answered through the table above; the cases are listed so that the switch, which has
    // no default, names them too.
    case RefusalReason::CodeTaken:
    case RefusalReason::LoginTaken:
    case RefusalReason::TaxLetterTaken:
    case RefusalReason::UnitAbbreviationTaken:
        break;
    }
    return errorText(p_code);
}

// The fields after the code are optional but have a fixed order, so a field is written when it or
// a later one has something to say. Code, InvoiceNumberTaken and 120 make three fields of 4 bytes;
// a value alone still gets the reason None and the number 0 before it, or a reader would take the
// value's bytes for the reason. A bare code stays 4 bytes long.
QByteArray SharingProtocol::errorFrame(VAQNetworkError p_code, RefusalReason p_reason, quint32 p_number,
                                       const QString &p_value)
{
    return frame(SharingCommand::Error, [&](QDataStream &p_out) {
        p_out << qint32(p_code);
        if (p_reason != RefusalReason::None || p_number != 0 || !p_value.isEmpty())
            p_out << qint32(p_reason);
        if (p_number != 0 || !p_value.isEmpty())
            p_out << p_number;
        if (!p_value.isEmpty())
            p_out << p_value;
    });
}

// The size counts the body only, not the field itself: a body of 10 bytes becomes 12 bytes, 00 0A
// and then the body.
QByteArray SharingProtocol::withSizeField(const QByteArray &p_body)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    // The comparison is strict because a body exactly as long as the mark's value would have a
    // short size that reads as the mark; it takes the long form, the mark followed by a 32-bit
    // size.
    if (p_body.size() < LongFrameMark)
        out << quint16(p_body.size());
    else
        out << LongFrameMark << quint32(p_body.size());
    // Appended directly, since streaming a QByteArray would put a length of its own before the
    // bytes. The stream must not write after this: its position is still just behind the size
    // field, and it would overwrite the body.
    bytes.append(p_body);
    return bytes;
}

QByteArray ChangeId::newClientKey()
{
    QByteArray key(KeyBytes, Qt::Uninitialized);
    // Fills the whole key, which was left uninitialized, from the operating system's random
    // source. The range is counted in 32-bit words, so KeyBytes must be a multiple of 4.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(key.data()),
                                         reinterpret_cast<quint32 *>(key.data() + KeyBytes));
    return key;
}

QDataStream &operator<<(QDataStream &p_stream, const ChangeId &p_id)
{
    return p_stream << p_id.client << p_id.number;
}

// Reads into a local value, so p_id keeps its old content when the read fails. An empty client key
// is accepted, as is one of KeyBytes; another length marks the stream as corrupt, which the caller
// sees in its status. setStatus() does not replace an earlier error, so a message cut short is
// still reported as such.
QDataStream &operator>>(QDataStream &p_stream, ChangeId &p_id)
{
    ChangeId read;
    p_stream >> read.client >> read.number;
    if (!read.client.isEmpty() && read.client.size() != ChangeId::KeyBytes)
        p_stream.setStatus(QDataStream::ReadCorruptData);
    if (p_stream.status() == QDataStream::Ok)
        p_id = read;
    return p_stream;
}

// For an optional field at the very end of a message. With nothing left it returns no value and
// the status stays Ok; with 8 bytes left it returns the revision, 0 included; with 3 left it
// returns no value and the status tells that the message was cut short. A caller that must tell
// absent from damaged checks the status afterwards.
std::optional<quint64> SharingProtocol::readTrailingRevision(QDataStream &p_stream)
{
    if (p_stream.status() != QDataStream::Ok || p_stream.atEnd())
        return std::nullopt;
    quint64 revision = 0;
    p_stream >> revision;
    if (p_stream.status() != QDataStream::Ok)
        return std::nullopt;
    return revision;
}

// The caller owns the object returned. Null means that the type does not travel, in which case
// nothing was read, or that the stream had failed before or during the read; a partly read object
// is deleted here.
CampaignObject *readObjectFromStream(QDataStream &p_stream, ObjectType p_type, Campaign *p_campaign, qint32 p_version)
{
    std::unique_ptr<CampaignObject> read;
    withClassOf(p_type, [&](auto *p_class) {
        using T = std::remove_pointer_t<decltype(p_class)>;
        auto object = std::make_unique<T>();
        // Set before the read, so that the class's stream operator finds the version the bytes
        // were written at.
        object->setDataVersion(p_version);
        p_stream >> *object;
        read = std::move(object);
    });
    if (!read || p_stream.status() != QDataStream::Ok)
        return nullptr;
    // Lines, actions, conditions and pay schemes follow their object's campaign.
    read->setCampaign(p_campaign);
    return read.release();
}

// A null object or a type that does not travel writes nothing and leaves the stream's status as it
// was, so the caller has to rule these out beforehand. The cast is unchecked: p_type must name the
// object's real class.
void writeObjectToStream(QDataStream &p_stream, ObjectType p_type, const CampaignObject *p_object)
{
    if (!p_object)
        return;
    withClassOf(p_type, [&](auto *p_class) {
        using T = std::remove_pointer_t<decltype(p_class)>;
        p_stream << *static_cast<const T *>(p_object);
    });
}

// Assigns through the class the type names, because assigning through CampaignObject would copy
// the base part only. Both objects must really be of that class, as the casts are not checked.
// False means nothing was copied: a pointer was null or the type does not travel.
bool assignObject(ObjectType p_type, CampaignObject *p_target, const CampaignObject *p_source)
{
    if (!p_target || !p_source)
        return false;
    return withClassOf(p_type, [&](auto *p_class) {
        using T = std::remove_pointer_t<decltype(p_class)>;
        *static_cast<T *>(p_target) = *static_cast<const T *>(p_source);
    });
}

} // namespace KELVOR
