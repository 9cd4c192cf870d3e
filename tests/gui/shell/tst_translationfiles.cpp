#include "support/testregistry.h"

#include "editing/editortype.h"
#include "shell/commands.h"

#include "campaign/enumerations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace TranslationFilesTests {

namespace {

const QString kSources = QStringLiteral(KELVOR_SOURCE_ROOT);
const QString kTranslations = kSources + QStringLiteral("/translations");

/** One message of a translation file, found by its context, source text and comment. */
struct Message
{
    QString translation;
    /** "unfinished", "vanished", "obsolete", or empty for a finished translation. */
    QString type;
};
using Key = std::tuple<QString, QString, QString>;

QString describe(const Key &p_key)
{
    const auto &[context, source, comment] = p_key;
    return QStringLiteral("%1 | %2%3").arg(context, source, comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(comment));
}

/** The messages of a .ts file; an unreadable file gives none and says why. */
std::map<Key, Message> readMessages(const QString &p_path, QString *p_error)
{
    std::map<Key, Message> messages;
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly)) {
        *p_error = p_path + QStringLiteral(": ") + file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            QString source, comment;
            Message message;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source"))
                    source = xml.readElementText();
                else if (xml.name() == QLatin1String("comment"))
                    comment = xml.readElementText();
                else if (xml.name() == QLatin1String("translation")) {
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else
                    xml.skipCurrentElement();
            }
            messages[{context, source, comment}] = message;
        }
    }
    if (xml.hasError())
        *p_error = QStringLiteral("%1:%2: %3").arg(p_path).arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

} // namespace

/** The translation files (translations/*.ts) are kept by lupdate: the update the `lupdate`
 *  target makes, run here on copies, must read every text of the sources with the context
 *  the program translates it in, and keep every correction the files hold. */
class TestTranslationFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_output;
    int m_exitCode = -1;

    QString updated(const QString &p_file) const { return m_folder.filePath(p_file); }

    /** Every message of the updated program files. */
    std::map<Key, Message> updatedProgramMessages()
    {
        std::map<Key, Message> all;
        const QStringList files = QDir(m_folder.path()).entryList({QStringLiteral("kelvor_*.ts")}, QDir::Files);
        for (const QString &file : files) {
            QString error;
            all.merge(readMessages(updated(file), &error));
            if (!error.isEmpty())
                qWarning("%s", qPrintable(error));
        }
        return all;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        const QStringList files = QDir(kTranslations).entryList({QStringLiteral("*.ts")}, QDir::Files);
        QVERIFY(files.contains(QStringLiteral("kelvor_en.ts")));
        for (const QString &file : files)
            QVERIFY(QFile::copy(kTranslations + QLatin1Char('/') + file, updated(file)));

        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(KELVOR_CMAKE),
                      {QStringLiteral("-DLUPDATE=" KELVOR_LUPDATE), QStringLiteral("-DSOURCES=") + kSources,
                       QStringLiteral("-DTS_FOLDER=") + m_folder.path(), QStringLiteral("-P"),
                       kTranslations + QStringLiteral("/lupdate.cmake")});
        QVERIFY2(lupdate.waitForStarted(), qPrintable(lupdate.errorString()));
        QVERIFY(lupdate.waitForFinished(-1));
        m_output = QString::fromLocal8Bit(lupdate.readAll());
        m_exitCode = lupdate.exitStatus() == QProcess::NormalExit ? lupdate.exitCode() : -1;
    }

    /** lupdate warns where it cannot tell a text's context (a tr() outside a class that
     *  declares one, a class it cannot place): such a text is filed nowhere or under a
     *  context the program never looks in, so a translator cannot reach it. */
    void everyTextHasAContext()
    {
        QVERIFY2(m_exitCode == 0, qPrintable(m_output));
        static const QRegularExpression warning(QStringLiteral("^\\S+:\\d+: .*$"), QRegularExpression::MultilineOption);
        QStringList warnings;
        for (const QRegularExpressionMatch &match : warning.globalMatch(m_output))
            warnings << match.captured(0);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY2(m_output.contains(QLatin1String("Found ")), qPrintable(m_output));
    }

    void noCorrectionVanishes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("the program's texts") << QStringLiteral("kelvor_en.ts");
        QTest::newRow("the libraries' texts") << QStringLiteral("libkelvor_en.ts");
    }

    /** Every translation the committed file holds stays, unchanged and current, after the
     *  update: a text whose source or context changed would lose it ("vanished"). */
    void noCorrectionVanishes()
    {
        QFETCH(QString, file);
        QString error;
        const std::map<Key, Message> committed = readMessages(kTranslations + QLatin1Char('/') + file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const std::map<Key, Message> after = readMessages(updated(file), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!committed.empty());

        QSet<QString> lost;
        for (const auto &[key, message] : committed) {
            if (message.translation.isEmpty() || !message.type.isEmpty())
                continue;
            const auto found = after.find(key);
            if (found == after.end())
                lost << describe(key) + QStringLiteral(" [gone]");
            else if (!found->second.type.isEmpty() || found->second.translation != message.translation)
                lost << describe(key) + QStringLiteral(" [%1]").arg(found->second.type);
        }
        for (const auto &[key, message] : after)
            if (message.type == QLatin1String("vanished") || message.type == QLatin1String("obsolete"))
                lost << describe(key) + QStringLiteral(" [%1]").arg(message.type);
        QStringList listed(lost.cbegin(), lost.cend());
        listed.sort();
        QVERIFY2(listed.isEmpty(), qPrintable(listed.join(QLatin1Char('\n'))));
    }

    /** The menus and the object editor's labels are written as tables of texts: each one
     *  reaches the program's translation file in the context the program translates it in. */
    void tablesOfTextsAreExtracted()
    {
        const std::map<Key, Message> messages = updatedProgramMessages();
        QVERIFY(!messages.empty());
        QStringList missing;
        const auto expect = [&](const char *p_context, const char *p_source, const char *p_comment = nullptr) {
            if (!p_source || !*p_source)
                return;
            const Key key{QLatin1String(p_context), QString::fromUtf8(p_source), QString::fromUtf8(p_comment)};
            if (messages.find(key) == messages.end())
                missing << describe(key);
        };

        int commandTexts = 0;
        for (const CommandRow &row : Commands::table()) {
            expect("MainWindow", row.text);
            // The window's own key (the category tree) is a fixed key, not a translatable one.
            if (row.kind != CommandRow::Kind::WindowKey)
                expect("MainWindow", row.shortcut.key, row.shortcut.comment);
            commandTexts += row.text ? 1 : 0;
        }
        QVERIFY(commandTexts > 50);

        int editorLabels = 0;
        for (int type = 0; type < KELVOR::NumberOfObjectTypes; ++type) {
            const EditorType *editor = EditorType::of(KELVOR::ObjectType(type));
            if (!editor)
                continue;
            expect("KELVORObjectModifier", editor->word);
            expect("KELVORObjectModifier", editor->refusedText);
            for (const EditorRow &row : editor->rows) {
                expect("KELVORObjectModifier", row.label);
                editorLabels += row.label ? 1 : 0;
            }
        }
        QVERIFY(editorLabels > 80);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }
};

KELVOR_TEST(TestTranslationFiles)

} // namespace TranslationFilesTests
#include "tst_translationfiles.moc"
