#pragma once
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"

#include <QString>
#include <QTest>
#include <optional>

namespace KelvorTest {

/** What a `checkValidity()` threw, field by field, so that a test compares them. */
struct Fault
{
    KELVOR::CampaignException::ExceptionType type;
    KELVOR::CampaignException::ExceptionGravity gravity;
    QString description;
    KELVOR::ObjectType objectType;
    const KELVOR::CampaignObject *object;
};

/** The first fault `checkValidity()` finds in the object; none when it throws nothing. */
inline std::optional<Fault> validityFault(const KELVOR::CampaignObject &p_object)
{
    try {
        p_object.checkValidity();
    } catch (const KELVOR::CampaignException &e) {
        return Fault{e.type(), e.gravity(), e.description(), e.typeOfObject(),
                     e.objectWithError()};
    }
    return std::nullopt;
}

/** Compares a fault field by field with what a row of a validity table expects, and checks
 *  that it names p_object as an object of type p_objectType. */
inline void compareFault(const Fault &p_fault, int p_type, int p_gravity,
                         const QString &p_description, KELVOR::ObjectType p_objectType,
                         const KELVOR::CampaignObject *p_object)
{
    QCOMPARE(int(p_fault.type), p_type);
    QCOMPARE(int(p_fault.gravity), p_gravity);
    QCOMPARE(p_fault.description, p_description);
    QCOMPARE(p_fault.objectType, p_objectType);
    QCOMPARE(p_fault.object, p_object);
}

/** The columns that `compareRowFault` reads: fails, type, gravity and description. */
inline void faultColumns()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gravity");
    QTest::addColumn<QString>("description");
}

/** A validity table of the checks every object starts with (id, then name, then campaign):
 *  the columns id, name, inCampaign, fails, type, gravity and description, and a row for
 *  each check, of an object with id p_id, named p_name when the row wants a name. p_noun
 *  names the object in the rows; p_validRow is the name of the row that passes. */
inline void commonValidityRows(uint p_id, const QString &p_name, const QString &p_noun,
                               const QString &p_validRow)
{
    using KELVOR::CampaignException;
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inCampaign");
    faultColumns();
    QTest::newRow("id 0 is reported before the empty name")
        << 0u << QString() << false << true << int(CampaignException::InvalidData)
        << int(CampaignException::Major) << "Invalid ID (0)";
    QTest::newRow("empty name is reported before the missing campaign")
        << p_id << QString() << false << true << int(CampaignException::InvalidData)
        << int(CampaignException::Minor) << "No name";
    QTest::newRow(qPrintable(QStringLiteral("a named %1 without campaign").arg(p_noun)))
        << p_id << p_name << false << true << int(CampaignException::NullCampaign)
        << int(CampaignException::Major) << "NULL Campaign Pointer";
    QTest::newRow(qPrintable(p_validRow)) << p_id << p_name << true << false << 0 << 0 << QString();
}

/** In a test fed by a table with the columns fails, type, gravity and description: the
 *  object fails as the row says, naming itself as an object of type p_type, or passes. */
inline void compareRowFault(const KELVOR::CampaignObject &p_object, KELVOR::ObjectType p_type)
{
    QFETCH(bool, fails);
    const std::optional<Fault> fault = validityFault(p_object);
    QCOMPARE(fault.has_value(), fails);
    if (!fails)
        return;
    QFETCH(int, type);
    QFETCH(int, gravity);
    QFETCH(QString, description);
    compareFault(*fault, type, gravity, description, p_type, &p_object);
}

} // namespace KelvorTest
