/*
 * Decides whether the rows of an import grid can become campaign objects and turns them into
 * ImportRow values. checkColumns judges the column types alone; checkRows does not call it, so the
 * caller has to run it first. checkRows reads the cells through callbacks and so does not depend
 * on a table widget. taken collects the codes, categories and login names of the campaign, and
 * readRow both tests a row against them and adds the row's own, which is how duplicates inside one
 * import come to light. The campaign is only read here.
 */
#include "exchange/importcheck.h"

#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "people/customer.h"
#include "people/user.h"
#include "people/vendor.h"

using KELVOR::ObjectType;

// The campaign is held by reference and must outlive this object, while columns and titles are
// copied. The sex words are translated once here, so all rows are judged by the same lists.
ImportCheck::ImportCheck(const KELVOR::Campaign &p_campaign, ObjectType p_type, const QList<ImportColumn> &p_columns,
                         const QStringList &p_titles)
    : m_campaign(p_campaign), m_type(p_type), m_columns(p_columns), m_titles(p_titles), m_male(maleWords()),
      m_female(femaleWords())
{
}

namespace {

// The order must follow ImportColumn, whose values serve as indexes into the lists built from this
// table. The macro only marks the texts for translation; the lookup happens in columnTitles.
const char *const kColumnTitles[] = {
    QT_TRANSLATE_NOOP("ImportCheck", "None"),     QT_TRANSLATE_NOOP("ImportCheck", "Code"),
    QT_TRANSLATE_NOOP("ImportCheck", "Name"),     QT_TRANSLATE_NOOP("ImportCheck", "First Name"),
    QT_TRANSLATE_NOOP("ImportCheck", "Sex"),      QT_TRANSLATE_NOOP("ImportCheck", "Category Code"),
    QT_TRANSLATE_NOOP("ImportCheck", "Username"), QT_TRANSLATE_NOOP("ImportCheck", "Phone"),
    QT_TRANSLATE_NOOP("ImportCheck", "Email")};

} // namespace

QStringList ImportCheck::columnTitles()
{
    QStringList titles;
    for (const char *title : kColumnTitles)
        titles << tr(title);
    return titles;
}

QStringList ImportCheck::untranslatedColumnTitles()
{
    QStringList titles;
    for (const char *title : kColumnTitles)
        titles << QString::fromLatin1(title);
    return titles;
}

// The accepted words depend on the interface language. The second argument of tr() tells
// translators what the single letter stands for and is not shown.
QStringList ImportCheck::maleWords()
{
    return {tr("Male"), tr("Man"), tr("Men"), tr("M", "Single letter acronim for Male"), tr("Boy")};
}

QStringList ImportCheck::femaleWords()
{
    return {tr("Female"), tr("Woman"), tr("Women"), tr("F", "Single letter acronim for Female"), tr("Girl")};
}

// Columns count from 0 in the code and from 1 in messages: column 2 titled Town is named column 3
// ("Town").
QString ImportCheck::columnName(int p_column, const QString &p_title)
{
    if (p_title.isEmpty())
        return tr("column %1").arg(p_column + 1);
    // Both values go in through one arg() call, so a title that itself contains %1 is left as it
    // is.
    return tr("column %1 (\"%2\")").arg(QString::number(p_column + 1), p_title);
}

QString ImportCheck::checkColumns() const
{
    const QStringList titles = columnTitles();
    // The loop starts after None, since several columns may be left unused. It needs the enum
    // values from Code to Email to be consecutive.
    for (int type = int(ImportColumn::Code); type <= int(ImportColumn::Email); ++type) {
        QStringList columns;
        for (int column = 0; column < m_columns.size(); ++column) {
            // value() gives an empty string for a column beyond the end of the titles, so the
            // title list may be shorter than the column list.
            if (m_columns.at(column) == ImportColumn(type))
                columns << columnName(column, m_titles.value(column));
        }
        // Only the first repeated type, in enum order, is reported. Code in columns 0 and 3, both
        // without a title, is listed as "column 1, column 4".
        if (columns.size() > 1)
            return tr("Error : There are %1 columns of type %2: %3, counted from the left. Keep that type in one of "
                      "them and choose another at the top of the others.")
                .arg(columns.size())
                .arg(titles.at(type), columns.join(QStringLiteral(", ")));
    }
    if (!hasColumn(ImportColumn::Name) || !hasColumn(ImportColumn::FirstName))
        return tr("Error : Missing column Name or First Name.");
    // These are the values that ImportCreator::fill does not write for a donator, so such a column
    // is refused instead of being dropped silently.
    if (m_type == ObjectType::Donator) {
        if (hasColumn(ImportColumn::Code))
            return tr("Error : The code cannot be specified when importing donators.");
        if (hasColumn(ImportColumn::CategoryCode))
            return tr("Error : The category cannot be specified when importing donators.");
        if (hasColumn(ImportColumn::Username))
            return tr("Error : The username cannot be specified when importing donators.");
    }
    return {};
}

QStringList ImportCheck::checkRows(int p_rowCount, const std::function<bool(int)> &p_hasData, const Cell &p_cell,
                                   QList<ImportRow> &p_rows) const
{
    // Built once and then passed from row to row, so it also holds the codes and login names of
    // the rows already read.
    Taken taken = this->taken();
    // Row 0 holds no data. The index is also the number shown in messages, so nothing is added to
    // it.
    for (int row = 1; row < p_rowCount; ++row) {
        if (!p_hasData(row))
            continue;
        QStringList messages;
        // The row is appended before its messages are looked at, so after a failure the last entry
        // of p_rows is the failing row. The list may be used only when the result is empty. It is
        // not cleared here either.
        p_rows.append(readRow(row, p_cell, messages, taken));
        if (!messages.isEmpty())
            return messages;
    }
    return {};
}

// Each set is filled only when its column is present; readRow does not look at the others.
ImportCheck::Taken ImportCheck::taken() const
{
    Taken taken;
    const auto walk = [this](ObjectType p_type, const auto &p_visit) {
        for (unsigned int i = 0; i < m_campaign.getNumberOfObjects(p_type); ++i)
            p_visit(m_campaign.getObjectByType(p_type, i));
    };
    // Codes are compared within the imported type alone: a new customer may carry a code that a
    // vendor already has.
    if (hasColumn(ImportColumn::Code))
        walk(m_type, [&](const KELVOR::CampaignObject *p_object) { taken.codes.insert(p_object->getFormattedId()); });
    if (hasColumn(ImportColumn::CategoryCode)) {
        // Donators fall to the customer side here, but checkColumns refuses a category column for
        // them.
        const ObjectType category = m_type == ObjectType::Vendor ? ObjectType::VendorCat : ObjectType::CustomerCat;
        walk(category, [&](const KELVOR::CampaignObject *p_object) {
            // QHash::insert would overwrite the id, so this test is what keeps the first category
            // when two share a code.
            if (!taken.categories.contains(p_object->getFormattedId()))
                taken.categories.insert(p_object->getFormattedId(), p_object->getId());
        });
    }
    // Unlike codes, login names are compared across customers, vendors and users together. The
    // casts are unchecked and rely on each walk visiting objects of the type it names.
    if (hasColumn(ImportColumn::Username)) {
        const auto login = [&](const auto *p_person) { taken.usernames.insert(p_person->getLoginInfos()->getLogin()); };
        walk(ObjectType::Customer, [&](const KELVOR::CampaignObject *p) { login(static_cast<const KELVOR::Customer *>(p)); });
        walk(ObjectType::Vendor, [&](const KELVOR::CampaignObject *p) { login(static_cast<const KELVOR::Vendor *>(p)); });
        walk(ObjectType::User, [&](const KELVOR::CampaignObject *p) { login(static_cast<const KELVOR::User *>(p)); });
    }
    return taken;
}

// A cell adds at most one message, and its value is stored even when it fails. Fields without a
// column keep the defaults of ImportRow.
ImportRow ImportCheck::readRow(int p_row, const Cell &p_cell, QStringList &p_messages, Taken &p_taken) const
{
    ImportRow values;
    values.row = p_row;
    const QStringList &male = m_male;
    const QStringList &female = m_female;
    for (int column = 0; column < m_columns.size(); ++column) {
        const QString text = p_cell(p_row, column);
        switch (m_columns.at(column)) {
        case ImportColumn::Code:
            values.code = text;
            if (text.isEmpty())
                p_messages << tr("Error : No Code specified at row %1.").arg(p_row);
            else if (p_taken.codes.contains(text))
                p_messages << tr("Error : Code '%1'' already exists (row %2).").arg(text).arg(p_row);
            // Must come after the test, or each code would collide with itself. With C7 in rows 1
            // and 4, row 1 passes and row 4 is refused.
            p_taken.codes.insert(text);
            break;
        case ImportColumn::Name:
            values.name = text;
            if (text.isEmpty())
                p_messages << tr("Error : Empty name at row %1.").arg(p_row);
            break;
        case ImportColumn::FirstName:
            values.firstName = text;
            if (text.isEmpty())
                p_messages << tr("Error : Empty first name at row %1.").arg(p_row);
            break;
        case ImportColumn::Sex:
            // Any text that is not a male word becomes Female at first, but the tests below refuse
            // an empty or unknown one. In a row that passes, Female therefore means that a female
            // word was given.
            values.sex = male.contains(text, Qt::CaseInsensitive) ? KELVOR::Sex::Male : KELVOR::Sex::Female;
            if (text.isEmpty())
                p_messages << tr("Error : No Sex specified at row %1.").arg(p_row);
            else if (!male.contains(text, Qt::CaseInsensitive) && !female.contains(text, Qt::CaseInsensitive))
                p_messages << tr("Error : '%1' is not recognisez as a valid Sex (row %2). Valid strings are :\n\n%3\n%4")
                                  .arg(text)
                                  .arg(p_row)
                                  .arg(male.join(QStringLiteral(", ")), female.join(QStringLiteral(", ")));
            break;
        case ImportColumn::CategoryCode: {
            values.categoryCode = text;
            // An unknown code gives id 0 here; the row is refused by the contains() test below,
            // not by the id.
            values.categoryId = p_taken.categories.value(text);
            if (text.isEmpty())
                p_messages << tr("Error : No Category Code specified at row %1.").arg(p_row);
            else if (!p_taken.categories.contains(text))
                p_messages << tr("Error :  Category '%1' does not exists (row %2).").arg(text).arg(p_row);
            break;
        }
        case ImportColumn::Username:
            values.username = text;
            if (text.isEmpty())
                p_messages << tr("Error : No Username specified at row %1.").arg(p_row);
            else if (p_taken.usernames.contains(text))
                p_messages << tr("Error : Username '%1' already exists (row %2).").arg(text).arg(p_row);
            // As with codes, added after the test so that a later row with the same name is
            // refused.
            p_taken.usernames.insert(text);
            break;
        case ImportColumn::Phone: values.phone = text; break;
        case ImportColumn::Email: values.email = text; break;
        case ImportColumn::None: break;
        }
    }
    return values;
}
