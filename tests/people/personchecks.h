#pragma once
#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/validityfault.h"

#include <QString>
#include <QTest>
#include <memory>

// Checks that customers and vendors share (their names, ids and categories come from the
// same code), run once for each class by its own test.
namespace KelvorTest {

/** Rows of a names test of a person called p_name, id 5, in a campaign whose prefix for
 *  the person's type is p_prefix, or that has a specific ID p_specificId. */
inline void personNameRows(const QString &p_name, const QString &p_firstName,
                           const QString &p_prefix, const QString &p_specificId)
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("specificId");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("formattedId");
    const QString fullName = p_name + QStringLiteral(", ") + p_firstName;
    QTest::newRow("no prefix: the id alone") << p_firstName << QString() << QString()
                                             << fullName << "5";
    QTest::newRow("the campaign's prefix") << p_firstName << p_prefix << QString() << fullName
                                           << p_prefix + QStringLiteral("-5");
    QTest::newRow("a specific ID wins over the prefix")
        << p_firstName << p_prefix << p_specificId << fullName << p_specificId;
    QTest::newRow("an empty first name keeps the separator")
        << QString() << QString() << QString() << p_name + QStringLiteral(", ") << "5";
}

/** The names test for the rows of `personNameRows`. */
template <class Person> void checkPersonNames(KELVOR::ObjectType p_type, const QString &p_name)
{
    QFETCH(QString, firstName);
    QFETCH(QString, prefix);
    QFETCH(QString, specificId);
    QFETCH(QString, fullName);
    QFETCH(QString, formattedId);
    const std::unique_ptr<KELVOR::Campaign> campaign = fileCampaign();
    KELVOR::CustomIDs ids = *campaign->getCustomIDs();
    ids.setCustomID(prefix, p_type);
    campaign->setCustomIDs(&ids);
    Person person(5, p_name, firstName, 0, campaign.get());
    person.setSpecificID(specificId);
    QCOMPARE(person.getFullName(), fullName);
    QCOMPARE(person.getFormattedId(), formattedId);
    QCOMPARE(person.getSpecificID(), formattedId);
}

/** A person's category is looked up among the categories of its own type (p_ownCategory),
 *  never among those of p_otherCategory, and repaired to the first of its own type.
 *  p_add adds the person to the campaign with category 9. */
template <class Add>
void checkPersonCategory(KELVOR::ObjectType p_ownCategory, KELVOR::ObjectType p_otherCategory,
                         const QString &p_missingDescription, Add p_add)
{
    const std::unique_ptr<KELVOR::Campaign> campaign = fileCampaign();
    QVERIFY(placeCategory(*campaign, p_ownCategory, 5));
    const KELVOR::CampaignObject *own = placeCategory(*campaign, p_ownCategory, 9);
    QVERIFY(own);
    QVERIFY(placeCategory(*campaign, p_otherCategory, 7));
    auto *person = p_add(*campaign);
    QVERIFY(person);
    QCOMPARE(static_cast<const KELVOR::CampaignObject *>(person->getCategory()), own);
    QCOMPARE(person->getInternalIdCategory(), 1u);
    QVERIFY(!validityFault(*person));

    // A category of the other type with that id is not one of the person's.
    person->setCategory(7);
    QVERIFY(!person->getCategory());
    QCOMPARE(validityFault(*person)->description, p_missingDescription);
    person->repairObject();
    QCOMPARE(person->getCategoryId(), 5u);
    QVERIFY(!validityFault(*person));
}

} // namespace KelvorTest
