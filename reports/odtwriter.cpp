#include "reports/odtwriter.h"

#include "reports/columnroom.h"
#include "reports/htmlparts.h"
#include "reports/listpieces.h"
#include "reports/odtcontent.h"
#include "reports/repeatedrows.h"
#include "reports/zippackage.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QScopeGuard>
#include <QThread>
#include <QPageSize>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace KELVOR {

namespace {

constexpr QLatin1StringView FoNS("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
constexpr QLatin1StringView ManifestNS("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
constexpr QLatin1StringView OfficeNS("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView StyleNS("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

// The document is measured in pixels of 96 to the inch; lengths in the package are points.
constexpr int LayoutDpi = 96;
constexpr qreal PointsPerPixel = 72.0 / LayoutDpi;
// The characters of HTML read as one document: a list's piece of 500 rows is about 100,000.
constexpr qsizetype PartSize = 256 * 1024;

/** The measures of texts (ColumnRoom::Measures) lent to the parts being made at once, each
 *  to one part at a time: a part measures without waiting for the others, and finds the
 *  texts that the parts before it with the same measures measured. */
class MeasuresLent
{
public:
    std::unique_ptr<ColumnRoom::Measures> lent()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idle.empty())
            return std::make_unique<ColumnRoom::Measures>();
        std::unique_ptr<ColumnRoom::Measures> measures = std::move(m_idle.back());
        m_idle.pop_back();
        return measures;
    }
    void returned(std::unique_ptr<ColumnRoom::Measures> p_measures)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_idle.push_back(std::move(p_measures));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<ColumnRoom::Measures>> m_idle;
};

QString millimetres(qreal p_millimetres)
{
    return QString::number(p_millimetres, 'f', 2) + QStringLiteral("mm");
}

/** The package's styles: the page (ColumnRoom::printedPage) as the default page of the document. */
QByteArray pageStyles()
{
    const QPageLayout page = ColumnRoom::printedPage();
    const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = page.margins(QPageLayout::Millimeter);
    QByteArray styles;
    QXmlStreamWriter writer(&styles);
    writer.writeStartDocument();
    writer.writeNamespace(OfficeNS.toString(), QStringLiteral("office"));
    writer.writeNamespace(StyleNS.toString(), QStringLiteral("style"));
    writer.writeNamespace(FoNS.toString(), QStringLiteral("fo"));
    writer.writeStartElement(OfficeNS.toString(), QStringLiteral("document-styles"));
    writer.writeAttribute(OfficeNS.toString(), QStringLiteral("version"), QStringLiteral("1.2"));
    writer.writeStartElement(OfficeNS.toString(), QStringLiteral("automatic-styles"));
    writer.writeStartElement(StyleNS.toString(), QStringLiteral("page-layout"));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("name"), QStringLiteral("Page"));
    writer.writeEmptyElement(StyleNS.toString(), QStringLiteral("page-layout-properties"));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("page-width"), millimetres(size.width()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("page-height"), millimetres(size.height()));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("print-orientation"), QStringLiteral("portrait"));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-top"), millimetres(margins.top()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-bottom"), millimetres(margins.bottom()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-left"), millimetres(margins.left()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-right"), millimetres(margins.right()));
    writer.writeEndElement(); // page-layout
    writer.writeEndElement(); // automatic-styles
    writer.writeStartElement(OfficeNS.toString(), QStringLiteral("master-styles"));
    // The name of the page every word processor takes for the document's own.
    writer.writeEmptyElement(StyleNS.toString(), QStringLiteral("master-page"));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("name"), QStringLiteral("Standard"));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("page-layout-name"), QStringLiteral("Page"));
    writer.writeEndDocument();
    return styles;
}

/** The package's manifest: the package an OpenDocument text, its content, its styles and
 *  its pictures (p_pictures, their paths in the package). */
QByteArray manifest(const QStringList &p_pictures)
{
    QByteArray manifest;
    QXmlStreamWriter writer(&manifest);
    writer.writeStartDocument();
    writer.writeNamespace(ManifestNS.toString(), QStringLiteral("manifest"));
    writer.writeStartElement(ManifestNS.toString(), QStringLiteral("manifest"));
    writer.writeAttribute(ManifestNS.toString(), QStringLiteral("version"), QStringLiteral("1.2"));
    QList<std::pair<QString, QString>> entries{{QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text")},
                                               {QStringLiteral("content.xml"), QStringLiteral("text/xml")},
                                               {QStringLiteral("styles.xml"), QStringLiteral("text/xml")}};
    for (const QString &picture : p_pictures)
        entries.append({picture, QStringLiteral("image/png")});
    for (const auto &[path, type] : std::as_const(entries)) {
        writer.writeEmptyElement(ManifestNS.toString(), QStringLiteral("file-entry"));
        writer.writeAttribute(ManifestNS.toString(), QStringLiteral("full-path"), path);
        writer.writeAttribute(ManifestNS.toString(), QStringLiteral("media-type"), type);
    }
    writer.writeEndDocument();
    return manifest;
}

/** The widths of each table's columns in points (ColumnRoom::tablesOf); nothing when
 *  p_tableDone answered false. */
std::optional<OdtContent::TableColumns> columnWidths(const QTextDocument &p_document, const ShownRows &p_shown,
                                                     ColumnRoom::Measures &p_measures, const std::function<bool()> &p_tableDone)
{
    const std::optional<QList<ColumnRoom::TableRoom>> rooms =
        ColumnRoom::tablesOf(p_document, p_shown, p_measures, ColumnRoom::printedWidth(), ColumnRoom::widerFont(), p_tableDone);
    if (!rooms)
        return std::nullopt;
    OdtContent::TableColumns tables;
    for (const ColumnRoom::TableRoom &room : *rooms) {
        QList<qreal> points;
        for (const qreal column : room.widths)
            points << column * PointsPerPixel;
        tables.append({room.table, points});
    }
    return tables;
}

} // namespace

QByteArray OdtWriter::fromHtml(const QString &p_html, const Progress &p_progress, Reading p_reading)
{
    // A long list is read a part at a time: a rich-text document takes many times the room
    // of its HTML, and no table of it spans two parts. A list of items is read as lists of a
    // few: read whole, it takes the square of its items, and the parts can end between them.
    const QString pieced = ListPieces::of(p_html);
    const HtmlParts parts(pieced, PartSize);
    // The steps: each part read, its tables measured, its text written; then the package.
    // A part is told done once all three are.
    int done = 0;
    const int steps = 3 * int(parts.count()) + 1;
    const auto stepDone = [&] { return !p_progress || p_progress(++done, steps); };

    // The parts are read, measured and written ahead on threads of their own while the
    // ones before are added, a few at once: each document goes once its part is written.
    std::atomic<bool> stopped{false};
    // The parts of a list set the same texts: each is measured once for the parts that
    // borrow the same measures.
    MeasuresLent measures;
    const auto made = [&parts, &stopped, &measures, p_reading](qsizetype p_part) -> std::optional<OdtContent::Part> {
        const auto goOn = [&stopped] { return !stopped.load(); };
        if (stopped)
            return std::nullopt;
        const QString html = parts.part(p_part);
        std::unique_ptr<QTextDocument> document;
        std::optional<ShownRows> shown;
        if (p_reading == Reading::KindsOfRowOnce) {
            const RepeatedRows rows(html);
            document = std::make_unique<QTextDocument>();
            document->setHtml(rows.html());
            shown = rows.shownIn(*document);
        }
        // Read whole where asked, or where the reading of the kinds of row did not give
        // the rows that it was made for.
        if (!shown) {
            document = std::make_unique<QTextDocument>();
            document->setHtml(html);
            shown = ShownRows();
        }
        std::unique_ptr<ColumnRoom::Measures> lent = measures.lent();
        const std::optional<OdtContent::TableColumns> columns = columnWidths(*document, *shown, *lent, goOn);
        measures.returned(std::move(lent));
        if (!columns)
            return std::nullopt;
        return OdtContent::part(*document, *columns, *shown, int(p_part), goOn);
    };
    const qsizetype ahead = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::deque<std::future<std::optional<OdtContent::Part>>> making;
    qsizetype next = 0;
    const auto makeAhead = [&] {
        while (next < parts.count() && qsizetype(making.size()) < ahead)
            making.push_back(std::async(std::launch::async, made, next++));
    };
    // However the work ends, the threads stop before what they use goes.
    const auto stop = qScopeGuard([&] {
        stopped = true;
        making.clear();
    });
    OdtContent content;
    makeAhead();
    for (qsizetype part = 0; part < parts.count(); ++part) {
        // Asked meanwhile too, without a step done: a stop never waits for a long part.
        while (making.front().wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            if (p_progress && !p_progress(done, steps))
                return QByteArray();
        }
        const std::optional<OdtContent::Part> ready = making.front().get();
        making.pop_front();
        makeAhead();
        if (!stepDone() || !ready || !stepDone() || !content.add(*ready) || !stepDone())
            return QByteArray();
    }
    ZipPackage package;
    package.add(QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text"));
    if (!content.write(package.write(QStringLiteral("content.xml"))))
        return QByteArray();
    package.add(QStringLiteral("styles.xml"), pageStyles());
    QStringList pictures;
    for (const auto &[path, bytes] : content.pictures()) {
        package.add(path, bytes);
        pictures << path;
    }
    package.add(QStringLiteral("META-INF/manifest.xml"), manifest(pictures));
    const QByteArray bytes = package.finished();
    return !bytes.isEmpty() && stepDone() ? bytes : QByteArray();
}

} // namespace KELVOR
