// The object editor's declarations of the campaign's set-up: units and the currency.
#include "editing/editorbindings.h"
#include "editing/editorcheck.h"
#include "editing/editortype.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/decimaltext.h"
#include "campaign/floatdecimal.h"
#include "campaign/unit.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QLabel>
#include <QRegularExpressionValidator>

#include <optional>

using namespace KELVOR;
using namespace Rules;

namespace {

// The factor is written and read in the C form ("0.5") whatever the language.
const QString NewFactor = QStringLiteral("1.0");

/** A unit's factor as its field shows it: the shortest decimal the stored float stands
 *  for, so that it reads back to the same float. */
QString factorText(const Unit &p_unit)
{
    // Without a decimal for the stored factor the text is empty, and typedFactor would then find
    // no factor in the field.
    const std::optional<FloatDecimal> decimal = p_unit.getConversionFactorDecimal();
    return decimal ? DecimalText(QLocale::c()).write(decimal->number(), false) : QString();
}

/** The factor the field holds; none when it is no number above 0 that a factor can hold.
 *  A factor is no amount: it is read at any size a float holds, not only within the count
 *  of ten-thousandths that amounts are kept in. */
std::optional<float> typedFactor(const EditorPool &p_pool)
{
    const DecimalText::Reading reading = DecimalText(QLocale::c()).read(Bind::line(p_pool, Field::Line3)->text());
    // TooLarge is the one fault let through, as it only concerns the range of amounts;
    // nearestFloat then decides whether a float can hold the number. Any other fault means no
    // factor.
    const bool read = reading.ok() || reading.fault == DecimalText::Fault::TooLarge;
    const std::optional<float> factor = read ? FloatDecimal::nearestFloat(reading.number) : std::nullopt;
    // Zero and negative numbers read well but are no factors: "0.5" gives 0.5, while "0" gives
    // none.
    return factor && *factor > 0.0f ? factor : std::nullopt;
}

/** Whether the campaign keeps a factor with the digits typed: a database's factor column
 *  holds a double; a campaign file and the campaign server keep the float. */
bool keepsDigits(const EditorPool &p_pool)
{
    // Without a campaign the storage counts as a local file, so the answer is false and the
    // float's own digits apply.
    const StorageFormat storage = p_pool.campaign ? p_pool.campaign->getStorageFormat() : StorageFormat::LocalFile;
    return storage == StorageFormat::LocalDatabase || storage == StorageFormat::MySQLDatabase;
}

EditorType unit()
{
    EditorType type;
    type.type = ObjectType::Unit;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Unit");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Abbreviation :"), Field::Line2, Modes::Both, Page::Form, Lock::None,
         false, {},
         Bind::text<Unit>(Field::Line2, &Unit::getAbbreviation, &Unit::setAbbreviation)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Precision :"), Field::Spin, Modes::Both, Page::Form, Lock::None,
         false, {},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              p_pool.spinBox->setValue(static_cast<const Unit *>(p_object)->getPrecision());
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // The cast to quint8 loses nothing, because prepare limits the box to 0 to 4.
              static_cast<Unit *>(p_object)->setPrecision(quint8(p_pool.spinBox->value()));
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Type :"), Field::Choice1, Modes::Add, Page::Form, Lock::None, false,
         ChoiceList{15}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Conversion Factor :"), Field::Line3, Modes::Both, Page::Form,
         Lock::None, false, {},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              Bind::line(p_pool, Field::Line3)->setText(factorText(*static_cast<const Unit *>(p_object)));
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // Also gives a new unit its factor, since create passes only name, abbreviation and
              // type. Text equal to what factorText shows means no change, and neither setter is
              // called; comparing floats instead would miss a change of digits that rounds to the
              // same float.
              auto *unit = static_cast<Unit *>(p_object);
              const QString typed = Bind::line(p_pool, Field::Line3)->text();
              const std::optional<float> factor = typedFactor(p_pool);
              // OK without a change keeps a default unit's factor as it is defined.
              if (!factor || typed == factorText(*unit))
                  return;
              // The Latin-1 copy of the text lives until the end of this statement, which is long
              // enough for ofText to read it.
              const std::optional<FloatDecimal> digits = keepsDigits(p_pool) ? FloatDecimal::ofText(typed.toLatin1().constData())
                                                                             : std::nullopt;
              // The typed digits are kept only when they round to the very float that typedFactor
              // accepted. With 0.123456789 in a database campaign the digits are stored; elsewhere
              // the nearest float is.
              if (digits && FloatDecimal::nearestFloat(digits->number()) == factor)
                  unit->setDefinedConversionFactor(*digits);
              else
                  unit->setConversionFactorToBase(*factor);
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Conversion Example :"), Field::Info},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
    };
    // Abbreviation, factor and type each refresh the conversion example, whose row has no binding
    // of its own. The precision is not among them.
    type.reactions = {{Field::Line2, Reaction::ConversionLabel},
                      {Field::Line3, Reaction::ConversionLabel},
                      {Field::Choice1, Reaction::ConversionLabel}};
    type.prepare = [](EditorPool &p_pool) {
        p_pool.spinBox->setRange(0, 4);
        p_pool.spinBox->setValue(0);
        // The start value is set in both modes, so when modifying, the row's read half must come
        // after prepare for the stored factor to replace 1.0.
        QLineEdit *factor = Bind::line(p_pool, Field::Line3);
        factor->setText(NewFactor);
        // The field owns the validator. The C locale makes it take "0.5" whatever the language,
        // and standard notation keeps out exponents such as "1e3". The lower bound is inclusive,
        // so "0" gets past it and is refused only by the rule on typedFactor.
        auto *validator = new QDoubleValidator(0, 100000000, 20, factor);
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        factor->setValidator(validator);
        // A campaign that keeps the float converts by its digits: the field shows them as
        // soon as the factor is typed, so that what it shows is what converts.
        QObject::connect(factor, &QLineEdit::editingFinished, factor, [&p_pool, factor] {
            // Outside a database, 0.123456789 becomes 0.12345679 in the field, the shortest
            // decimal of the same float. The lambda holds the pool by reference, so the pool must
            // live as long as the field can signal.
            if (keepsDigits(p_pool))
                return;
            const std::optional<float> kept = typedFactor(p_pool);
            const std::optional<FloatDecimal> decimal = kept ? FloatDecimal::of(*kept) : std::nullopt;
            if (decimal)
                factor->setText(DecimalText(QLocale::c()).write(decimal->number(), false));
        });
        Bind::line(p_pool, Field::Line2)->setMaxLength(7);
        // The type has a row only when adding, yet its choice is set from the edited unit, so that
        // code reading the choice finds the real type. The enum value is used as the list index,
        // so both must keep the same order.
        if (const auto *unit = p_pool.modifyMode ? static_cast<const Unit *>(p_pool.object()) : nullptr)
            Bind::choice(p_pool, 0)->setCurrentIndex(int(unit->getType()));
    };
    // An emptied factor would be refused by typedFactor, so clearing the form puts 1.0 back.
    type.clear = [](EditorPool &p_pool) { Bind::line(p_pool, Field::Line3)->setText(NewFactor); };
    type.rules = {
        refuseIf(empty(Field::Line1), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the unit."),
                 Field::Line1),
        refuseIf(empty(Field::Line2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter an abbreviation for the unit."), Field::Line2),
        refuseIf([](const EditorPool &p_pool) { return p_pool.spinBox->value() < 0 || p_pool.spinBox->value() > 4; },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid precision (0 to 4)."), Field::Spin),
        refuseIf([](const EditorPool &p_pool) { return !typedFactor(p_pool); },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid conversion factor."), Field::Line3),
        // Checked when modifying too: a report that asks for a unit by its abbreviation gets
        // the first of that abbreviation (the windows tell the standard gallons apart by id).
        refuseIf([](const EditorPool &p_pool) {
            // Compared exactly, so "kg" and "Kg" count as different. When modifying, the unit
            // itself is left out by its id; otherwise saving it with its abbreviation unchanged
            // would be refused.
            const QString abbreviation = Bind::line(p_pool, Field::Line2)->text();
            for (unsigned int i = 0; i < p_pool.campaign->getNumberOfUnits(); ++i) {
                const Unit *unit = p_pool.campaign->getUnit(i, TypeID::ByPosition);
                if (unit && unit->getAbbreviation() == abbreviation && !(p_pool.modifyMode && unit->getId() == p_pool.objectId))
                    return true;
            }
            return false;
        },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "This abbreviation is already used by another unit."),
                 Field::Line2),
    };
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        // An index of -1, when nothing is chosen, becomes 0 before the cast to unsigned. Precision
        // and factor are not passed here and come from the bindings of their rows.
        return p_pool.campaign->addUnit(Bind::line(p_pool, Field::Line1)->text(), Bind::line(p_pool, Field::Line2)->text(),
                                        intToUnitType(unsigned(qMax(0, Bind::choice(p_pool, 0)->currentIndex()))));
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create the unit.");
    type.recalculate = EditorType::Recalculate::Amounts;
    return type;
}

// Declares editing only: the rows are limited to Modify, and no create function or refusal text is
// set.
EditorType currency()
{
    EditorType type;
    type.type = ObjectType::Currency;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Currency");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Modify, Page::Form, Lock::None,
         false, {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "ISO Code :"), Field::Line2, Modes::Modify, Page::Form, Lock::None,
         false, {},
         Bind::text<Currency>(Field::Line2, &Currency::getISOCode, &Currency::setISOCode)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Sign :"), Field::Line3, Modes::Modify, Page::Form, Lock::None,
         false, {},
         Bind::text<Currency>(Field::Line3, &Currency::getSign, &Currency::setSign)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Sign Position :"), Field::Choice1, Modes::Modify, Page::Form,
         Lock::None, false, ChoiceList{8},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              Bind::choice(p_pool, 0)->setCurrentIndex(int(static_cast<const Currency *>(p_object)->getSignPosition()));
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // Index 0 gives SignBefore, and everything else, even -1 for no choice, gives
              // SignAfter. The read half uses the enum value as the index, so SignBefore must be 0
              // for a position to survive reading and writing.
              static_cast<Currency *>(p_object)->setSignPosition(
                  Bind::choice(p_pool, 0)->currentIndex() == 0 ? Currency::SignBefore : Currency::SignAfter);
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
    };
    type.prepare = [](EditorPool &p_pool) {
        QLineEdit *isoCode = Bind::line(p_pool, Field::Line2);
        // Stops lower case and digits as they are typed, but "US" may stand as an unfinished
        // "USD", so the rule below still has to test the complete text.
        isoCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Z]{3}$")), isoCode));
        QLineEdit *sign = Bind::line(p_pool, Field::Line3);
        // Allows one to three characters of any kind, such as "$" or "CA$".
        sign->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{1,3}$")), sign));
    };
    // Builds one rule test per field. The field is captured by value because the test runs after
    // currency has returned. Both patterns need at least one character, so an empty field is
    // refused without a rule of its own.
    const auto unacceptable = [](Field p_field) {
        return [p_field](const EditorPool &p_pool) { return !Bind::line(p_pool, p_field)->hasAcceptableInput(); };
    };
    type.rules = {
        refuseIf(empty(Field::Line1),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the currency."), Field::Line1),
        refuseIf(unacceptable(Field::Line2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid ISO Code."), Field::Line2),
        refuseIf(unacceptable(Field::Line3),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid currency sign."), Field::Line3),
    };
    type.saves = false;
    return type;
}

} // namespace

// Appends to the list and leaves the declarations already in it alone, so it can be called before
// or after the functions that add other editors.
void addSetupEditors(QList<EditorType> &p_types)
{
    p_types << unit() << currency();
}
