/*
 * Fills combo boxes and tax lists from a campaign and checks their entries, the id lists filled
 * along with them, the current entry and the icons. The tests share the shop of their fixture:
 * prepare() adds a supplier's picture and an inactive supplier, and several tests change the shop
 * or the settings further before they fill. The data-driven tests take their cases from the slot
 * of the same name ending in _data. The last two tests show real windows, with names sized as
 * shares of the available screen width, so that their expectations do not depend on one
 * resolution.
 */
#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/formscrollarea.h"
#include "foundation/scrollfit.h"
#include "foundation/settingkeys.h"
#include "shell/startup.h"

#include "campaign/unit.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>
#include <QtTest>

namespace ChoiceListsTests {

using namespace KELVOR;
using KelvorTest::TableShop;

namespace {

// The texts in entry order, so that one comparison checks count, order and wording together.
QStringList entries(const QComboBox &p_box)
{
    QStringList texts;
    for (int i = 0; i < p_box.count(); ++i)
        texts << p_box.itemText(i);
    return texts;
}

/** A name that needs that share of the screen's available width in the box's font. */
QString nameOfShare(const QComboBox &p_box, double p_share)
{
    // On a screen with 1920 pixels available, a share of 0.5 asks for 960.
    const int wanted = int(p_box.screen()->availableGeometry().width() * p_share);
    QString name = QStringLiteral("Families");
    // Words are added until the name is at least as wide as wanted, so it overshoots by less than
    // one more " of District N". With a tiny share the name stays plain "Families".
    for (int word = 0; p_box.fontMetrics().horizontalAdvance(name) < wanted; ++word)
        name += QStringLiteral(" of District %1").arg(word);
    return name;
}

} // namespace

// Each test starts from an empty settings store and the table shop.
class TestChoiceLists : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestChoiceLists() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private:
    TableShop &shop() { return gui().shop(); }

    // The supplier row of kinds() rests on both suppliers: Millers is the one entry expected, with
    // an icon, and Closed must be left out.
    void prepare() override
    {
        // A supplier with a picture, and one that is inactive.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        shop().millers->setPicture(picture);
        auto gone = std::make_unique<Supplier>(8, QStringLiteral("Closed"), shop().campaign.get());
        // Must come before the move into place(), after which gone is null.
        gone->setStatus(false);
        QVERIFY(shop().place(std::move(gone)));
    }

private Q_SLOTS:
    // Qt Test runs each private slot as a test, except the ones ending in _data: those are called
    // first to supply the rows. Renaming one of a pair means renaming the other.
    void kinds_data();
    void kinds();
    void currentEntryFromSettings();
    void fillingTwiceKeepsTheSecond();
    void units();
    void taxes();
    void alikeEntriesToldApart();
    void chosenUnit_data();
    void chosenUnit();
    void longNamesTakeWhatTheScreenHolds_data();
    void longNamesTakeWhatTheScreenHolds();
    void taxNamesWholeWhereTheScreenHoldsThem_data();
    void taxNamesWholeWhereTheScreenHoldsThem();
};

// The kind is the bare number handed to fillChoiceComboBox, so these rows pin the numbering as
// well as the entries. Kinds 16 and 18 have no row here and are filled in
// fillingTwiceKeepsTheSecond().
void TestChoiceLists::kinds_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QStringList>("texts");
    // The ids expected in entry order for kinds that list campaign objects; empty for kinds of
    // fixed texts.
    QTest::addColumn<QList<uint>>("ids");
    QTest::addColumn<int>("current");
    // Indexes of the entries that must have an icon; the others must have none. So {0} for the
    // suppliers wants one on the first entry.
    QTest::addColumn<QList<int>>("withIcon");
    QTest::newRow("0 sex") << 0u << QStringList{"Unknown", "Male", "Female"} << QList<uint>() << 0 << QList<int>();
    // With empty settings the current entry is User, at index 1, where the other filled kinds
    // start at index 0.
    QTest::newRow("1 user level") << 1u << QStringList{"Admin", "User", "Visitor"} << QList<uint>() << 1 << QList<int>{-1};
    QTest::newRow("2 activity status") << 2u << QStringList{"Active", "Inactive"} << QList<uint>() << 0 << QList<int>();
    QTest::newRow("3 activity filter") << 3u << QStringList{"All", "Active Only", "Inactive Only"} << QList<uint>() << 0 << QList<int>();
    QTest::newRow("4 delivery status: Delivered first") << 4u << QStringList{"Delivered", "Non Delivered"} << QList<uint>() << 0 << QList<int>();
    QTest::newRow("5 delivery filter") << 5u << QStringList{"All", "Delivered Only", "Non Delivered Only"} << QList<uint>() << 0 << QList<int>();
    QTest::newRow("6 service quantity") << 6u << QStringList{"By Hour", "Each"} << QList<uint>() << 0 << QList<int>();
    QTest::newRow("8 sign position") << 8u << QStringList{"Sign Before Amount", "Sign After Amount"} << QList<uint>() << 0 << QList<int>();
    QTest::newRow("9 active customer categories") << 9u << QStringList{"Members"} << QList<uint>{0} << 0 << QList<int>();
    QTest::newRow("11 product categories") << 11u << QStringList{"Groceries"} << QList<uint>{0} << 0 << QList<int>();
    QTest::newRow("13 active suppliers, with pictures") << 13u << QStringList{"Millers"} << QList<uint>{0} << 0 << QList<int>{0};
    QTest::newRow("14 active payment modes") << 14u << QStringList{"Cash"} << QList<uint>{0} << 0 << QList<int>();
    QTest::newRow("17 active PLUs") << 17u << QStringList{"Coffee", "Tea"} << QList<uint>{0, 1} << 0 << QList<int>();
    QTest::newRow("19 expense types") << 19u << QStringList{"Selling/Gen./Admin.", "R&D", "Extraordinary", "Other"}
                                      << QList<uint>() << 0 << QList<int>();
    QTest::newRow("20 active customers by full name") << 20u << QStringList{"Smith, Alice"} << QList<uint>{0} << 0 << QList<int>();
    QTest::newRow("21 active vendors") << 21u << QStringList{"Vance, Victor", "Wu, Wendy"} << QList<uint>{0, 1} << 0 << QList<int>();
    QTest::newRow("22 active products") << 22u << QStringList{"Flour", "Salt"} << QList<uint>{0, 1} << 0 << QList<int>();
    QTest::newRow("23 active services") << 23u << QStringList{"Setup"} << QList<uint>{0} << 0 << QList<int>();
    // An unknown number must leave the box empty, with no current entry, and the id list empty
    // too.
    QTest::newRow("24 is no kind") << 24u << QStringList() << QList<uint>() << -1 << QList<int>();
}

void TestChoiceLists::kinds()
{
    QFETCH(uint, kind);
    QFETCH(QStringList, texts);
    QFETCH(QList<uint>, ids);
    QFETCH(int, current);
    QFETCH(QList<int>, withIcon);
    QComboBox box;
    // The 99 plays a leftover of an earlier fill: the comparison below passes only if the fill
    // empties the list, even for kinds that give no ids.
    QList<unsigned int> given{99};
    fillChoiceComboBox(&box, &given, kind, shop().campaign.get());
    QCOMPARE(entries(box), texts);
    QCOMPARE(given, ids);
    QCOMPARE(box.currentIndex(), current);
    // -1: icons of the icons folder, whichever of their files the folder holds.
    for (int i = 0; i < box.count() && !withIcon.contains(-1); ++i)
        QCOMPARE(!box.itemIcon(i).isNull(), withIcon.contains(i));
}

void TestChoiceLists::currentEntryFromSettings()
{
    // The settings hold the entry's index: with Unknown, Male, Female, the value 2 makes Female
    // current. They are written before the fill that has to follow them.
    QSettings().setValue(QStringLiteral("General/Default/Sex"), 2);
    QSettings().setValue(QStringLiteral("General/Default/ActivityStatus"), 1);
    QComboBox box;
    // For these kinds of fixed texts the id list and the campaign may both be null.
    fillChoiceComboBox(&box, nullptr, 0, nullptr);
    QCOMPARE(box.currentText(), QStringLiteral("Female"));
    fillChoiceComboBox(&box, nullptr, 2, nullptr);
    QCOMPARE(box.currentText(), QStringLiteral("Inactive"));
    // 7 lies beyond the three entries. The refill must then leave nothing current, neither falling
    // back to the first entry nor keeping an earlier choice.
    QSettings().setValue(QStringLiteral("General/Default/Sex"), 7);
    fillChoiceComboBox(&box, nullptr, 0, nullptr);
    QCOMPARE(box.currentIndex(), -1);
}

void TestChoiceLists::fillingTwiceKeepsTheSecond()
{
    QComboBox box;
    QList<unsigned int> ids;
    // The vendors give two entries with ids 0 and 1, the customers one with id 0. A second fill
    // that only appended would leave three.
    fillChoiceComboBox(&box, &ids, 21, shop().campaign.get());
    fillChoiceComboBox(&box, &ids, 20, shop().campaign.get());
    QCOMPARE(entries(box), QStringList{"Smith, Alice"});
    QCOMPARE(ids, QList<unsigned int>{0});
    QComboBox currencies;
    // The currencies are checked by shape alone: at least one entry, and " - " within the first.
    fillChoiceComboBox(&currencies, nullptr, 18, nullptr);
    QVERIFY(currencies.count() > 0);
    QVERIFY(currencies.itemText(0).contains(QStringLiteral(" - ")));
    QComboBox units;
    // ids still holds the customer's id here; this check is on the box alone, which must list as
    // many entries as the campaign has units.
    fillChoiceComboBox(&units, &ids, 16, shop().campaign.get());
    QCOMPARE(units.count(), int(shop().campaign->getNumberOfUnits()));
}

void TestChoiceLists::units()
{
    QComboBox box;
    QList<unsigned int> ids;
    fillUnitComboBox(&box, &ids, UnitType::Mass, shop().campaign.get());
    // The campaign's own order is the reference: the box has to keep it, entry by entry.
    const QList<Unit *> mass = shop().campaign->getAllUnitsOfType(UnitType::Mass);
    QCOMPARE(box.count(), mass.size());
    QVERIFY(entries(box).contains(QStringLiteral("kg")));
    // The count comparison above returns on a mismatch, so mass.at(i) stays in range.
    for (int i = 0; i < box.count(); ++i) {
        QCOMPARE(box.itemText(i), mass.at(i)->getAbbreviation());
        // The id list carries internal ids, not the stored ids that ChoiceEntries works with;
        // alikeEntriesToldApart() goes from one to the other through getUnit().
        QCOMPARE(ids.at(i), mass.at(i)->getInternalId());
    }
}

void TestChoiceLists::taxes()
{
    // An inactive tax is not listed, which leaves two entries with the ids 0 and 1.
    shop().eco->setStatus(false);
    QListWidget list;
    QList<unsigned int> ids;
    fillTaxList(&list, &ids, shop().campaign.get());
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->text(), QStringLiteral("VAT"));
    QCOMPARE(list.item(0)->checkState(), Qt::Checked); // selected by default
    QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);
    // A tax that starts unchecked must still be open to the user's tick.
    QVERIFY(list.item(1)->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(ids, (QList<unsigned int>{0, 1}));
    // With no active tax left, refilling the same list must clear both the items and the ids of
    // the first fill.
    shop().vat->setStatus(false);
    shop().luxury->setStatus(false);
    fillTaxList(&list, &ids, shop().campaign.get());
    QCOMPARE(list.count(), 0);
    QVERIFY(ids.isEmpty());
}


/** Entries of one text are told apart, each carrying its object's stored id; the others
 *  keep their plain text. */
void TestChoiceLists::alikeEntriesToldApart()
{
    Campaign *campaign = shop().campaign.get();
    // Takes a stored id, as ById says, and uses the object found without a null check, so the id
    // must exist in the campaign.
    const auto formatted = [campaign](ObjectType p_type, quint32 p_id) {
        return campaign->getObject(p_type, p_id, TypeID::ById)->getFormattedId();
    };

    // The standard gallons by their names; the rest of the volumes plain.
    QComboBox volumes;
    // Shared by the fills of this test, each of which replaces its contents; read it only after
    // the fill it belongs to.
    QList<unsigned int> ids;
    fillUnitComboBox(&volumes, &ids, UnitType::Volume, campaign);
    // Entries are looked up by stored id, not by position, so the order of the volumes does not
    // matter here.
    QCOMPARE(volumes.itemText(ChoiceEntries::entryOf(volumes, 1032)), QStringLiteral("gal (US Gallon)"));
    QCOMPARE(volumes.itemText(ChoiceEntries::entryOf(volumes, 1033)), QStringLiteral("gal (Imperial Gallon)"));
    QCOMPARE(volumes.itemText(ChoiceEntries::entryOf(volumes, 1003)), QStringLiteral("L"));
    for (int entry = 0; entry < volumes.count(); ++entry)
        QCOMPARE(ChoiceEntries::id(volumes, entry), campaign->getUnit(ids.at(entry))->getId());

    // Two of one abbreviation and one name: every distinction. Listed by name, two of one
    // name: by their formatted ids.
    const Unit *pint = campaign->addUnit(QStringLiteral("Pint"), QStringLiteral("pt"), UnitType::Volume);
    const Unit *otherPint = campaign->addUnit(QStringLiteral("Pint"), QStringLiteral("pt"), UnitType::Volume);
    fillUnitComboBox(&volumes, &ids, UnitType::Volume, campaign);
    QCOMPARE(volumes.itemText(ChoiceEntries::entryOf(volumes, otherPint->getId())),
             QStringLiteral("pt (Pint, %1)").arg(otherPint->getFormattedId()));
    QComboBox units;
    fillChoiceComboBox(&units, &ids, 16, campaign);
    QCOMPARE(units.itemText(ChoiceEntries::entryOf(units, pint->getId())),
             QStringLiteral("Pint (%1)").arg(pint->getFormattedId()));
    // This box lists units by name, so the two gallons no longer share a text and nothing is added
    // to either.
    QCOMPARE(units.itemText(ChoiceEntries::entryOf(units, 1033)), QStringLiteral("Imperial Gallon"));

    // Categories of one name by their formatted ids; an inactive one added to the filled
    // box is told apart from its active twin.
    const quint32 twin = campaign->addProductCat(QStringLiteral("Groceries"))->getId();
    const quint32 third = campaign->addProductCat(QStringLiteral("Groceries"))->getId();
    // Inactive, so the fill below lists two Groceries and not three.
    campaign->getProductCat(third, TypeID::ById)->setStatus(false);
    QComboBox categories;
    fillChoiceComboBox(&categories, &ids, 11, campaign);
    QCOMPARE(entries(categories),
             (QStringList{QStringLiteral("Groceries (%1)").arg(formatted(ObjectType::ProductCat, shop().groceries->getId())),
                          QStringLiteral("Groceries (%1)").arg(formatted(ObjectType::ProductCat, twin))}));
    // The id list is not passed, so ids still holds only what the fill gave; the box itself
    // carries the stored id of the added entry.
    ChoiceEntries::addApart(&categories, *campaign->getProductCat(third, TypeID::ById), QStringLiteral("Groceries"));
    QCOMPARE(categories.itemText(2), QStringLiteral("Groceries (%1)").arg(formatted(ObjectType::ProductCat, third)));
    QVERIFY(ChoiceEntries::select(&categories, twin));
    QCOMPARE(categories.currentIndex(), 1);
    QCOMPARE(ChoiceEntries::chosenId(categories), twin);
    // An id that no entry carries is refused, and the current entry stays as it was.
    QVERIFY(!ChoiceEntries::select(&categories, 999));
    QCOMPARE(categories.currentIndex(), 1);

    // Taxes alike.
    const quint32 otherVat = campaign->addTax(QStringLiteral("VAT"), 9.975f, false)->getId();
    QListWidget taxes;
    fillTaxList(&taxes, &ids, campaign);
    // Only the two taxes named VAT get their ids added; Luxury, listed between them, keeps its
    // plain name.
    QCOMPARE(taxes.item(0)->text(), QStringLiteral("VAT (%1)").arg(formatted(ObjectType::Tax, shop().vat->getId())));
    QCOMPARE(taxes.item(1)->text(), QStringLiteral("Luxury"));
    QCOMPARE(taxes.item(3)->text(), QStringLiteral("VAT (%1)").arg(formatted(ObjectType::Tax, otherVat)));
    QCOMPARE(ChoiceEntries::id(taxes.item(3)), otherVat);
}

void TestChoiceLists::chosenUnit_data()
{
    QTest::addColumn<QString>("chosen"); // the entry made current first
    QTest::addColumn<QString>("typed");  // then the box's text, when not empty
    QTest::addColumn<QString>("unit");   // the abbreviation and name of the unit found; empty: none
    QTest::newRow("the second gallon chosen") << "gal (Imperial Gallon)" << "" << "gal Imperial Gallon";
    QTest::newRow("the first gallon chosen") << "gal (US Gallon)" << "" << "gal US Gallon";
    QTest::newRow("the shown text of the second gallon typed") << "L" << "gal (Imperial Gallon)" << "gal Imperial Gallon";
    QTest::newRow("another listed unit typed over the chosen one") << "gal (US Gallon)" << "mL" << "mL Milliliter";
    // "gal" alone fits both gallons, so no unit may be picked in their place.
    QTest::newRow("an abbreviation of two listed units: none") << "L" << "gal" << "";
    QTest::newRow("a unit of another type, which the window refuses") << "L" << "kg" << "kg Kilogram";
    QTest::newRow("no unit") << "L" << "zz" << "";
    // A single space is used because an empty string would mean that nothing is typed at all. The
    // space passes the isEmpty() check, and trimmed() then clears the box's text.
    QTest::newRow("nothing") << "L" << " " << "";
}

/** The unit a unit box names: the entry chosen, or the one typed, by its stored id. */
void TestChoiceLists::chosenUnit()
{
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, unit);
    QComboBox box;
    // setEditText() has an effect only on an editable box.
    box.setEditable(true);
    QList<unsigned int> ids;
    fillUnitComboBox(&box, &ids, UnitType::Volume, shop().campaign.get());
    // findText() gives -1 for a missing entry; the text comparison that follows catches that.
    box.setCurrentIndex(box.findText(chosen));
    QCOMPARE(box.currentText(), chosen);
    // setEditText() changes the text but not the current index. In the "mL" row the US gallon is
    // still the current entry while the text names another unit, and the text must win.
    if (!typed.isEmpty())
        box.setEditText(typed.trimmed());
    // The leading :: reaches the global function; without it the name would mean this test slot.
    const Unit *found = ::chosenUnit(box, *shop().campaign);
    // A null result becomes an empty string, which is how the rows write "none".
    QCOMPARE(found ? found->getAbbreviation() + QLatin1Char(' ') + found->getName() : QString(), unit);
    QCOMPARE(box.count(), int(ids.size())); // nothing typed is added
}


/** Boxes of long names in a window fitted to its form: each name whole where the screen
 *  holds the window so, and only where it does not a box cut, by no more than the screen
 *  lacks (the others whole, the cut one longer than a dozen characters). */
void TestChoiceLists::longNamesTakeWhatTheScreenHolds_data()
{
    QTest::addColumn<bool>("sideBySide");
    // The width each box's name needs, as a share of the screen's; a share of 0 leaves the box out.
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<bool>("firstWhole");
    QTest::addColumn<bool>("secondWhole");
    // The second box is left out by its share of 0, so its secondWhole is never read.
    QTest::newRow("a name of half the screen") << false << 0.5 << 0.0 << true << false;
    QTest::newRow("a name of two thirds below a short one") << false << 0.67 << 0.1 << true << true;
    QTest::newRow("a name wider than the screen above one of a third") << false << 1.3 << 0.33 << false << true;
    // Two shares of 0.33 need about 0.66 of the screen and fit; in the next row two of 0.67 need
    // about 1.34, so both boxes are cut.
    QTest::newRow("two names of a third side by side") << true << 0.33 << 0.33 << true << true;
    QTest::newRow("two names of two thirds side by side") << true << 0.67 << 0.67 << false << false;
}

void TestChoiceLists::longNamesTakeWhatTheScreenHolds()
{
    QFETCH(bool, sideBySide);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(bool, firstWhole);
    QFETCH(bool, secondWhole);

    QWidget window;
    auto *form = new QFormLayout;
    auto *boxes = new QHBoxLayout;
    // Indexes here have to match those of whole below. They do because only the second share is
    // ever 0, so leaving a box out shifts nothing.
    QList<QComboBox *> fitted;
    for (const double share : {first, second}) {
        if (share == 0)
            continue;
        auto *box = new QComboBox;
        // Called while the box is still empty, so the fit has to take in entries added afterwards.
        fitChoiceToEntries(box);
        box->addItems({QStringLiteral("Cash"), nameOfShare(*box, share)});
        if (sideBySide)
            boxes->addWidget(box);
        else
            form->addRow(QStringLiteral("Category :"), box);
        fitted << box;
    }
    if (sideBySide)
        form->addRow(QStringLiteral("Categories :"), boxes);
    window.setLayout(form);
    // Needs the finished form, and comes before show() so that the window opens at its fitted
    // size.
    WindowGeometry::fitToForm(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect room = window.screen()->availableGeometry();
    // Retried, since the window system may settle the size only after the window is exposed.
    // FrameRoom is the part of the width kept back from the window's content.
    QTRY_VERIFY(window.width() <= room.width() - WindowGeometry::FrameRoom.width());
    QTRY_VERIFY(window.width() >= window.minimumSizeHint().width());
    // The row's name goes into the picture's name with spaces turned into dashes, so the rows do
    // not overwrite each other's pictures.
    QVERIFY(KelvorTest::shoot(window, QStringLiteral("foundation/longchoices-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    const QList<bool> whole{firstWhole, secondWhole};
    // A cut box must stay wider than twice this: at an average of 8 pixels a character, dozen is
    // 96 and the box needs more than 192.
    const int dozen = fitted.first()->fontMetrics().averageCharWidth() * 12;
    for (int i = 0; i < fitted.size(); ++i) {
        const QComboBox *box = fitted.at(i);
        const int needed = choiceWidth(*box, box->count());
        if (whole.at(i))
            QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("box %1 has %2 of %3 pixels").arg(i).arg(box->width()).arg(needed)));
        else
            QVERIFY2(box->width() < needed && box->width() > 2 * dozen,
                     qPrintable(QStringLiteral("box %1 has %2 of %3 pixels").arg(i).arg(box->width()).arg(needed)));
    }
}

/** The taxes' list in a window fitted to its form (or to a form whose fields scroll down
 *  in their own area, as a page's New form does): every tax's name whole beside its box
 *  where the screen holds it, the list scrolling across only where the screen lacks the
 *  width, the window within the screen. */
void TestChoiceLists::taxNamesWholeWhereTheScreenHoldsThem_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("scrolling");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a name of a third of the screen") << 0.33 << false << true;
    QTest::newRow("a name wider than the screen") << 1.3 << false << false;
    QTest::newRow("a name of half the screen, in fields that scroll down") << 0.5 << true << true;
    QTest::newRow("a name wider than the screen, in fields that scroll down") << 1.3 << true << false;
}

void TestChoiceLists::taxNamesWholeWhereTheScreenHoldsThem()
{
    QFETCH(double, share);
    QFETCH(bool, scrolling);
    QFETCH(bool, whole);
    QWidget window;
    // The plain form sits directly on the window. The scrolling one needs a widget of its own,
    // which the area takes over in setWidget().
    auto *fields = scrolling ? new QWidget : &window;
    auto *form = new QFormLayout(fields);
    auto *list = new QListWidget;
    form->addRow(QStringLiteral("Taxes :"), list);
    if (scrolling) {
        auto *area = new FormScrollArea;
        area->setWidgetResizable(true);
        // With no bar across on the area, a lack of width has to show in the list's own scroll
        // bar, which is what the test reads.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(fields);
        new ScrollFit(area, 200);
        (new QVBoxLayout(&window))->addWidget(area);
    }
    // Never shown; it only lends nameOfShare() its font and screen.
    QComboBox measure;
    // Renamed before the fill, and filled before the window is fitted, so that the fit meets the
    // long name.
    shop().luxury->setName(nameOfShare(measure, share));
    QList<unsigned int> ids;
    fillTaxList(list, &ids, shop().campaign.get());
    WindowGeometry::fitToForm(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect room = window.screen()->availableGeometry();
    // frameGeometry() counts the window's frame, which width() leaves out.
    QTRY_VERIFY(window.frameGeometry().width() <= room.width());
    // A scroll bar's maximum is 0 when there is nothing to scroll to, which means the longest name
    // is shown whole.
    QCOMPARE(list->horizontalScrollBar()->maximum() == 0, whole);
    // A name may be cut only once the window has taken all the width it is allowed, hence the
    // exact comparison.
    if (!whole)
        QCOMPARE(window.width(), room.width() - WindowGeometry::FrameRoom.width());
}

// The class is declared in a .cpp file with Q_OBJECT, so the .moc file included below must stay
// for its meta-object code to be built.
KELVOR_TEST(TestChoiceLists)

} // namespace ChoiceListsTests
#include "tst_choicelists.moc"
