#include "support/testregistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace EveryStoreCheckedTests {

namespace {

const QString kSources = QStringLiteral(KELVOR_GUI_SOURCES);

/** One function of a source, or one initializer at namespace scope (a table of lambdas):
 *  its name and its text, signature included. */
struct SourceUnit
{
    QString file;
    QString name;
    QString text;
};

/** The source with comments, string and character literals blanked out (line breaks
 *  kept), so that braces and calls are read from the code alone. */
QString codeOnly(const QString &p_source)
{
    QString code = p_source;
    const qsizetype size = code.size();
    const auto blank = [&](qsizetype p_from, qsizetype p_to) {
        for (qsizetype i = p_from; i < p_to && i < size; ++i) {
            if (code.at(i) != QLatin1Char('\n'))
                code[i] = QLatin1Char(' ');
        }
    };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < size ? code.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const qsizetype end = code.indexOf(QLatin1Char('\n'), i);
            blank(i, end < 0 ? size : end);
            i = end < 0 ? size : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            blank(i, end < 0 ? size : end + 2);
            i = end < 0 ? size : end + 1;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !code.at(i - 1).isLetterOrNumber())) {
            const qsizetype open = code.indexOf(QLatin1Char('('), i + 2);
            const QString close = QLatin1Char(')') + code.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = code.indexOf(close, open);
            blank(i + 1, end < 0 ? size : end + close.size() - 1);
            i = end < 0 ? size : end + close.size() - 1;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && code.at(i - 1).isDigit()))) {
            qsizetype end = i + 1;
            while (end < size && code.at(end) != c)
                end += code.at(end) == QLatin1Char('\\') ? 2 : 1;
            blank(i + 1, end);
            i = end;
        }
    }
    // Preprocessor lines hold no code of a unit.
    static const QRegularExpression directive(QStringLiteral(R"(^[ \t]*#[^\n]*)"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : directive.globalMatch(code))
        blank(match.capturedStart(), match.capturedEnd());
    return code;
}

/** The name a unit is known by: the first name called at the top of its head (a
 *  function's own name; macros, in capitals, are passed), else the name an initializer
 *  gives. */
QString unitName(const QString &p_head)
{
    static const QRegularExpression called(QStringLiteral(R"(([A-Za-z_~][\w:~]*)\s*\()"));
    static const QRegularExpression macro(QStringLiteral(R"(^[A-Z0-9_]+$)"));
    for (const QRegularExpressionMatch &match : called.globalMatch(p_head)) {
        const QString before = p_head.left(match.capturedStart());
        const qsizetype depth = before.count(QLatin1Char('(')) - before.count(QLatin1Char(')'));
        if (depth == 0 && !match.captured(1).section(QStringLiteral("::"), -1).contains(macro))
            return match.captured(1);
    }
    static const QRegularExpression initialized(QStringLiteral(R"(([A-Za-z_]\w*)\s*=\s*$)"));
    const QRegularExpressionMatch match = initialized.match(p_head.trimmed());
    return match.hasMatch() ? match.captured(1) : QStringLiteral("?");
}

/** The functions and namespace-scope initializers of a source, in order. Namespaces,
 *  classes and the like are walked into; every other block at their level is a unit. */
QList<SourceUnit> unitsOf(const QString &p_file, const QString &p_source)
{
    static const QRegularExpression container(QStringLiteral(R"(\b(namespace|extern|class|struct|enum|union)\b[^;{}()]*$)"));
    const QString code = codeOnly(p_source);
    QList<SourceUnit> units;
    // For each open block, whether it is a container (units live inside it).
    QList<bool> containers;
    qsizetype unitStart = 0;
    qsizetype bodyStart = -1;
    int unitDepth = -1;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const bool atContainerLevel = std::all_of(containers.cbegin(), containers.cend(), [](bool p_c) { return p_c; });
        if (c == QLatin1Char('{')) {
            if (atContainerLevel) {
                const QString head = code.mid(unitStart, i - unitStart);
                const bool isContainer = container.match(head).hasMatch();
                containers.append(isContainer);
                if (!isContainer) {
                    bodyStart = i;
                    unitDepth = int(containers.size());
                }
            } else {
                containers.append(false);
            }
        } else if (c == QLatin1Char('}') && !containers.isEmpty()) {
            const bool closingUnit = int(containers.size()) == unitDepth;
            containers.removeLast();
            if (closingUnit) {
                const QString head = code.mid(unitStart, bodyStart - unitStart);
                units.append({p_file, unitName(head), code.mid(unitStart, i + 1 - unitStart)});
                unitDepth = -1;
            }
            if (std::all_of(containers.cbegin(), containers.cend(), [](bool p_c) { return p_c; }))
                unitStart = i + 1;
        } else if (c == QLatin1Char(';') && atContainerLevel) {
            unitStart = i + 1;
        }
    }
    return units;
}

/** The writes that reach the campaign's storage: an object saved, an object added to or
 *  removed from the campaign, a period closed, another campaign's parts imported, a
 *  setting of the web site stored through the web interface (reached as `web()`, `m_web`,
 *  `getWebInterface()` or `site`). The campaign's own settings are not among them: their
 *  setters tell a refusal themselves (databaseWriteFailed, which the main window shows). */
QStringList writesIn(const QString &p_text)
{
    static const QRegularExpression write(QStringLiteral(
        R"((\w+)\s*(?:->|\.)\s*save\(\s*\)|[cC]ampaign\)?(?:\(\))?\s*(?:->|\.)\s*((?:add|remove)[A-Z]\w*|closeCurrentPeriod|importCampaign)\s*\()"
        R"(|\b(?:\w*[wW]eb\w*(?:\(\))?|site)\s*->\s*(?:setProperty|changeWebsiteUrl|setupPXN)\s*\()"));
    static const QRegularExpression painter(QStringLiteral("painter"), QRegularExpression::CaseInsensitiveOption);
    QStringList writes;
    for (const QRegularExpressionMatch &match : write.globalMatch(p_text)) {
        if (!match.captured(1).contains(painter))
            writes << match.captured(0).simplified();
    }
    return writes;
}

bool namesTheCheck(const QString &p_text)
{
    static const QRegularExpression check(QStringLiteral(R"(\b(StoreCheck|StorageWatch)\b)"));
    return p_text.contains(check);
}

QList<SourceUnit> programUnits()
{
    QList<SourceUnit> units;
    QDirIterator sources(kSources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            units << unitsOf(path.mid(kSources.size() + 1), QString::fromUtf8(file.readAll()));
    }
    return units;
}

const SourceUnit *find(const QList<SourceUnit> &p_units, const QString &p_file, const QString &p_name)
{
    for (const SourceUnit &unit : p_units) {
        if (unit.file == p_file && unit.name == p_name)
            return &unit;
    }
    return nullptr;
}

/** A unit that writes without naming the check itself: what it is, and the unit that
 *  answers for its refusals (the check it runs under, or the refusal handling of its
 *  own) with the texts that show it there. */
struct Answered
{
    const char *file;
    const char *unit;
    const char *byFile;
    const char *byUnit;
    QStringList shownBy;
};

const QList<Answered> &answeredElsewhere()
{
    // The object editor's hooks run under the check of its store.
    const auto editorHook = [](const char *p_file, const char *p_unit, const char *p_hook) {
        return Answered{p_file, p_unit, "editing/editorstore.cpp", "EditorStore::add",
                        {QStringLiteral("StoreCheck"), QString::fromLatin1(p_hook)}};
    };
    const auto pageCopy = [](const char *p_unit) {
        return Answered{"pages/objectcopies.cpp", p_unit, "pages/objectpage.cpp", "ObjectPage::addViaCopy",
                        {QStringLiteral("StoreCheck"), QStringLiteral("m_row.copy(")}};
    };
    static const QList<Answered> rows{
        editorHook("editing/catalogueeditors.cpp", "service", "m_type.create("),
        editorHook("editing/catalogueeditors.cpp", "tax", "m_type.create("),
        editorHook("editing/moneyeditors.cpp", "addPayments", "m_type.addAll("),
        editorHook("editing/moneyeditors.cpp", "paymentMode", "m_type.create("),
        editorHook("editing/moneyeditors.cpp", "donation", "m_type.create("),
        editorHook("editing/moneyeditors.cpp", "expense", "m_type.create("),
        editorHook("editing/peopleeditors.cpp", "donator", "m_type.create("),
        editorHook("editing/peopleeditors.cpp", "supplier", "m_type.create("),
        editorHook("editing/peopleeditors.cpp", "user", "m_type.create("),
        editorHook("editing/setupeditors.cpp", "unit", "m_type.create("),
        {"editing/productplu.cpp", "categoryFor", "editing/productplu.cpp", "ProductPLU::storeNewPLU",
         {QStringLiteral("StoreCheck"), QStringLiteral("categoryFor(")}},
        // The order and delivery dialogs add through their series' traits.
        {"entry/ordertraits.cpp", "OrderTraits::first", "entry/orderacceptance.cpp", "OrderAcceptance::run",
         {QStringLiteral("StoreCheck"), QStringLiteral("addWhole()")}},
        {"entry/ordertraits.cpp", "OrderTraits::second", "entry/orderacceptance.cpp", "OrderAcceptance::run",
         {QStringLiteral("StoreCheck"), QStringLiteral("addWhole()")}},
        // A new PLU or discount is added whole by a unit of its own, under the check of OK.
        {"catalogue/frmplu.cpp", "frmPLU::addWhole", "catalogue/frmplu.cpp", "frmPLU::accept",
         {QStringLiteral("StoreCheck"), QStringLiteral("addWhole()")}},
        {"catalogue/frmdiscount.cpp", "frmDiscount::addWhole", "catalogue/frmdiscount.cpp", "frmDiscount::accept",
         {QStringLiteral("StoreCheck"), QStringLiteral("addWhole()")}},
        {"entry/orderacceptance.cpp", "OrderAcceptance::vendorsCustomer", "entry/orderacceptance.cpp",
         "OrderAcceptance::run", {QStringLiteral("StoreCheck"), QStringLiteral("vendorsCustomer()")}},
        {"entry/deliverytraits.cpp", "DeliveryTraits::first", "entry/deliveryacceptance.cpp", "DeliveryAcceptance::run",
         {QStringLiteral("StoreCheck"), QStringLiteral("traits.add(")}},
        {"entry/deliverytraits.cpp", "DeliveryTraits::second", "entry/deliveryacceptance.cpp",
         "DeliveryAcceptance::run", {QStringLiteral("StoreCheck"), QStringLiteral("traits.add(")}},
        // A page's Add Via Copy makes the copy of its row.
        pageCopy("customer"), pageCopy("vendor"), pageCopy("product"), pageCopy("service"),
        pageCopy("plu"), pageCopy("discount"), pageCopy("order"), pageCopy("delivery"), pageCopy("order2"),
        pageCopy("delivery2"),
        // Batches that keep all or nothing in one transaction and tell the refusal themselves.
        {"exchange/importcreator.cpp", "ImportCreator::make", "exchange/importcreator.cpp", "ImportCreator::create",
         {QStringLiteral("SqlTransaction"), QStringLiteral("storageError")}},
        // On a campaign server the rows are stored apart, under the import's own check.
        {"exchange/importcreator.cpp", "ImportCreator::make", "exchange/frmbatchimport.cpp", "frmBatchImport::accept",
         {QStringLiteral("StoreCheck"), QStringLiteral("check.refused()")}},
        {"exchange/importcreator.cpp", "ImportCreator::withdraw", "exchange/importcreator.cpp", "ImportCreator::create",
         {QStringLiteral("SqlTransaction"), QStringLiteral("withdraw(")}},
        // The web site's setup stores its settings and tells a refusal in its own words.
        {"web/frmpxnwizard.cpp", "frmPXNWizard::accept", "web/frmpxnwizard.cpp", "frmPXNWizard::accept",
         {QStringLiteral("getLastDBError"), QStringLiteral("tell(")}},
        // A new campaign is filled by the wizard, which tells the first refused write.
        {"setup/campaigncreation.cpp", "fill", "setup/campaigncreation.cpp", "fill",
         {QStringLiteral("databaseWriteFailed"), QStringLiteral("writeError")}},
    };
    return rows;
}

} // namespace

/** Every write a window makes through the campaign runs under the refusal check
 *  (StoreCheck, or the core's StorageWatch it rests on), so that a refused write is told
 *  and the window keeps what was entered. The program's sources are read: each function
 *  that writes must name the check, or be listed here with the unit that answers for its
 *  refusals, which must show it. A new window that writes without the check fails here,
 *  whether or not a test drives it. */
class TestEveryStoreChecked : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theReaderFindsWritesAndTheirChecks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("unchecked");
        QTest::newRow("a save outside the check")
            << "void Page::pay() { Delivery *d = get(); d->setIsPaid(true); d->save(); }" << QStringList{"Page::pay"};
        QTest::newRow("the check in the same function")
            << "void Page::pay() { StoreCheck check(*c, this, t); d->save(); check.refused(); }" << QStringList();
        QTest::newRow("a check handed in")
            << "void apply(StoreCheck &p_check) { m_campaign.removeOrder(1, TypeID::ById); }" << QStringList();
        QTest::newRow("an addition in a lambda of a table")
            << "namespace { const QList<Row> rows = { {[](Campaign &campaign) { return campaign.addOrder(); }} }; }"
            << QStringList{"rows"};
        QTest::newRow("words in comments and texts are no writes")
            << "// campaign->addOrder(\nvoid f() { tr(\"object->save()\"); /* m_campaign->removePLU( */ }" << QStringList();
        QTest::newRow("a painter's save is no write")
            << "void Style::draw() { painter->save(); painter->restore(); }" << QStringList();
        QTest::newRow("a class body is walked into")
            << "class A { void f() { x.save(); } };" << QStringList{"f"};
        QTest::newRow("a setting of the web site")
            << "void Tab::save() { web()->setProperty(p, t); }\nvoid Tab::url(W *site) { site->changeWebsiteUrl(u); }"
            << QStringList{"Tab::save", "Tab::url"};
        QTest::newRow("a widget's property is no write")
            << "void f(QWidget *w) { w->setProperty(Name, true); }" << QStringList();
        QTest::newRow("a braced initializer in a function stays in it")
            << "void g() { QList<int> a{1, 2}; if (a.isEmpty()) { o->save(); } }" << QStringList{"g"};
    }
    void theReaderFindsWritesAndTheirChecks()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, unchecked);
        QStringList found;
        for (const SourceUnit &unit : unitsOf(QStringLiteral("t.cpp"), source)) {
            if (!writesIn(unit.text).isEmpty() && !namesTheCheck(unit.text))
                found << unit.name;
        }
        QCOMPARE(found, unchecked);
    }

    void everyWriteRunsUnderTheCheck()
    {
        const QList<SourceUnit> units = programUnits();
        QVERIFY2(units.size() > 1000, qPrintable(QStringLiteral("read %1 functions in %2").arg(units.size()).arg(kSources)));
        QStringList unchecked;
        for (const SourceUnit &unit : units) {
            const QStringList writes = writesIn(unit.text);
            if (writes.isEmpty() || namesTheCheck(unit.text))
                continue;
            const auto listed = std::any_of(answeredElsewhere().cbegin(), answeredElsewhere().cend(), [&](const Answered &p_row) {
                return unit.file == QLatin1String(p_row.file) && unit.name == QLatin1String(p_row.unit);
            });
            if (!listed)
                unchecked << QStringLiteral("%1 %2: %3").arg(unit.file, unit.name, writes.join(QStringLiteral(", ")));
        }
        QVERIFY2(unchecked.isEmpty(),
                 qPrintable(QStringLiteral("these functions write through the campaign without StoreCheck: ")
                            + unchecked.join(QStringLiteral(" | "))));
    }

    void everyListedUnitIsAnsweredFor()
    {
        const QList<SourceUnit> units = programUnits();
        for (const Answered &row : answeredElsewhere()) {
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(row.file), QLatin1String(row.unit));
            const SourceUnit *unit = find(units, QLatin1String(row.file), QLatin1String(row.unit));
            QVERIFY2(unit, qPrintable(name + QStringLiteral(": no such function any more")));
            QVERIFY2(!writesIn(unit->text).isEmpty() && !namesTheCheck(unit->text),
                     qPrintable(name + QStringLiteral(": needs no row any more")));
            const SourceUnit *by = find(units, QLatin1String(row.byFile), QLatin1String(row.byUnit));
            QVERIFY2(by, qPrintable(name + QStringLiteral(": its answering function is gone")));
            for (const QString &shown : row.shownBy)
                QVERIFY2(by->text.contains(shown), qPrintable(name + QStringLiteral(": its answering function lacks ") + shown));
        }
    }
};

KELVOR_TEST(TestEveryStoreChecked)

} // namespace EveryStoreCheckedTests
#include "tst_everystorechecked.moc"
