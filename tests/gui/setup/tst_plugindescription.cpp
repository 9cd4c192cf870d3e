/*
 * Checks PluginDescription against XML files written into temporary folders. One table covers
 * parsing, where status 0 goes with a valid description and 200 with content that is not a usable
 * one; 100 and 101 are expected for paths that cannot be read. The remaining tests build a small
 * data folder, call refusedFiles and then removeFiles, and look at the disk afterwards to see what
 * went and what stayed. Each test owns its QTemporaryDir, so nothing is shared between them.
 */
#include "support/testregistry.h"

#include "setup/plugindescription.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace PluginDescriptionTests {

namespace {

bool write(const QString &p_path, const QByteArray &p_text)
{
    // Creates the parent folders first, because QFile::open does not, and the tests write straight
    // to nested paths.
    QDir().mkpath(QFileInfo(p_path).absolutePath());
    QFile file(p_path);
    // A short write counts as failure too. WriteOnly truncates, so writing to an existing path
    // replaces its content.
    return file.open(QIODevice::WriteOnly) && file.write(p_text) == p_text.size();
}

} // namespace

/** Plug-in descriptions: what is read from the XML file, and which files a removal may
 *  touch (only those inside the data folder). */
class TestPluginDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("files");

        // Expected files are written as path, slash, name, in document order, which is the form
        // the test builds from getFiles().
        QTest::newRow("whole description")
            << QByteArray("<plugin type=\"report\"><general><name>Sales</name><version>2</version><author>Ana</author>"
                          "<description>Monthly</description></general><content><file name=\"a.html\" path=\"Reports\"/>"
                          "<file name=\"b.html\" path=\"Reports/Sub\"/></content></plugin>")
            << 0 << "Sales" << int(PluginType::Report) << QStringList{"Reports/a.html", "Reports/Sub/b.html"};
        QTest::newRow("no content: no files")
            << QByteArray("<plugin type=\"help\"><general><name>Guide</name></general></plugin>") << 0 << "Guide"
            << int(PluginType::Help) << QStringList();
        QTest::newRow("type keyword in any case")
            << QByteArray("<plugin type=\"TransLATion\"><general><name>x</name></general></plugin>") << 0 << "x"
            << int(PluginType::Translation) << QStringList();
        // An empty general element is enough for status 0; the row without any such element
        // expects 200.
        QTest::newRow("unknown and missing type are Other")
            << QByteArray("<plugin type=\"theme\"><general/></plugin>") << 0 << "" << int(PluginType::Other) << QStringList();
        // Of the three entries the first has an empty name and the second none at all, so only
        // Help/z is left. The empty plug-in name does not make the description invalid.
        QTest::newRow("empty name kept, file without name ignored")
            << QByteArray("<plugin><general><name></name></general><content><file name=\"\" path=\"x\"/>"
                          "<file path=\"y\"/><file name=\"z\" path=\"Help\"/></content></plugin>")
            << 0 << "" << int(PluginType::Other) << QStringList{"Help/z"};
        QTest::newRow("a comment ends the file list")
            << QByteArray("<plugin><general><name>c</name></general><content><file name=\"1\" path=\"A\"/><!-- x -->"
                          "<file name=\"2\" path=\"A\"/></content></plugin>")
            << 0 << "c" << int(PluginType::Other) << QStringList{"A/1"};
        QTest::newRow("later name wins") << QByteArray("<plugin><general><name>a</name><name>b</name></general></plugin>")
                                         << 0 << "b" << int(PluginType::Other) << QStringList();
        QTest::newRow("wrong root") << QByteArray("<report><general><name>a</name></general></report>") << 200 << ""
                                    << int(PluginType::Other) << QStringList();
        QTest::newRow("no general part") << QByteArray("<plugin type=\"report\"><content/></plugin>") << 200 << ""
                                         << int(PluginType::Report) << QStringList();
        // The general element is closed while name is still open. A parse error gives the same 200
        // as a wrong root, so the status does not tell the two apart.
        QTest::newRow("malformed") << QByteArray("<plugin><general><name>a</general></plugin>") << 200 << ""
                                   << int(PluginType::Other) << QStringList();
    }

    void reading()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.xml"));
        QVERIFY(write(path, xml));
        const PluginDescription description(path);
        QCOMPARE(description.getStatus(), status);
        QCOMPARE(description.isValid(), status == 0);
        // Rows that expect a failure end here; their name, type and files columns are not
        // compared.
        if (status != 0)
            return;
        QTEST(description.getName(), "name");
        QTEST(int(description.getType()), "type");
        QStringList files;
        for (const PluginFile &file : description.getFiles())
            files << file.path + QLatin1Char('/') + file.name;
        QTEST(files, "files");
        QCOMPARE(description.getNumberOfFiles(), files.size());
    }

    void missingAndUnreadableFiles()
    {
        QTemporaryDir dir;
        // A path where nothing exists gives 100, while a folder, which exists but cannot be read
        // as a file, gives 101.
        QCOMPARE(PluginDescription(dir.filePath(QStringLiteral("none.xml"))).getStatus(), 100);
        QCOMPARE(PluginDescription(dir.path()).getStatus(), 101);
        // Starts as true so that the false checked below must have been set by the call. The
        // archive is never created, hence status 100 as for any missing file.
        bool ok = true;
        const PluginDescription archive = PluginDescription::installFromArchive(dir.filePath(QStringLiteral("a.zip")), &ok);
        QVERIFY(!ok);
        QCOMPARE(archive.getStatus(), 100);
        QCOMPARE(PluginDescription::typeToText(PluginType(7)), QStringLiteral("Other"));
    }

    void removalTakesExactlyTheListedFiles()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("share"));
        for (const char *file : {"Reports/Plug/a.html", "Reports/Plug/keep.html", "Reports/b.html", "Plugins/p.xml"})
            QVERIFY(write(data + QLatin1Char('/') + QLatin1String(file), "x"));
        // Replaces the placeholder "x" the loop wrote to p.xml. The entry gone.html has no file
        // behind it: removal must still succeed when a listed file is already missing.
        QVERIFY(write(data + QStringLiteral("/Plugins/p.xml"),
                      "<plugin type=\"report\"><general><name>P</name></general><content>"
                      "<file name=\"a.html\" path=\"Reports/Plug\"/><file name=\"b.html\" path=\"Reports\"/>"
                      "<file name=\"gone.html\" path=\"Reports\"/></content></plugin>"));
        PluginDescription description(data + QStringLiteral("/Plugins/p.xml"));
        QVERIFY(description.refusedFiles(data).isEmpty());
        QVERIFY(description.removeFiles(data));
        // After a removal the object no longer counts as valid, so it cannot stand for the deleted
        // plug-in.
        QVERIFY(!description.isValid());
        QVERIFY(!QFile::exists(data + QStringLiteral("/Reports/Plug/a.html")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/Reports/b.html")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/Plugins/p.xml")));
        // Shares a folder with a.html but is not listed, so neither it nor its folder may go.
        QVERIFY(QFile::exists(data + QStringLiteral("/Reports/Plug/keep.html")));
    }

    void entriesOutsideTheDataFolderAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        // Entries are relative to the share folder, so this one resolves to outside/victim beside
        // it, the very file the test creates.
        QTest::newRow("parent step in the path") << "<file name=\"victim\" path=\"../outside\"/>";
        // The %1 is filled with the temporary folder's path, so the entry names the real victim by
        // its full path.
        QTest::newRow("absolute path") << "<file name=\"victim\" path=\"%1/outside\"/>";
        // Joined to Reports this would give share/outside/victim, which is still inside the data
        // folder. A refusal is expected all the same, so checking the resolved location alone
        // would not satisfy this row.
        QTest::newRow("separator in the name") << "<file name=\"../outside/victim\" path=\"Reports\"/>";
        // The text of this path stays inside the data folder; only following the link shows that
        // it leaves.
        QTest::newRow("link leading out") << "<file name=\"victim\" path=\"Reports/link\"/>";
    }

    void entriesOutsideTheDataFolderAreRefused()
    {
        QFETCH(QString, entry);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("share"));
        const QString victim = dir.filePath(QStringLiteral("outside/victim"));
        QVERIFY(write(victim, "keep me"));
        QVERIFY(write(data + QStringLiteral("/Reports/mine.html"), "x"));
        // Needs both writes above: they create the outside folder the link points to and the
        // Reports folder that holds it.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), data + QStringLiteral("/Reports/link")));
        // The inner arg runs first and fills in the absolute path, so no %1 of the entry is left
        // when it goes into the outer text. Entries without a %1 come back unchanged, with a
        // warning from Qt.
        const QString xml = QStringLiteral("<plugin><general><name>P</name></general><content>"
                                           "<file name=\"mine.html\" path=\"Reports\"/>%1</content></plugin>")
                                .arg(entry.arg(dir.path()));
        QVERIFY(write(data + QStringLiteral("/Plugins/p.xml"), xml.toUtf8()));
        PluginDescription description(data + QStringLiteral("/Plugins/p.xml"));
        // Just the hostile entry is reported; mine.html is acceptable by itself, yet it has to
        // survive the refused removal below.
        QCOMPARE(description.refusedFiles(data).size(), 1);
        QVERIFY(!description.removeFiles(data));
        // Nothing of a refused plug-in goes, not even its files inside the folder.
        QVERIFY(QFile::exists(victim));
        QVERIFY(QFile::exists(data + QStringLiteral("/Reports/mine.html")));
        QVERIFY(QFile::exists(data + QStringLiteral("/Plugins/p.xml")));
    }
};

KELVOR_TEST(TestPluginDescription)

} // namespace PluginDescriptionTests
#include "tst_plugindescription.moc"
