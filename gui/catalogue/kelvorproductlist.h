#pragma once
#include <QImage>
#include <QList>
#include <QStringList>
#include <QString>
#include <QWidget>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace KELVOR {
class Campaign;
}

/** One PLU of the catalogue, as it was when the catalogue was made. */
struct CatalogueEntry
{
    QString code;
    QImage picture;
    QString name;
    QString informations;
    QString price;
};

/** Where the catalogue's rows and columns fall on a drawing area W pixels wide and H high
 *  (a page's height when printed): the title block, then rows of h pixels every h + 10,
 *  pages broken before a row that would not end within H; later pages start their rows
 *  at the top margin, without title. */
struct CatalogueLayout
{
    /** Point sizes become pixels at the device's resolution. The codes (p_codes) are
     *  measured for their column. */
    CatalogueLayout(int p_width, int p_height, int p_type, const QPaintDevice *p_device,
                    const QStringList &p_codes = {});

    /** The rows of each page: the top y of each entry drawn there, entries in order. */
    QList<QList<int>> pages(int p_entries, bool p_paged) const;

    int width;
    int height;
    int nameWidth;   // the name column: (W - 20) x 0.65
    /** The line after the first column (picture or code): at 96, or further where a code
     *  is wider than its column, the name's column giving way, down to half its width. */
    int codeRight;
    int priceWidth;  // W - 105 - nameWidth
    int rowHeight;   // 85 for types 1 and 2, pt(10) for type 0
    int firstRowTop; // below the title block
    int pt14;
    int pt16;
    int pt18;
    static constexpr int TopMargin = 10;
};

/** The printable catalogue of the PLUs marked for it, in the campaign's list order: title,
 *  campaign name and one row per PLU (its picture or code, name, description, price). The
 *  entries are collected once, when the widget is made. Three kinds: 0 "Simple List" (a
 *  line per PLU), 1 "Without pictures", 2 "With Pictures"; an optional grid. */
class KELVORProductList : public QWidget
{
    Q_OBJECT

public:
    enum Mode { OnWidget = 0, OnPrinter = 1 };

    KELVORProductList(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    const QList<CatalogueEntry> &entries() const { return m_entries; }
    int getCatalogueType() const { return m_type; }
    void setCatalogueType(int p_type);
    bool getShowGrid() const { return m_showGrid; }
    void setShowGrid(bool p_showGrid);

    /** Draws the catalogue on the widget (OnWidget) or on a paged device, a page after the
     *  other (OnPrinter); false when the device cannot be painted on. */
    bool paintOnDevice(QPaintDevice *p_device, int p_mode);
    bool print(QPrinter *p_printer);
    /** Writes the catalogue as a PDF file; ".pdf" is appended unless the name ends with it.
     *  False, nothing written, when the file cannot be written. */
    bool saveAsPDF(const QString &p_fileName);

protected:
    void paintEvent(QPaintEvent *p_event) override;

private:
    void drawTitle(QPainter &p_painter, const CatalogueLayout &p_layout) const;
    void drawEntry(QPainter &p_painter, const CatalogueLayout &p_layout, int p_index, int p_top) const;
    /** Paints the rows that cross p_exposed (all of them when it is null). */
    bool paintOnDevice(QPaintDevice *p_device, int p_mode, const QRect &p_exposed);
    /** The entry's picture scaled to fit that size, scaled once and kept. */
    const QImage &scaledPicture(int p_entry, const QSize &p_size) const;

    QList<CatalogueEntry> m_entries;
    mutable QList<QImage> m_scaled;
    mutable QSize m_scaledFor;
    QString m_title;
    int m_type = 2;
    bool m_showGrid = false;
    KELVOR::Campaign *m_campaign;
    int m_contentHeight = 120;
};
