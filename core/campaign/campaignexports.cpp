// The campaign's exchange operations: CSV lists of people, transaction files, imports.
#include "campaign/campaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/logininfos.h"
#include "campaign/modelcontent.h"
#include "campaign/utilities.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

namespace KELVOR {

namespace {

// Values other than Male and Female give an empty string, so the person's line keeps its sex
// column and the fields after it don't shift.
QString sexLetter(Sex p_sex)
{
    switch (p_sex) {
    case Sex::Male:
        return QStringLiteral("M");
    case Sex::Female:
        return QStringLiteral("F");
    default:
        return QString(QStringLiteral(""));
    }
}

QString formattedIdOf(const CampaignObject *p_object)
{
    // A category that no longer exists leaves its field empty.
    return p_object ? p_object->getFormattedId() : QString(QStringLiteral(""));
}

/** The fields of a person's line: id, name, first name, sex letter, then (for customers
 *  and vendors) the category's id and the login name. */
template <class Person> QStringList personLine(const Person *p_person)
{
    // These four fields come first for all three classes, so a reader of the file finds them in
    // the same columns whatever was exported.
    QStringList line{p_person->getFormattedId(), p_person->getName(), p_person->getFirstName(),
                     sexLetter(p_person->getSex())};
    // The test is made at compile time: for Donator the line below is discarded and never
    // instantiated, so that class needs neither a category nor a login for the template to
    // compile. A donator's line therefore has four fields, a customer's or a vendor's six.
    if constexpr (!std::is_same_v<Person, Donator>)
        line << formattedIdOf(p_person->getCategory()) << p_person->getLoginInfos()->getLogin();
    return line;
}

// The common shape of the four kinds of money movement, so that the QIF and CSV writers need not
// know which kind they write. The amount is signed from the account's point of view: expenses are
// stored negated.
struct Transaction
{
    QDate date;
    Amount amount;
    QString number;
    QString payee;
    QString memo;
};

/** A QIF field runs to the end of its line: a line break inside would start a new one. */
QString qifField(QString p_text)
{
    // The pair is replaced before the single characters, so that a Windows line break becomes one
    // space: "a\r\nb" gives "a b". With the single characters first it would give two.
    p_text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    p_text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    p_text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return p_text;
}

// One record: date, amount, number, payee and memo, each on a line opened by its letter, then the
// caret that ends the record. The values are passed in one arg() call, which fills all places in a
// single pass, so a "%1" typed in a payee or memo stays as text instead of being filled by a later
// value.
QString qifEntry(const Transaction &p_transaction)
{
    return QStringLiteral("D%1\nT%2\nN%3\nP%4\nM%5\n^\n")
        .arg(p_transaction.date.toString(Qt::ISODate), p_transaction.amount.toString(),
             qifField(p_transaction.number), qifField(p_transaction.payee),
             qifField(p_transaction.memo));
}

// The order of the fields has to match the column names that exportTransactions() writes as the
// first line; a field added or moved here must be added or moved there too. QIF names the account
// once at the top, while here it is repeated on each line.
QString csvTransactionLine(const Transaction &p_transaction, const QString &p_accountName)
{
    const QStringList fields{p_transaction.date.toString(Qt::ISODate), p_accountName,
                             p_transaction.number, p_transaction.payee, p_transaction.memo,
                             p_transaction.amount.toString()};
    QStringList quoted;
    // Each field goes through processCSVString() before the join, so the commas added below are
    // the separators and not part of what was processed.
    for (const QString &field : fields)
        quoted << CSVWriter::processCSVString(field);
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace

// Writes one line per object of the type, in list order and without a heading line. It returns
// false with a text in p_errorString when the type isn't one of the three or when the file can't
// be written; on success that text is empty.
bool Campaign::saveObjectsAsCSV(ObjectType p_type, const QString &p_pathFile,
                                QString &p_errorString, CSVValueSeparator p_separator) const
{
    // Cleared at the start, so a message left in the caller's string by an earlier call can't be
    // taken for one of this call.
    p_errorString = QString(QStringLiteral(""));
    // personLine() only fits these three classes, and the last branch of the loop below takes
    // whatever is neither customer nor vendor for a donator. A new type must be added in both
    // places.
    if (p_type != ObjectType::Customer && p_type != ObjectType::Vendor
        && p_type != ObjectType::Donator) {
        p_errorString = tr("Unsupported object type (%1)").arg(getLiteralObjectType(p_type));
        return false;
    }
    CSVWriter writer(p_pathFile);
    writer.setSeparator(p_separator);
    for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i) {
        if (p_type == ObjectType::Customer)
            writer.addLine(personLine(getCustomer(i)));
        else if (p_type == ObjectType::Vendor)
            writer.addLine(personLine(getVendor(i)));
        else
            writer.addLine(personLine(getDonator(i)));
    }
    // A failure is only looked for here, once all the lines were added; the writer's own message
    // is handed to the caller.
    if (!writer.writeToFile()) {
        p_errorString = writer.errorString();
        return false;
    }
    return true;
}

// Gathers the movements of the period into one list, turns the list into text and writes it in one
// go. The file is grouped by kind (cash adjustments, expenses, payments, donations) and within a
// kind follows the list order; nothing sorts it by date.
FileErrorCode Campaign::exportTransactions(const QString &p_path, TransactionFileType p_fileType,
                                           const QString &p_accountName,
                                           const QDate &p_startDate, const QDate &p_endDate) const
{
    QList<Transaction> transactions;
    // Walks the objects of one type and lets p_make turn each movement within the dates into a
    // Transaction. Movements whose date isn't valid are left out.
    const auto collect = [&](ObjectType p_type, auto p_make) {
        for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i) {
            // The cast isn't checked at run time, so collect may only be called with types whose
            // class derives from MoneyMovement.
            const auto *movement = static_cast<const MoneyMovement *>(
                getObject(p_type, i, TypeID::ByPosition));
            // No limit is no limit: a payment recorded with a date before the campaign was
            // set up, or far ahead, is the treasurer's all the same.
            if (isWithinDates(movement->getDate(), p_startDate, p_endDate) && movement->getDate().isValid())
                transactions.append(p_make(movement));
        }
    };
    collect(ObjectType::CashAdjustment, [](const MoneyMovement *m) {
        return Transaction{m->getDate(), m->getAmount(), m->getFormattedId(),
                           m->getInformations(), QString()};
    });
    // Money going out: an expense of 25 is exported as -25, so the sum of the amount column is the
    // change of the account.
    collect(ObjectType::Expense, [](const MoneyMovement *m) {
        return Transaction{m->getDate(), m->getAmount() * Amount(-1), m->getFormattedId(),
                           m->getInformations(), QString()};
    });
    // Payments and donations get a fixed translated word as payee and their informations as memo.
    // Cash adjustments and expenses above have the informations as payee and leave the memo empty.
    collect(ObjectType::Payment, [](const MoneyMovement *m) {
        return Transaction{m->getDate(), m->getAmount(), m->getFormattedId(), tr("Payment"),
                           m->getInformations()};
    });
    collect(ObjectType::Donation, [](const MoneyMovement *m) {
        return Transaction{m->getDate(), m->getAmount(), m->getFormattedId(), tr("Donation"),
                           m->getInformations()};
    });

    // Any file type other than QIFFile is written as CSV.
    const bool qif = p_fileType == QIFFile;
    // The QIF text opens with an account block, closed by its own caret, before the line that
    // announces bank entries. The account name goes through qifField() because a line break in it
    // would break that block.
    QString text = qif ? QStringLiteral("!Account\nN%1\n^\n").arg(qifField(p_accountName))
                             + QStringLiteral("!Type:Bank\n")
                       : QStringLiteral("\"date\",\"account\",\"number\",\"payee\",\"comment\",\"amount\"\n");
    for (const Transaction &transaction : transactions)
        text += qif ? qifEntry(transaction) : csvTransactionLine(transaction, p_accountName);

    QString path = p_path;
    const QString suffix = qif ? QStringLiteral(".qif") : QStringLiteral(".csv");
    // The comparison respects case: "book" becomes "book.qif" and "book.qif" stays, while
    // "book.QIF" becomes "book.QIF.qif".
    if (!path.endsWith(suffix, Qt::CaseSensitive))
        path += suffix;
    return writeTextFile(path, text, nullptr) ? FileErrorCode::NoError
                                              : FileErrorCode::FileNotAccessible;
}

// Hands the work to the container. Nothing is imported, and the caller isn't told, when the other
// campaign is null or is this one, or when either has no container.
void Campaign::importCampaign(const ModelContent &p_content, const Campaign *p_other)
{
    if (p_other && p_other != this && m_container && p_other->m_container)
        m_container->importCampaign(p_content, p_other->m_container.get());
}

} // namespace KELVOR
