/*
 * Drives a ZOVParser over small documents holding <?zov ... ?> code tags and checks three things
 * after a run: the text returned, the success flag and the parser's last error. A fresh shop and
 * parser are built before each case, and most cases go through one helper that puts a known marker
 * into the last error before parsing. Table-driven cases cover tag scanning, the functions scripts
 * can call and the isolation of one tag from the next. The remaining cases cover failures, time,
 * memory and nesting limits, a stop from another thread, and the survival of campaign objects that
 * scripts have touched.
 */
#include "campaign/organization.h"
#include "people/customer.h"
#include "reports/reportshop.h"
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <ctime>
#include <pthread.h>
#include <thread>

namespace CodeTagsTests {

using namespace KELVOR;

namespace {

// Marks the parser's last error, so that a case can tell whether a pass changed it.
const QString Untouched = QStringLiteral("Untouched.Marker");

// A tag that prints itself: it runs forever unless re-expansion is bounded. Its text
// holds neither a start nor an end tag of its own.
const QString SelfReproducing = QStringLiteral(
    "<?zov var s = 'var s = X; print(\"<\" + \"?zov \" + s.replace(\"X\", JSON.stringify(s)) + \" ?\" + \">\");';"
    " print(\"<\" + \"?zov \" + s.replace(\"X\", JSON.stringify(s)) + \" ?\" + \">\"); ?>");

} // namespace

// Slots ending in _data fill the table for the slot of the same name without the suffix; Qt Test
// pairs them by name, so both must be renamed together.
class TestCodeTags : public QObject
{
    Q_OBJECT

private:
    // Declared before the parser, so when the test object is destroyed the parser goes first and
    // the campaign it was given goes after it.
    std::unique_ptr<KelvorTest::ReportShop> m_shop;
    std::unique_ptr<ZOVParser> m_parser;

    // Parses a whole document after setting the last error to the marker. Pass p_ok with the
    // opposite of the expected outcome, so that the check also proves the parser wrote it.
    QString run(const QString &p_text, bool &p_ok, bool p_multiple = false, unsigned int p_id = 0)
    {
        ReportInfos infos;
        infos.multiple = p_multiple;
        // Asking for a value leaves its path as the last error, whether or not it is answered, so
        // asking for the marker plants it. The answer itself is of no interest.
        m_parser->getValue(Untouched, infos, nullptr);
        return m_parser->parseFile(p_text, infos, p_id, p_ok);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so limits, a
    // pending stop or changes to the campaign made by one case don't carry over to the next.
    void init()
    {
        m_shop = std::make_unique<KelvorTest::ReportShop>();
        QVERIFY(m_shop->isComplete());
        m_parser = std::make_unique<ZOVParser>(m_shop->campaign.get(), QString());
    }

    // The lastError column is compared in full. The marker there means the run recorded nothing; a
    // path means that a query was asked, even if it succeeded.
    void documents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("lastError");

        QTest::newRow("text without tags")
            << QStringLiteral("<p>a ?> b</p>") << false << QStringLiteral("<p>a ?> b</p>") << true << Untouched;
        // The id is put into the code as well as the text, before the code runs: the tag becomes
        // print('42' + 1), and text plus number joins to 421.
        QTest::newRow("object id everywhere in a document about one object")
            << QStringLiteral("id OBJECT_ID <?zov print('OBJECT_ID' + 1) ?>") << true
            << QStringLiteral("id 42 421") << true << Untouched;
        // The id 42 is passed here too, but without the multiple flag the placeholder stays as it
        // is.
        QTest::newRow("no object id in a document about the campaign")
            << QStringLiteral("id OBJECT_ID") << false << QStringLiteral("id OBJECT_ID") << true << Untouched;
        QTest::newRow("empty tag is removed") << QStringLiteral("a<?zov?>b") << false << QStringLiteral("ab")
                                              << true << Untouched;
        QTest::newRow("end tag before the first start tag stays")
            << QStringLiteral("?> a <?zov print(1) ?>") << false << QStringLiteral("?> a 1") << true << Untouched;
        // A var belongs to the tag's own function, so x is 5 in the first tag and undefined in the
        // second.
        QTest::newRow("tags run in order, sharing nothing")
            << QStringLiteral("<?zov var x = 5; print(x) ?>-<?zov print(typeof x) ?>") << false
            << QStringLiteral("5-undefined") << true << Untouched;
        // The inner tag's marks are split in two so that the outer scan doesn't see them; a whole
        // end tag inside the string would close the outer tag early. Once printed they join up,
        // and print(2 + 2) leaves 4.
        QTest::newRow("a printed tag runs in turn")
            << QStringLiteral("[<?zov print('<' + '?zov print(2 + 2) ?' + '>') ?>]") << false
            << QStringLiteral("[4]") << true << Untouched;
        // The tag prints "?zov print(3) ?>", which becomes a start tag only with the "<" already
        // standing before it. Rescanning must therefore reach back into the text before the
        // output, not begin at the output.
        QTest::newRow("a tag printed across the join with the text before")
            << QStringLiteral("<<?zov print('?zov print(3) ?' + '>') ?>") << false << QStringLiteral("3")
            << true << Untouched;
        QTest::newRow("missing end tag") << QStringLiteral("a <?zov print(1)") << false << QString() << false
                                         << QStringLiteral("Missing ZOV end tag");
        // Failure is for the whole document: the 1 already printed is not returned.
        QTest::newRow("second tag without end drops the first's output")
            << QStringLiteral("<?zov print(1) ?> <?zov print(2)") << false << QString() << false
            << QStringLiteral("Missing ZOV end tag");
        // An error while running differs from one while compiling: the output so far stays, the
        // document goes on and succeeds, and the last error is not touched.
        QTest::newRow("exception ends the tag, output kept")
            << QStringLiteral("<?zov print('a'); nosuch(); print('b') ?>!") << false << QStringLiteral("a!")
            << true << Untouched;
        QTest::newRow("query") << QStringLiteral("<?zov print(query('Campaign.Customer.1.Name')) ?>") << false
                               << QStringLiteral("Jones") << true << QStringLiteral("Campaign.Customer.1.Name");
        QTest::newRow("failed query answers empty and the tag goes on")
            << QStringLiteral("<?zov print('[' + query('No.Such') + ']') ?>") << false << QStringLiteral("[]")
            << true << QStringLiteral("No.Such");
        // The multiplication turns the text back into a number, 4.5 * 2 = 9; a + would have joined
        // text instead.
        QTest::newRow("number answers arrive as text")
            << QStringLiteral("<?zov print(query('Campaign.Customer.1.TotalAmount.Num') * 2) ?>") << false
            << QStringLiteral("9") << true << QStringLiteral("Campaign.Customer.1.TotalAmount.Num");
        QTest::newRow("tr of a text without translation")
            << QStringLiteral("<?zov print(tr('Paid')) ?>") << false << QStringLiteral("Paid") << true
            << QStringLiteral("Strings.tr(\"Paid\")");
        // This row and the next three pass a wrong argument list or a wrong parser. Each gets an
        // empty answer without an exception, and the path is not recorded; the brackets make the
        // empty answer visible.
        QTest::newRow("private_query needs two arguments")
            << QStringLiteral("<?zov print('[' + private_query('App.Name') + ']') ?>") << false
            << QStringLiteral("[]") << true << Untouched;
        QTest::newRow("private_query needs a parser")
            << QStringLiteral("<?zov print('[' + private_query('App.Name', campaign) + ']') ?>") << false
            << QStringLiteral("[]") << true << Untouched;
        QTest::newRow("private_query takes no third argument, undefined or not")
            << QStringLiteral("<?zov print('[' + private_query('App.Name', parser, undefined) + ']') ?>") << false
            << QStringLiteral("[]") << true << Untouched;
        QTest::newRow("private_query needs the parser's view, not a copy")
            << QStringLiteral("<?zov print('[' + private_query('App.Name', Object.assign({}, parser)) + ']') ?>")
            << false << QStringLiteral("[]") << true << Untouched;
        // query relies on the global parser, so replacing that leaves it empty, while
        // private_query still answers when given the saved original.
        QTest::newRow("query answers with the parser global replaced")
            << QStringLiteral("<?zov var p = parser; parser = {}; print('[' + query('App.Name') + '|'"
                              " + private_query('App.Name', p) + ']') ?>")
            << false << QStringLiteral("[|KELVOR VAQ]") << true << QStringLiteral("App.Name");
        // query looks up private_query when it is called, so a wrapper installed by the script
        // takes effect and adds its angle brackets.
        QTest::newRow("query asks private_query as the script has replaced it")
            << QStringLiteral("<?zov var ask = private_query; private_query = function(a, p) { return '<' + ask(a, p)"
                              " + '>'; }; print(query('App.Name')) ?>")
            << false << QStringLiteral("<KELVOR VAQ>") << true << QStringLiteral("App.Name");
        // print adds to the global content with the + operator: 5 + 3 gives the number 8, then
        // "ab" makes it "8ab" and null makes it "8abnull". Going through concat would yield "no".
        QTest::newRow("print adds as + does, whatever the script changes")
            << QStringLiteral("<?zov content = 5; print(3); String.prototype.concat = function() { return 'no'; };"
                              " print('a' + 'b'); print(null) ?>")
            << false << QStringLiteral("8abnull") << true << Untouched;
        // The label sits in single quotes and the value in double quotes, so each needs its own
        // kind of quote escaped. Without a fourth argument the colour is #004586.
        QTest::newRow("addDataRow escapes the label's first single quote")
            << QStringLiteral("<?zov addDataRow('1', \"Bob's\", '2') ?>") << false
            << QStringLiteral("<row id=\"1\" label='Bob&apos;s' value=\"2\" color=\"#004586\" />") << true
            << Untouched;
        QTest::newRow("addDataRow escapes every quote of the label and the value")
            << QStringLiteral("<?zov addDataRow('1', \"a'b'c\", 'x\"y\"', 'red') ?>") << false
            << QStringLiteral("<row id=\"1\" label='a&apos;b&apos;c' value=\"x&quot;y&quot;\" color=\"red\" />")
            << true << Untouched;
        // The number 2 as label ends the tag as an exception does: the x printed before stays, and
        // no row is added.
        QTest::newRow("addDataRow with a number label stops the tag")
            << QStringLiteral("<?zov print('x'); addDataRow(1, 2, '3') ?>") << false << QStringLiteral("x")
            << true << Untouched;
    }

    void documents()
    {
        QFETCH(QString, text);
        QFETCH(bool, multiple);
        QFETCH(QString, result);
        QFETCH(bool, ok);
        QFETCH(QString, lastError);

        // Starts as the opposite of the expected flag, so a parser that never set it would fail
        // the comparison below.
        bool done = !ok;
        QCOMPARE(run(text, done, multiple, 42), result);
        QCOMPARE(done, ok);
        QCOMPARE(m_parser->lastError(), lastError);
    }

    /** The tags of a document share one engine, and still each starts in the scope the
     *  prelude left: nothing one tag defines, replaces or deletes, among the globals or in
     *  the standard objects, reaches the next, even what cannot be undone in place. */
    void eachTagStartsAfresh_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("printed");
        QTest::newRow("a global assigned without var") << "x = 5" << "print(typeof x)" << "undefined";
        QTest::newRow("a global set through this") << "this.y = 1" << "print(typeof y)" << "undefined";
        // Indirect eval runs in the global scope, so this var makes a real global, unlike a var
        // written directly in a tag.
        QTest::newRow("a global made by indirect eval") << "(0, eval)('var z = 1')" << "print(typeof z)" << "undefined";
        QTest::newRow("a prelude function replaced") << "print = function() {}" << "print('kept')" << "kept";
        QTest::newRow("the query function replaced")
            << "query = function() { return 'no'; }" << "print(query('App.Name'))" << "KELVOR VAQ";
        QTest::newRow("the campaign global replaced") << "campaign = null" << "print(campaign.getCustomer(0).getName())"
                                                      << "Smith";
        QTest::newRow("a standard object replaced") << "Math = null" << "print(Math.max(1, 2))" << "2";
        QTest::newRow("a standard function deleted") << "delete JSON.stringify" << "print(JSON.stringify([1]))" << "[1]";
        QTest::newRow("a prototype's method replaced")
            << "Array.prototype.join = function() { return 'no'; }" << "print([1, 2].join('+'))" << "1+2";
        QTest::newRow("a property added to Object.prototype")
            << "Object.prototype.extra = 1" << "print(typeof ({}).extra)" << "undefined";
        // Property descriptors are ordinary objects and inherit from Object.prototype, so this
        // getter could also upset code that restores properties through descriptors.
        QTest::newRow("a getter put on Object.prototype")
            << "Object.defineProperty(Object.prototype, 'value', { get: function() { return 7; }, configurable: true })"
            << "print(typeof ({}).value)" << "undefined";
        QTest::newRow("a standard prototype changed")
            << "Object.setPrototypeOf(Array.prototype, null)" << "print([].hasOwnProperty('length'))" << "true";
        // Array iterators share this prototype. If the replaced next survived, the loop would end
        // at once and print 0 instead of 2.
        QTest::newRow("the iterators' prototype changed")
            << "Object.getPrototypeOf([][Symbol.iterator]()).next = function() { return { done: true }; }"
            << "var n = 0; for (var v of [1, 2]) ++n; print(n)" << "2";
        // Code compiled through the replaced constructor would print "wrong", so the tag's own
        // compilation must not depend on what a script left in Function.
        QTest::newRow("the Function constructor replaced")
            << "Function = function() { return function() { print('wrong'); }; }" << "print('right')" << "right";
        QTest::newRow("a view's function given a property")
            << "campaign.getCustomer.mark = 1" << "print(typeof campaign.getCustomer.mark)" << "undefined";
        // Freezing can't be reversed in JavaScript, nor can preventing extensions in the next row,
        // so putting properties back is not enough for these.
        QTest::newRow("a standard prototype frozen")
            << "Object.freeze(Array.prototype)" << "Array.prototype.x = 2; print([].x)" << "2";
        QTest::newRow("the global object made non-extensible")
            << "Object.preventExtensions(this)" << "w = 3; print(w)" << "3";
        // defineProperty makes a property non-configurable unless told otherwise, so it can't be
        // deleted afterwards.
        QTest::newRow("a permanent global")
            << "Object.defineProperty(this, 'kept', { value: 1 })" << "print(typeof kept)" << "undefined";
        QTest::newRow("a permanent property on a prototype")
            << "Object.defineProperty(String.prototype, 'kept', { value: 1 })" << "print(typeof ''.kept)" << "undefined";
    }

    void eachTagStartsAfresh()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, printed);
        // The second tag runs twice: the scope put back, or the engine made anew, holds on.
        const QString tag = QStringLiteral("<?zov %1 ?>|");
        bool ok = false;
        // The first tag must print nothing, hence the leading bar: for a leaked global the whole
        // result is "|undefined|undefined|".
        QCOMPARE(run(tag.arg(first) + tag.arg(second) + tag.arg(second), ok),
                 QStringLiteral("|%1|%1|").arg(printed));
        QVERIFY(ok);
    }

    // Zero is a valid id and must be filled in like any other, not taken to mean that there is
    // none.
    void objectIdZero()
    {
        bool ok = false;
        QCOMPARE(run(QStringLiteral("OBJECT_ID"), ok, true, 0), QStringLiteral("0"));
        QVERIFY(ok);
    }

    void syntaxErrorGivesEnginesMessage()
    {
        bool ok = true;
        QCOMPARE(run(QStringLiteral("a <?zov\nvar a = 1;\nvar b = (2;\n?> b"), ok), QString());
        QVERIFY(!ok);
        QVERIFY2(m_parser->lastError().startsWith(QLatin1String("SyntaxError")), qPrintable(m_parser->lastError()));
        QVERIFY2(m_parser->lastError().contains(QLatin1String("line 3")), qPrintable(m_parser->lastError()));

        // The message stays until a query is asked.
        const QString message = m_parser->lastError();
        // Takes bare code without tags. The same parser works again after the failure, and a
        // success does not clear the old message.
        QCOMPARE(m_parser->parseCodeTag(QStringLiteral("print(1)"), ok), QStringLiteral("1"));
        QVERIFY(ok);
        QCOMPARE(m_parser->lastError(), message);
        QCOMPARE(m_parser->parseCodeTag(QStringLiteral("print(query('App.Name'))"), ok), QStringLiteral("KELVOR VAQ"));
        QCOMPARE(m_parser->lastError(), QStringLiteral("App.Name"));
    }

    void codeThatDoesNotCompileRunsNothing()
    {
        // Closes the function body it is compiled into: none of it may run.
        bool ok = true;
        m_parser->parseCodeTag(QStringLiteral("}); campaign.setReportStyle('ran'); (function() {"), ok);
        QVERIFY(!ok);
        // Looks at the campaign itself, since a failed flag alone wouldn't tell whether the call
        // had already run.
        QVERIFY(m_shop->campaign->getReportStyle() != QLatin1String("ran"));
    }

    void runawayTagIsStopped()
    {
        // The limit is in milliseconds and its value appears in the error text. Both the "a "
        // before the tag and the printed b are dropped when it is passed.
        m_parser->setScriptTimeLimit(200);
        bool ok = true;
        QCOMPARE(run(QStringLiteral("a <?zov print('b'); while (true) {} ?>"), ok), QString());
        QVERIFY(!ok);
        QVERIFY2(m_parser->lastError().contains(QLatin1String("200 ms")), qPrintable(m_parser->lastError()));
        // The next document runs normally; it gets a limit no busy machine reaches, since
        // making its engine alone may take longer than the runaway's 200 ms.
        m_parser->setScriptTimeLimit(ZOVParser::DefaultScriptTimeLimit);
        // Running on the same parser shows that a timeout doesn't leave it interrupted.
        QCOMPARE(run(QStringLiteral("<?zov print(1) ?>"), ok), QStringLiteral("1"));
        QVERIFY(ok);
    }

    /** Another thread stops the running code at once (not the time limit, long after); a
     *  stop asked before the run holds for it; once cleared, the parser runs again. */
    void stopFromAnotherThread()
    {
        bool ok = true;
        // A value the parser would not return, so the empty output checked later proves that the
        // call came back and was assigned.
        QString output = QStringLiteral("not run");
        // Atomic because both threads use it while the code runs. The output and the flag are
        // plain variables, and may be read here only after the join.
        std::atomic<bool> ended = false;
        std::thread runner([&] {
            output = m_parser->parseCodeTag(QStringLiteral("print('a'); while (true) {}"), ok);
            ended = true;
        });
        // The stop comes once the runner has worked a while, in the endless loop by then
        // however busy the machine (its own processor time, not the time on the wall).
        clockid_t runnerClock{};
        QCOMPARE(::pthread_getcpuclockid(runner.native_handle(), &runnerClock), 0);
        // True after more than 0.1 s (100000000 ns) of the runner's processor time. Seconds are
        // tested too, because the nanoseconds start again from zero at each full second.
        const auto worked = [runnerClock] {
            timespec used{};
            ::clock_gettime(runnerClock, &used);
            return used.tv_sec > 0 || used.tv_nsec > 100000000;
        };
        // Also ends if the code returns by itself, so a script that fails early can't leave this
        // loop waiting for processor time that never comes.
        while (!ended && !worked())
            QThread::msleep(1);
        m_parser->stop();
        runner.join();
        QVERIFY(!ok);
        QCOMPARE(output, QString());
        QCOMPARE(m_parser->lastError(), QStringLiteral("The code was stopped."));

        // The stop stays in force after the run it ended: this harmless document is refused until
        // clearStop is called.
        QCOMPARE(run(QStringLiteral("<?zov print(1) ?>"), ok), QString());
        QVERIFY(!ok);
        m_parser->clearStop();
        QCOMPARE(run(QStringLiteral("<?zov print(1) ?>"), ok), QStringLiteral("1"));
        QVERIFY(ok);
    }

    /** One time limit serves all the tags of a document, and the engine's memory is
     *  bounded: the run stops with the error of the limit it passed. */
    void documentLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("error");
        // Each tag is busy for about 300 ms, so two take 600 and fit into 800, while the third
        // would bring the total to 900. The zero memory limit in that row must not end the run, as
        // the time error is expected.
        const QString slow = QStringLiteral("<?zov var t = Date.now(); while (Date.now() - t < 300) {} print('.'); ?>");
        QTest::newRow("three slow tags share the time") << slow + slow + slow << 800 << qint64(0)
                                                        << QStringLiteral("800 ms");
        // Eight characters doubled 23 times make 67108864, which is 64 MiB even at one byte each.
        // The time limit of a minute is there to leave the memory bound to be reached first.
        QTest::newRow("a doubling string stops at the memory bound")
            << QStringLiteral("<?zov var s = 'abcdefgh'; while (true) { s = s + s; print(s.charAt(s.length - 1)); } ?>")
            << 60000 << (qint64(64) << 20) << QStringLiteral("64 MiB");
    }

    void documentLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, milliseconds);
        QFETCH(qint64, bytes);
        QFETCH(QString, error);
        m_parser->setScriptTimeLimit(milliseconds);
        m_parser->setScriptMemoryLimit(bytes);
        bool ok = true;
        QCOMPARE(run(text, ok), QString());
        QVERIFY(!ok);
        QVERIFY2(m_parser->lastError().contains(error), qPrintable(m_parser->lastError()));
    }

    // Counterpart to the row with three slow tags: one of them alone passes under the same 800 ms,
    // so the failure there comes from the sum.
    void eachTagOfTheSlowOnesFitsAlone()
    {
        m_parser->setScriptTimeLimit(800);
        bool ok = false;
        QCOMPARE(m_parser->parseCodeTag(QStringLiteral("var t = Date.now(); while (Date.now() - t < 300) {} print('.');"), ok),
                 QStringLiteral("."));
        QVERIFY(ok);
    }

    // Each run replaces the tag by an identical one, so the text never grows and neither finishes
    // nor fails by itself; the depth count ends it. In the script, replace changes just the first
    // X, which keeps the X inside its own replace call intact.
    void selfReproducingTagStops()
    {
        bool ok = true;
        QCOMPARE(run(SelfReproducing, ok), QString());
        QVERIFY(!ok);
        QCOMPARE(m_parser->lastError(),
                 QStringLiteral("Code tags print code tags more than %1 levels deep.").arg(ZOVParser::MaxTagNesting));
    }

    void nestingBelowTheLimitRuns()
    {
        // Tags printed by tags, three levels deep, and many tags side by side at one level.
        QString text = QStringLiteral("<?zov print(\"<\" + \"?zov print('<' + '?zov print(7) ?' + '>') ?\" + \">\") ?>");
        // One tag prints 40 others, all at the same depth. Counting tags instead of levels could
        // refuse this, although nothing here nests deeply.
        text += QStringLiteral("<?zov for (var i = 0; i < 40; ++i) print('<' + '?zov print(1) ?' + '>') ?>");
        bool ok = false;
        QCOMPARE(run(text, ok), QStringLiteral("7") + QString(40, QLatin1Char('1')));
        QVERIFY(ok);
    }

    // Objects that a script has held still belong to C++. The script drops its references and
    // calls gc(), and the campaign must be whole afterwards.
    void campaignObjectsOutliveTheEngine()
    {
        Organization organization;
        organization.setName(QStringLiteral("Club"));
        m_shop->campaign->setOrganization(&organization);

        // Objects that slots hand to the script, objects passed back into slots, lists.
        const QString tag = QStringLiteral(
            "<?zov var alice = campaign.getCustomer(0);"
            " print(alice.getFirstName() + ' ' + alice.getOrders().length + ' ');"
            " var order = campaign.getOrder(0);"
            " print(order.getCustomer().getName() + ' ' + order.getNumberOfPLUs(campaign.getPLU(0)) + ' ');"
            " print(campaign.getOrganization().name + ' ');"
            " print(campaign.getCustomer(1).getOrders()[1].getVendor().getFirstName());"
            " alice = null; order = null; gc(); ?>");
        // The second pass walks the same objects again, so it would fail if the first had let the
        // script's collector destroy any of them.
        for (int pass = 0; pass < 2; ++pass) {
            bool ok = false;
            QCOMPARE(run(tag, ok), QStringLiteral("Alice 1 Smith 1 Club Victor"));
            QVERIFY(ok);
        }
        // Read from C++ after both passes, without the script engine in between: the same
        // customer, the same link from order to customer, and still three customers.
        QCOMPARE(m_shop->alice->getFirstName(), QStringLiteral("Alice"));
        QCOMPARE(m_shop->campaign->getOrder(0)->getCustomer(), m_shop->alice);
        QCOMPARE(m_shop->campaign->getNumberOfCustomers(), 3u);
    }

    // deleteLater is a public slot of QObject, so exposing objects with their slots could offer it
    // to scripts. It is checked on the campaign and on an object reached through it, and the two
    // "undefined" join into one word.
    void scriptsCannotDeleteCampaignObjects()
    {
        bool ok = false;
        QCOMPARE(run(QStringLiteral("<?zov print(typeof campaign.deleteLater + typeof campaign.getCustomer(0).deleteLater) ?>"), ok),
                 QStringLiteral("undefinedundefined"));
        QVERIFY(ok);
    }

    // Without a campaign the global exists and is null, not undefined, so scripts can test for it.
    // Queries about the application are still answered.
    void parserWithoutCampaign()
    {
        ZOVParser parser(nullptr, QString());
        bool ok = false;
        QCOMPARE(parser.parseFile(QStringLiteral("<?zov print(campaign === null) ?>:<?zov print(query('App.Version')) ?>"),
                                  ReportInfos(), 0, ok),
                 QStringLiteral("true:2.6"));
        QVERIFY(ok);
    }
};

KELVOR_TEST(TestCodeTags)

} // namespace CodeTagsTests
#include "tst_codetags.moc"
