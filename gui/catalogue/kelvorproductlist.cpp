/*
 * Collects the campaign's PLUs marked for the catalogue into plain entries and draws them as a
 * titled list on the widget, a printer or a PDF. Screen, print and PDF all end in the private
 * paintOnDevice(), which builds a CatalogueLayout for the device, asks it for the top of each row
 * on each page, and calls drawTitle() and drawEntry() with those numbers. Positions thus come from
 * the layout and the entries from the constructor; the campaign is not read while painting.
 * Pictures are scaled on first use and kept for the next repaint.
 */
#include "catalogue/kelvorproductlist.h"

#include "reports/chart.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "storage/safefilewriter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

using namespace KELVOR;

namespace {

int points(unsigned int p_points, const QPaintDevice *p_device)
{
    return Chart::getPixelsForPointSize(p_points, p_device);
}

/** The rectangle between two corners, both inside it. */
QRect corners(int p_x1, int p_y1, int p_x2, int p_y2)
{
    return QRect(QPoint(p_x1, p_y1), QPoint(p_x2, p_y2));
}

// Works on a copy of the font, so the family and other traits of the one passed in carry over and
// the caller's font stays as it was.
QFont sized(QFont p_font, int p_points, bool p_bold)
{
    p_font.setPointSize(p_points);
    p_font.setWeight(p_bold ? QFont::Bold : QFont::Normal);
    return p_font;
}

void useFont(QPainter &p_painter, int p_points, bool p_bold)
{
    p_painter.setFont(sized(p_painter.font(), p_points, p_bold));
}

/** The codes' font, as the catalogue paints them. */
QFont codeFont()
{
    return sized(QApplication::font(), 9, true);
}

/** A line of a name in its box: shortened with "…" where it is wider than the box, never
 *  cut off in the middle of a letter at the box's edge. */
void drawName(QPainter &p_painter, const QRect &p_box, int p_flags, const QString &p_name)
{
    p_painter.drawText(p_box, p_flags, p_painter.fontMetrics().elidedText(p_name, Qt::ElideRight, p_box.width()));
}

} // namespace

// With a width of 720 the name column gets int(700 x 0.65) = 455 pixels and the price column 720 -
// 105 - 455 = 160. Only the simple list's row height follows the device's resolution; the other
// kinds use 85 pixels.
CatalogueLayout::CatalogueLayout(int p_width, int p_height, int p_type, const QPaintDevice *p_device,
                                 const QStringList &p_codes)
    : width(p_width), height(p_height), nameWidth(int((p_width - 20) * 0.65)), codeRight(96),
      priceWidth(p_width - 105 - nameWidth), rowHeight(p_type == 0 ? points(10, p_device) : 85),
      pt14(points(14, p_device)), pt16(points(16, p_device)), pt18(points(18, p_device))
{
    firstRowTop = pt18 + pt14 + 44;
    if (p_type == 2 || p_codes.isEmpty())
        return;
    // A code is a figure: its column widens for it rather than cut it or paint it over the
    // name. A list's code starts at 13; a row's stands centred between 11 and 3 before
    // the line.
    const QFontMetrics metrics(codeFont(), p_device);
    int widest = 0;
    for (const QString &code : p_codes)
        widest = std::max(widest, metrics.horizontalAdvance(code));
    // In a simple list, a widest code of 60 pixels gives 13 + 60 + 3 = 76, raised to 96; one of
    // 120 gives 136. With a name column of 455 the line stops at 96 + 227 = 323, however long the
    // code.
    codeRight = std::clamp((p_type == 0 ? 13 : 11) + widest + 3, 96, 96 + nameWidth / 2);
}

QList<QList<int>> CatalogueLayout::pages(int p_entries, bool p_paged) const
{
    // Starts with one empty page, so a catalogue without entries still gets a sheet with its
    // title.
    QList<QList<int>> pages{{}};
    // With a height of 300, rows of 85 and a first top at 90, the tops are 90 and 185; the next,
    // 280, would end at 365 and so moves to a new page at 10. The gap of 10 below a row may run
    // past the page's end, as only the row itself is tested.
    int top = firstRowTop;
    for (int i = 0; i < p_entries; ++i) {
        // A row that would not end on the page goes to the next one, unless it stands alone.
        if (p_paged && top + rowHeight > height && !pages.last().isEmpty()) {
            pages.append(QList<int>());
            top = TopMargin;
        }
        pages.last().append(top);
        top += rowHeight + 10;
    }
    return pages;
}

KELVORProductList::KELVORProductList(Campaign *p_campaign, QWidget *p_parent) : QWidget(p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("productList"));
    for (unsigned int i = 0; i < p_campaign->getNumberOfPLUs(ActivityFilter::All); ++i) {
        const PLU *plu = p_campaign->getPLU(i, TypeID::ByPosition);
        if (!plu || !plu->isInCatalogue())
            continue;
        m_entries.append(CatalogueEntry{plu->getFormattedId(), plu->getPicture(), plu->getName(), plu->getInformations(),
                          p_campaign->formatCurrency(plu->getPriceSold())});
    }
    m_title = p_campaign->getCampaignName();
    // 95 is a row of 85 and its gap of 10, and 120 leaves room for the title: 3 entries make 405
    // pixels. The height is set once, and setCatalogueType() does not change it.
    m_contentHeight = 95 * int(m_entries.size()) + 120;
    setFixedHeight(m_contentHeight);
}

void KELVORProductList::setCatalogueType(int p_type)
{
    m_type = p_type;
    update();
}

void KELVORProductList::setShowGrid(bool p_showGrid)
{
    m_showGrid = p_showGrid;
    update();
}

void KELVORProductList::paintEvent(QPaintEvent *p_event)
{
    // A long catalogue repaints only the rows that come into view.
    paintOnDevice(this, OnWidget, p_event->rect());
}

bool KELVORProductList::print(QPrinter *p_printer)
{
    return paintOnDevice(p_printer, OnPrinter);
}

bool KELVORProductList::paintOnDevice(QPaintDevice *p_device, int p_mode)
{
    return paintOnDevice(p_device, p_mode, QRect());
}

bool KELVORProductList::paintOnDevice(QPaintDevice *p_device, int p_mode, const QRect &p_exposed)
{
    // Null for the widget and for a device without pages; everything then goes on a single sheet
    // of the device's full size.
    auto *paged = p_mode == OnPrinter ? dynamic_cast<QPagedPaintDevice *>(p_device) : nullptr;
    // Only the size of the printable area is used: the painter's origin is taken to be that area's
    // corner, so the margins are not added again.
    const QRect area = paged ? paged->pageLayout().paintRectPixels(p_device->logicalDpiX())
                             : QRect(0, 0, p_device->width(), p_device->height());
    QStringList codes;
    for (const CatalogueEntry &entry : m_entries)
        codes << entry.code;
    const CatalogueLayout layout(area.width(), area.height(), m_type, p_device, codes);
    QPainter painter;
    if (!painter.begin(p_device))
        return false;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setFont(QApplication::font());
    const QList<QList<int>> pages = layout.pages(int(m_entries.size()), paged != nullptr);
    int entry = 0;
    for (int page = 0; page < pages.size(); ++page) {
        // A second page exists only when pages() was asked to break, that is when paged is not
        // null, so the pointer can be used here. The first page needs no newPage(), as begin()
        // opens it.
        if (page > 0)
            paged->newPage();
        const QRect sheet(0, 0, layout.width, layout.height);
        // A null rectangle means no limit, as for print and PDF; otherwise clearing and drawing
        // keep to the exposed part.
        const QRect shown = p_exposed.isNull() ? sheet : sheet.intersected(p_exposed);
        painter.fillRect(shown, Qt::white);
        if (page == 0 && shown.top() < layout.firstRowTop)
            drawTitle(painter, layout);
        for (int top : pages.at(page)) {
            // A row with its frame takes its height and the gap below it.
            if (top <= shown.bottom() && top + layout.rowHeight + 10 > shown.top())
                drawEntry(painter, layout, entry, top);
            // Counted for skipped rows too: the index has to stay in step with the tops, or a
            // partial repaint would show the wrong entries.
            ++entry;
        }
    }
    return painter.end();
}

void KELVORProductList::drawTitle(QPainter &p_painter, const CatalogueLayout &p_layout) const
{
    const int right = p_layout.width - 11;
    useFont(p_painter, 18, true);
    p_painter.drawText(corners(10, 10, right, p_layout.pt18 + 11), Qt::AlignLeft | Qt::AlignVCenter,
                       tr("Product Catalogue"));
    useFont(p_painter, 14, false);
    drawName(p_painter, corners(10, p_layout.pt18 + 12, right, p_layout.pt18 + p_layout.pt14 + 13),
             Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

const QImage &KELVORProductList::scaledPicture(int p_entry, const QSize &p_size) const
{
    // The cache holds pictures of one size only, so another size, or another number of entries,
    // empties it. The returned reference points into the cache and is good until it is emptied.
    if (m_scaled.size() != m_entries.size() || m_scaledFor != p_size) {
        m_scaled = QList<QImage>(m_entries.size());
        m_scaledFor = p_size;
    }
    QImage &scaled = m_scaled[p_entry];
    if (scaled.isNull())
        scaled = m_entries.at(p_entry).picture.scaled(p_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return scaled;
}

void KELVORProductList::drawEntry(QPainter &p_painter, const CatalogueLayout &p_layout, int p_index, int p_top) const
{
    const CatalogueEntry &entry = m_entries.at(p_index);
    const int y = p_top;
    const int h = p_layout.rowHeight;
    const int codeRight = p_layout.codeRight;
    const int nameLeft = codeRight + 2;
    const int nameRight = p_layout.nameWidth + 91;
    const int priceLeft = p_layout.nameWidth + 94;
    const int right = p_layout.width - 12;
    if (m_showGrid) {
        // Each frame takes the row and the gap below it, so that frames touch.
        p_painter.drawRect(QRect(10, y, p_layout.width - 21, h + 9));
        p_painter.drawLine(codeRight, y, codeRight, y + h + 9);
        p_painter.drawLine(priceLeft, y, priceLeft, y + h + 9);
    }
    if (m_type == 0) {
        p_painter.setFont(codeFont());
        p_painter.drawText(corners(13, y + 2, codeRight - 1, y + h - 1), Qt::AlignLeft | Qt::AlignTop, entry.code);
        drawName(p_painter, corners(nameLeft, y + 2, nameRight, y + 86), Qt::AlignLeft | Qt::AlignTop, entry.name);
        useFont(p_painter, 9, false);
        p_painter.drawText(corners(priceLeft, y + 2, right, y + h + 1), Qt::AlignHCenter | Qt::AlignTop, entry.price);
        return;
    }
    // The first column inside its lines. With pictures codeRight stays at 96, which makes this box
    // 83 by 83 pixels for each entry, so a single cached size serves them all.
    const QRect first = corners(11, y + 1, codeRight - 3, y + h - 2);
    if (m_type == 2) {
        if (!entry.picture.isNull()) {
            // Scaled to fit, centred, never stretched.
            const QImage &scaled = scaledPicture(p_index, first.size());
            QRect target(QPoint(), scaled.size());
            target.moveCenter(first.center());
            p_painter.drawImage(target, scaled);
        }
    } else {
        p_painter.setFont(codeFont());
        p_painter.drawText(first, Qt::AlignCenter, entry.code);
    }
    useFont(p_painter, 11, true);
    drawName(p_painter, corners(nameLeft, y + 2, nameRight, y + 86), Qt::AlignLeft | Qt::AlignTop, entry.name);
    useFont(p_painter, 9, false);
    // The description starts below the name's line, offset by the 16 point size in pixels, and
    // wraps within the name column; unlike the name it is not shortened with "…".
    p_painter.drawText(corners(nameLeft, y + p_layout.pt16 + 5, nameRight, y + p_layout.pt16 + 89),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entry.informations);
    useFont(p_painter, 12, false);
    p_painter.drawText(corners(priceLeft, y, right, y + h - 1), Qt::AlignCenter, entry.price);
}

bool KELVORProductList::saveAsPDF(const QString &p_fileName)
{
    const QString name = p_fileName.endsWith(QStringLiteral(".pdf")) ? p_fileName : p_fileName + QStringLiteral(".pdf");
    // The pages of the default printer, as printing gives them; the file is written whole
    // or not at all.
    const QPrinter printer(QPrinter::ScreenResolution);
    KELVOR::SafeFileWriter file(name);
    if (!file.open())
        return false;
    bool painted;
    {
        // The writer lives in its own block so that it is gone before the file beneath it is
        // cancelled or committed. Resolution and page layout are set before painting, since the
        // catalogue's layout is computed from them.
        QPdfWriter pdf(&file);
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        painted = paintOnDevice(&pdf, OnPrinter);
    }
    if (!painted) {
        file.cancel();
        return false;
    }
    return file.commit();
}
