#include "support/sharefolder.h"
#include "support/testregistry.h"

#include "shell/commands.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace IconFilesTests {

namespace {

const QString kShare = KelvorTest::shareFolder();

/** Every match of the patterns' first group in the files under the folder. */
QSet<QString> namesIn(const QString &p_folder, const QStringList &p_filters, const QList<QRegularExpression> &p_patterns)
{
    QSet<QString> names;
    QDirIterator files(p_folder, p_filters, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression &pattern : p_patterns)
            for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
                names.insert(match.captured(1));
    }
    return names;
}

} // namespace

/** Every icon the program's code and the shipped reports and charts name is a picture in
 *  the icons folder: a missing one shows as an empty button or a broken image. */
class TestIconFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNamedIconExists_data()
    {
        QTest::addColumn<QString>("name");
        const QString sources = kShare + QStringLiteral("/..");
        const QStringList code = {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")};
        // Literal file names, and the names given to the icon helper without an extension.
        const QList<QRegularExpression> inCode = {
            QRegularExpression(QStringLiteral("\"([\\w./-]+\\.png)\"")),
            QRegularExpression(QStringLiteral("icon\\(QStringLiteral\\(\"([\\w./-]+)\"\\)\\)")),
        };
        QSet<QString> names;
        for (const char *folder : {"gui", "reports", "core"})
            names += namesIn(sources + QLatin1Char('/') + QLatin1String(folder), code, inCode);
        // The main window's commands name theirs in the command table.
        for (const CommandRow &command : Commands::table()) {
            if (command.icon)
                names.insert(QString::fromLatin1(command.icon));
        }
        const QList<QRegularExpression> inShipped = {
            QRegularExpression(QStringLiteral("name=\"report_icon\"\\s+content=\"([^\"]+)\"")),
            QRegularExpression(QStringLiteral("App\\.Picture\\(\"([^\"]+)\"\\)")),
        };
        const QSet<QString> shipped = namesIn(kShare + QStringLiteral("/Reports"), {QStringLiteral("*.html")}, inShipped)
                                      + namesIn(kShare + QStringLiteral("/Charts"), {QStringLiteral("*.xml")}, inShipped);

        // The walk itself is checked: names from each kind of place are found.
        for (const char *known : {"calc.png", "campaign48", "lock-screen.png", "find48.png", "clear.png"})
            QVERIFY2(names.contains(QLatin1String(known)), known);
        for (const char *known : {"invoice48.png", "chart48.png"})
            QVERIFY2(shipped.contains(QLatin1String(known)), known);

        QStringList sorted = (names + shipped).values();
        sorted.sort();
        for (const QString &name : sorted)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyNamedIconExists()
    {
        QFETCH(QString, name);
        const QString path = kShare + QStringLiteral("/Icons/") + name;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path + QStringLiteral(" is no picture")));
    }
};

KELVOR_TEST(TestIconFiles)

} // namespace IconFilesTests
#include "tst_iconfiles.moc"
