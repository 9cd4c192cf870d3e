// Writes the seed corpus of every fuzz target: fuzzseeds <folder> <share folder>. Each
// input gets <folder>/<input name>/ with files that reach deep into its reader: campaign
// files of every version the reader takes and a big one, a client's whole session with
// the server and the journal it leaves, the program's own reports and charts, and small
// hand-made files of the other kinds. Nothing of it is kept in the repository: the
// program's own writers make it afresh.
#include "outsideinputs.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "network/settingschange.h"
#include "network/sharedcampaign.h"
#include "network/sharingprotocol.h"
#include "campaign/logininfos.h"
#include "people/permissions.h"
#include "storage/fileaccess.h"
#include "support/oldcampaignfile.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

using namespace KELVOR;
using KelvorTest::OldCampaignFile;

namespace {

// One input's folder in the corpus and the record of whether all went well there. A failed write
// does not stop the ones after it; main writes the whole batch and then asks ok() once.
class SeedFolder
{
public:
    SeedFolder(const QString &p_root, const QString &p_input) : m_path(QDir(p_root).filePath(p_input))
    {
        // Makes missing parent folders too and succeeds when the folder exists already. The result
        // is not looked at here: in a folder that could not be made, the first write fails to open
        // its file and clears m_ok.
        QDir().mkpath(m_path);
    }
    // Replaces a file of the same name, so a second run into the same root refreshes the seeds. A
    // short write counts as a failure just like a file that does not open.
    bool write(const QString &p_name, const QByteArray &p_bytes)
    {
        QFile file(QDir(m_path).filePath(p_name));
        const bool written = file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
        if (!written)
            std::fprintf(stderr, "fuzzseeds: cannot write %s\n", qPrintable(file.fileName()));
        m_ok = m_ok && written;
        return written;
    }
    /** Copies every file under the folder whose name ends with the suffix. */
    void copyFrom(const QString &p_folder, const QString &p_suffix)
    {
        // The tree is flattened: only the file name is kept, so of two files with one name in
        // different sub-folders the one visited later replaces the other. A folder without
        // matching files copies nothing and leaves ok() as it was.
        QDirIterator files(p_folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (path.endsWith(p_suffix) && file.open(QIODevice::ReadOnly))
                write(QFileInfo(path).fileName(), file.readAll());
        }
    }
    bool ok() const { return m_ok; }

private:
    QString m_path;
    // Only ever goes from true to false; a later write that succeeds does not clear an earlier
    // failure.
    bool m_ok = true;
};

/** A file of an older version with a record in the lists whose layout changed, and users
 *  of every level. */
QByteArray oldCampaignFile(qint32 p_version)
{
    // Each function put into lists writes its records to the stream and returns how many it wrote.
    // The two must agree: adding a record means raising the returned number as well.
    OldCampaignFile file(p_version);
    // Version 210 is the border between two product layouts. A file of version 209 has Coffee and
    // Tea in list 2, written by oldProduct; one of version 210 has Beans there, written by
    // product, with Coffee moved to list 18 and a category in list 19.
    if (p_version < 210) {
        file.lists[2] = [](QDataStream &p_out, qint32 p_v) {
            OldCampaignFile::oldProduct(p_out, p_v, 100, QStringLiteral("Coffee"), 1, 1.0, 2.5, {100, 101});
            OldCampaignFile::oldProduct(p_out, p_v, 101, QStringLiteral("Tea"), 2, 0.5, 1.25, {});
            return 2;
        };
    } else {
        file.lists[2] = [](QDataStream &p_out, qint32 p_v) {
            OldCampaignFile::product(p_out, p_v, 100, QStringLiteral("Beans"), 1.0, 2.5);
            return 1;
        };
        file.lists[18] = [](QDataStream &p_out, qint32 p_v) {
            OldCampaignFile::plu(p_out, p_v, 100, QStringLiteral("Coffee"), 2.5, {100, 101}, 100);
            return 1;
        };
        file.lists[19] = [](QDataStream &p_out, qint32 p_v) {
            OldCampaignFile::category(p_out, p_v, 9, QStringLiteral("Drinks"));
            return 1;
        };
    }
    file.lists[5] = [](QDataStream &p_out, qint32 p_v) {
        OldCampaignFile::category(p_out, p_v, 1, QStringLiteral("Hot"));
        return 1;
    };
    file.lists[6] = [](QDataStream &p_out, qint32 p_v) {
        OldCampaignFile::order(p_out, p_v, 100, 100, 2, {{100, 1.25f}});
        return 1;
    };
    file.lists[11] = [](QDataStream &p_out, qint32 p_v) {
        OldCampaignFile::tax(p_out, p_v, 100, QStringLiteral("VAT"), 7.5f);
        OldCampaignFile::tax(p_out, p_v, 101, QStringLiteral("Luxury"), 20.0f);
        return 2;
    };
    file.lists[16] = [](QDataStream &p_out, qint32 p_v) {
        OldCampaignFile::cashAdjustment(p_out, p_v, 1, 7);
        return 1;
    };
    file.lists[12] = [](QDataStream &p_out, qint32 p_v) {
        const Permissions permissions;
        // Gives three users, ann0 to ann2, with the ids 100 to 102 and the levels 0 to 2.
        for (qint32 level = 0; level < 3; ++level) {
            OldCampaignFile::common(p_out, quint32(100 + level), QStringLiteral("Ames"));
            LoginInfos login;
            login.setLogin(QStringLiteral("ann%1").arg(level));
            p_out << QStringLiteral("Ann") << login << level;
            // The permissions belong to the record only from version 220 on; in a file of version
            // 219 the next record starts right after the level.
            if (p_v >= 220)
                p_out << permissions;
        }
        return 3;
    };
    return file.bytes();
}

/** A client's session: it opens the campaign, logs in, asks for it, then changes an
 *  object of every type that travels (added, modified, removed) and every setting. */
QByteArray clientSession(const QByteArray &p_campaignFile)
{
    // Declared before the campaign that is opened from it, so it is destroyed after it: the folder
    // is removed only once the campaign object is gone. Every failure below returns an empty
    // array, which main takes as a session that could not be made.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("served.kvl"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(p_campaignFile) != p_campaignFile.size())
        return QByteArray();
    // Flushes the buffered bytes to disk before SharedCampaign reads the file by its path.
    file.close();
    const SharedCampaign shared(path);
    if (!shared.isOpen())
        return QByteArray();
    const Campaign *campaign = shared.campaign();
    const QString name = shared.name();
    // Frames a command that concerns one campaign: the campaign's name goes first, then the
    // command's own arguments. Version carries no name, and OpenCampaign nothing but the name, so
    // both are framed without this helper.
    const auto change = [&](SharingCommand p_command, const std::function<void(QDataStream &)> &p_arguments) {
        return SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
            p_out << name;
            p_arguments(p_out);
        });
    };
    QByteArray bytes;
    bytes += SharingProtocol::frame(SharingCommand::Version, [](QDataStream &p_out) { p_out << SharingProtocol::version(); });
    bytes += SharingProtocol::frame(SharingCommand::OpenCampaign, [&](QDataStream &p_out) { p_out << name; });
    bytes += change(SharingCommand::Login, [](QDataStream &p_out) {
        p_out << QStringLiteral("admin") << QStringLiteral("admin");
    });
    bytes += change(SharingCommand::SendCampaign, [](QDataStream &) {});
    for (int number = 0; number < NumberOfObjectTypes; ++number) {
        const ObjectType type = intToObjectType(uint(number));
        // The second test also guards the call below, which asks for the object at index 0.
        if (!SharingProtocol::travels(type) || campaign->getNumberOfObjects(type) == 0)
            continue;
        const CampaignObject *object = campaign->getObjectByType(type, 0);
        // The object sent as added is one the campaign holds already, so its contents are complete
        // and real. The same object then goes out as modified, with its index 0 between the type
        // and the contents.
        bytes += change(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
            p_out << qint32(type);
            writeObjectToStream(p_out, type, object);
        });
        bytes += change(SharingCommand::ObjectModified, [&](QDataStream &p_out) {
            p_out << qint32(type) << qint32(0);
            writeObjectToStream(p_out, type, object);
        });
    }
    // Walks the enumerators by number, both ends included. A new settings command gets a seed only
    // if it lies between these two, and each number in between must be a command that writeCurrent
    // can write.
    for (int number = int(SharingCommand::ReportStyleChanged); number <= int(SharingCommand::AllowsChanged); ++number) {
        const auto command = SharingCommand(number);
        bytes += change(command, [&](QDataStream &p_out) {
            SettingsChange::writeCurrent(p_out, command, shared.container());
        });
    }
    // The index of the last customer, 4 when there are five; the count is unsigned, so the
    // campaign must hold at least one. Index and id both come from this local copy, which building
    // the frames above does not change.
    const unsigned int last = campaign->getNumberOfObjects(ObjectType::Customer) - 1;
    const CampaignObject *customer = campaign->getObjectByType(ObjectType::Customer, last);
    bytes += change(SharingCommand::ObjectRemoved, [&](QDataStream &p_out) {
        p_out << qint32(ObjectType::Customer) << qint32(last) << customer->getId();
    });
    return bytes;
}

// Builds a link file: magic number and version, then the name and the database connection. The
// stream version is set after the header, so it governs only the name and the connection.
QByteArray linkFile(qint32 p_version, const QString &p_password)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << FileAccess::LinkMagic << p_version;
    out.setVersion(QDataStream::Qt_4_5);
    DBInfos infos;
    infos.setHost(QStringLiteral("127.0.0.1"));
    infos.setDatabase(QStringLiteral("fair"));
    infos.setUser(QStringLiteral("ann"));
    infos.setPassword(p_password);
    infos.setPort(3306);
    out << QStringLiteral("Fair") << infos;
    return bytes;
}

} // namespace

// Writes one folder per fuzz target and goes on after a failure, so one bad folder does not cost
// the others. Exits with 2 for wrong arguments, 1 when any seed is missing and 0 when all were
// made.
int main(int argc, char **argv)
{
    // Must come before the application object, whose constructor picks the platform plug-in; this
    // way the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzzseeds <seed folder> <share folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString share = QString::fromLocal8Bit(argv[2]);
    OutsideInputs inputs;
    if (!inputs.isReady()) {
        std::fprintf(stderr, "fuzzseeds: the served campaign could not be made\n");
        return 1;
    }
    bool ok = true;

    SeedFolder campaigns(root, QStringLiteral("campaignfile"));
    // Stops short of FileVersion, since oldCampaignFile builds the older layouts only.
    for (qint32 version = FileAccess::OldestFileVersion; version < FileAccess::FileVersion; ++version)
        campaigns.write(QStringLiteral("version-%1.kvl").arg(version), oldCampaignFile(version));
    campaigns.write(QStringLiteral("small.kvl"), inputs.servedCampaign());
    campaigns.write(QStringLiteral("big.kvl"), OutsideInputs::campaignFile(0.25));
    ok = ok && campaigns.ok();

    const QByteArray session = clientSession(inputs.servedCampaign());
    SeedFolder frames(root, QStringLiteral("sharingframes"));
    frames.write(QStringLiteral("session.bin"), session);
    // The session is tested by itself because writing an empty array succeeds: 0 bytes written
    // equal a size of 0, so frames.ok() would stay true.
    ok = ok && frames.ok() && !session.isEmpty();

    SeedFolder journal(root, QStringLiteral("journal"));
    const QByteArray served = inputs.journalAfter(session);
    journal.write(QStringLiteral("session.journal"), served);
    journal.write(QStringLiteral("empty.journal"), inputs.journalAfter(QByteArray()));
    // As with the session, an empty journal would be written without an error and has to be caught
    // here. The journal of the empty session is not held to this.
    ok = ok && journal.ok() && !served.isEmpty();

    SeedFolder csv(root, QStringLiteral("csvimport"));
    // Mixes the cases a reader has to tell apart: doubled quotes inside a quoted field, quotes
    // after a backslash, an empty last field, CRLF and bare LF line ends, and a quote that is
    // never closed.
    csv.write(QStringLiteral("people.csv"),
              "Name;First name;Address;City\r\n"
              "\"Larsen\",\"Emma\";\"12 \"\"Old\"\" Road\";Oslo\r\n"
              "'=Sum;\\\"quoted\\\";;\n"
              "\"unclosed;field\n");
    // The lengths are given because the text contains zero bytes, at which a plain literal would
    // be cut. After the two bytes of the little-endian byte order mark come six characters of two
    // bytes each, hence 12.
    csv.write(QStringLiteral("utf16.csv"), QByteArray("\xff\xfe", 2) + QByteArray("N\0a\0;\0\xe9\0\r\0\n\0", 12));
    csv.write(QStringLiteral("utf8.csv"), "\xef\xbb\xbfName,Ville\nM\xc3\xbcller,Z\xc3\xbcrich\n");
    // Has no byte order mark, and its accented letters are single bytes that are not valid UTF-8,
    // so the encoding cannot be read off the start. The last field has text after its closing
    // quote.
    csv.write(QStringLiteral("windows1252.csv"), "\"Dupr\xe9\";\"H\xe9l\xe8ne\";\"\x80 5\"\r\n\"Oak\";\"Dan \"x\r\n");
    ok = ok && csv.ok();

    SeedFolder reports(root, QStringLiteral("report"));
    reports.copyFrom(QDir(share).filePath(QStringLiteral("Reports")), QStringLiteral(".html"));
    // Covers arithmetic, object paths and a function call; the last expression leaves its
    // parenthesis open, to reach the parser's error path.
    reports.write(QStringLiteral("expressions.html"),
                  "<html><head><meta name=\"report_name\" content=\"Strings.tr(&quot;Sales&quot;)\">"
                  "<meta name=\"object_type\" content=\"Customer\"><meta name=\"count_type\" content=\"multiple\">"
                  "</head><body><?zov (Campaign.Customer.Count + 2) * Campaign.Order.0.Total / 3 ?>"
                  "<?zov Campaign.Customer.OBJECT_ID.Name ?><?zov App.Picture(\"chart48.png\") ?>"
                  "<?zov Campaign.Product.row.Price - (1 ?></body></html>");
    ok = ok && reports.ok();

    SeedFolder charts(root, QStringLiteral("chart"));
    charts.copyFrom(QDir(share).filePath(QStringLiteral("Charts")), QStringLiteral(".xml"));
    // The first row holds plain values, a negative one among them; the second takes its label,
    // value and maximum from expressions and has a space in its id.
    charts.write(QStringLiteral("rows.xml"),
                 "<?xml version=\"1.0\"?><chart codeVersion=\"1.0\"><general><name>\"Rows\"</name></general>"
                 "<head><title>Campaign.Name</title><type>RowDisplay</type>"
                 "<visible legend=\"true\" xgrid=\"false\" ygrid=\"true\" datalabels=\"true\" average=\"true\"/></head>"
                 "<content><row id=\"a\" label=\"&quot;One&quot;\" value=\"-12.5\" color=\"#FF3E0E\"/>"
                 "<row id=\"b row\" max=\"Campaign.Customer.Count\" label=\"Campaign.Customer.row.Name\" "
                 "value=\"Campaign.Customer.row.TotalOrders.Num\"/></content></chart>");
    ok = ok && charts.ok();

    SeedFolder plugins(root, QStringLiteral("plugindescription"));
    // The last entry pairs the name ".." with an absolute path, so the corpus includes paths that
    // lead out of a plug-in's folder. It is only text here; nothing is written to that place.
    plugins.write(QStringLiteral("report.xml"),
                  "<plugin type=\"report\"><general><name>Sales</name><version>2</version><author>Ana</author>"
                  "<description>Monthly</description></general><content><file name=\"a.html\" path=\"Reports\"/>"
                  "<file name=\"b.html\" path=\"Reports/Sub\"/><file name=\"..\" path=\"/etc\"/></content></plugin>");
    ok = ok && plugins.ok();

    SeedFolder links(root, QStringLiteral("linkfile"));
    links.write(QStringLiteral("current.kvl"), linkFile(FileAccess::LinkFileVersion, QString()));
    links.write(QStringLiteral("old-with-password.kvl"), linkFile(FileAccess::LinkFileVersion, QStringLiteral("secret")));
    ok = ok && links.ok();

    SeedFolder settings(root, QStringLiteral("settings"));
    // Has one value of each special form that QSettings writes in an INI file, beside plain
    // numbers, a colour and a comma-separated list. The doubled backslashes put a single one into
    // the file, so the byte arrays stay escaped text and no zero byte cuts the literal short.
    settings.write(QStringLiteral("VAQ.conf"),
                   "[General]\nLanguage=en\nButtonHeight=25\nCatChooser=true\nCurrency=2\n"
                   "AutoSave\\Interval=1\nDefault\\Order=1\n\n"
                   "[POSScreen]\nWindowSize=@Size(1366 768)\nButtonSize=@Size(100 65)\nMainScreenColor=#008080\n\n"
                   "[RecentCampaigns]\nList=/home/ann/fair.kvl, /home/ann/old fair.kvl\nMaxCount=5\n\n"
                   "[frmOrder]\npos=@Point(10 20)\nsize=@Size(800 600)\nMainSplitters\\0=@ByteArray(\\0\\0\\0\\xff)\n"
                   "geometry=@Rect(0 0 640 480)\nlist=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x1)\n");
    ok = ok && settings.ok();

    // By now every folder has been tried, and the seeds that could be written stay in place.
    if (!ok)
        std::fprintf(stderr, "fuzzseeds: some seeds could not be made\n");
    return ok ? 0 : 1;
}
