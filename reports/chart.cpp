/*
 * Loads a chart from an XML file or lets a caller build it row by row, and draws it on the widget,
 * a printer, or a PNG, PDF or SVG file. The parser evaluates the texts and values of a file, and
 * m_lastErrorCode keeps what stopped the loading. The rows in m_rows give the scale:
 * updateInterval turns their extremes into a step and a count of steps on each side of 0. Screen,
 * print and export all end in paintOnDevice, which first reserves room for titles, axis labels and
 * legend, then fills what is left with the plot of the display type. Rows must be in place before
 * updateInterval, and the scale before the plot.
 */
#include "reports/chart.h"

#include "campaign/utilities.h"
#include "reports/querytext.h"
#include "storage/safefilewriter.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace KELVOR {

namespace {

/** Reads the `general` element of a chart into the information record. ok tells how the
 *  last name or icon evaluation went (unchanged when there was none). Elements are read
 *  in order; whatever lies between them that is not an element is skipped. */
void readGeneral(const QDomElement &p_general, ZOVParser &p_parser, ReportInfos &p_infos,
                 unsigned int p_objectId, bool &p_ok)
{
    // The elements take effect in document order, and parseCode is given the record as the
    // elements before have filled it. A null p_general has no children, so the record and p_ok
    // then stay as they were.
    for (QDomElement child = p_general.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("type")) {
            bool known = false;
            const ObjectType type =
                ZOVParser::getObjectTypeFromString(child.attribute(QStringLiteral("object")), known);
            // An unknown object name gives false here whatever the count says, and a missing count
            // means single. The object type is stored only for a multiple chart; otherwise the
            // record keeps the one it had.
            p_infos.multiple = known && child.attribute(QStringLiteral("count"), QStringLiteral("single"))
                                            == QLatin1String("multiple");
            if (p_infos.multiple)
                p_infos.objectType = type;
        } else if (tag == QLatin1String("name")) {
            p_infos.name = valueText(p_parser.parseCode(text, p_infos, p_objectId, &p_ok));
        } else if (tag == QLatin1String("icon")) {
            p_infos.icon = p_parser.getPixmapValue(text, &p_ok);
        } else if (tag == QLatin1String("version")) {
            p_infos.version = text;
        } else if (tag == QLatin1String("author")) {
            p_infos.author = text;
        } else if (tag == QLatin1String("description")) {
            p_infos.description = text;
        }
    }
}

// Takes the font by value, so the caller's base font stays as it is for the next size. Bold is set
// each time, which means a call without the third argument clears it.
QFont sized(QFont p_font, int p_points, bool p_bold = false)
{
    p_font.setPointSize(p_points);
    p_font.setBold(p_bold);
    return p_font;
}

// Cuts towards 0, so a negative length mirrors the positive one: 3.7 gives 3 and -3.7 gives -3,
// where rounding down would give -4.
int truncated(double p_value)
{
    return int(std::trunc(p_value));
}

/** The widest of the labels in the painter's font, at most 200 pixels. */
int widestLabel(const QPainter &p_painter, const std::vector<const DataRow *> &p_rows, QPaintDevice *p_device)
{
    // Measured for the device painted on, because the same font takes more pixels on a device of
    // higher resolution.
    const QFontMetrics metrics(p_painter.font(), p_device);
    int widest = 0;
    for (const DataRow *row : p_rows)
        widest = std::max(widest, metrics.horizontalAdvance(row->label()));
    return std::min(widest, 200);
}

// Two decimals also hide the rounding of binary fractions: the third step of 0.2 is not exactly
// 0.6 but still reads 0.60.
QString valueLabel(double p_value)
{
    return QString::number(p_value, 'f', 2);
}

} // namespace

Chart::Chart(const QString &p_file, Campaign *p_campaign, const QString &p_pictureFolder, unsigned int p_objectId)
    : QWidget(nullptr)
    , m_parser(p_campaign, p_pictureFolder)
    , m_objectId(p_objectId)
{
    // Read before loadChart, because parseFile there already needs the record. This first reading
    // works on the raw file without a campaign; loadChart then fills the same record again through
    // the chart's own parser.
    m_infos = getReportInformations(p_file, p_pictureFolder, nullptr);
    QFile file(p_file);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString text = QTextStream(&file).readAll();
        file.close();
        m_valid = loadChart(text);
    } else {
        m_valid = false;
        m_lastErrorCode = ReportFileNotAccessible;
    }
    // Runs after a failed loading too: rows read before the failure stay in m_rows and count for
    // the scale.
    updateInterval();
}

Chart::Chart(DisplayType p_type, QWidget *p_parent)
    : QWidget(p_parent)
    , m_parser(nullptr, QString())
{
    setDisplayType(p_type);
    // The x grid is the horizontal lines and the y grid the vertical ones, whatever the type. With
    // RowDisplay the values run across, so it is the y grid that marks the value steps.
    if (p_type == RowDisplay) {
        m_xGridVisible = false;
        m_yGridVisible = true;
    }
    updateInterval();
}

Chart::~Chart() = default;

void Chart::setTitle(const QString &p_text)
{
    store(m_title, p_text);
}

void Chart::setSubtitle(const QString &p_text)
{
    store(m_subtitle, p_text);
}

void Chart::setXLabel(const QString &p_text)
{
    store(m_xLabel, p_text);
}

void Chart::setYLabel(const QString &p_text)
{
    store(m_yLabel, p_text);
}

void Chart::setLegendVisible(bool p_visible)
{
    store(m_legendVisible, p_visible);
}

void Chart::setXGridVisible(bool p_visible)
{
    store(m_xGridVisible, p_visible);
}

void Chart::setYGridVisible(bool p_visible)
{
    store(m_yGridVisible, p_visible);
}

void Chart::setDataLabelsVisible(bool p_visible)
{
    store(m_dataLabelsVisible, p_visible);
}

void Chart::setAverageVisible(bool p_visible)
{
    store(m_averageVisible, p_visible);
}

void Chart::setSameColorForAll(bool p_same)
{
    store(m_sameColorForAll, p_same);
}

void Chart::setBackgroundColor(const QColor &p_color)
{
    store(m_backgroundColor, p_color);
}

void Chart::setFontColor(const QColor &p_color)
{
    store(m_fontColor, p_color);
}

void Chart::setDisplayType(DisplayType p_type)
{
    // The labels belong to the sides of the chart, and only RowDisplay has its values across. A
    // change into or out of it therefore swaps them: from columns to rows they change places, from
    // columns to lines they stay.
    if ((m_displayType == RowDisplay) != (p_type == RowDisplay))
        std::swap(m_xLabel, m_yLabel);
    // Slices must differ in colour to be told apart, so the palette replaces the colours the rows
    // had. The legend is turned on because the pie itself carries no row labels; leaving the pie
    // does not turn it off again.
    if (p_type == PieDisplay && m_displayType != PieDisplay) {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i]->setColor(getColorForIndex(unsigned(i)));
        // Back from a pie, the rows take the first palette colour again if they are to share one.
        // Otherwise they keep the colours of their slices.
        m_legendVisible = true;
    } else if (m_displayType == PieDisplay && p_type != PieDisplay && m_sameColorForAll) {
        for (const auto &row : m_rows)
            row->setColor(getColorForIndex(0));
    }
    m_displayType = p_type;
    update();
}

// Takes ownership of the row and keeps m_rows falling by value, provided it was so before; rows
// loaded from a file stand in the file's order. Adding 5 to 9, 5, 5, 2 puts it right behind the 9.
// A null row only causes a repaint.
void Chart::addDataRow(DataRow *p_row)
{
    if (p_row) {
        std::unique_ptr<DataRow> row(p_row);
        // The colour goes by the number of rows present, so by the order of adding and not by the
        // place the row gets. In the other cases the row keeps the colour it came with.
        if (m_displayType == PieDisplay
            || ((m_displayType == ColumnDisplay || m_displayType == RowDisplay) && !m_sameColorForAll))
            row->setColor(getColorForIndex(unsigned(m_rows.size())));
        // Behind the last row of a greater value, so before the rows of an equal one.
        auto behind = std::find_if(m_rows.rbegin(), m_rows.rend(),
                                   [&](const std::unique_ptr<DataRow> &p_other) { return p_other->value() > row->value(); });
        m_rows.insert(behind.base(), std::move(row));
    }
    update();
}

// The row stays owned by the chart; the pointer is null for an index past the end.
DataRow *Chart::getDataRow(unsigned int p_index) const
{
    return p_index < m_rows.size() ? m_rows[p_index].get() : nullptr;
}

bool Chart::setDataRowVisible(bool p_visible, unsigned int p_index)
{
    if (p_index >= m_rows.size())
        return false;
    m_rows[p_index]->setVisible(p_visible);
    return true;
}

bool Chart::removeDataRow(unsigned int p_index)
{
    if (p_index >= m_rows.size())
        return false;
    // The caller holds the row from getDataRow and owns it from now on.
    static_cast<void>(m_rows[p_index].release());
    // Only the empty pointer is left to erase here. Without the release before it, this would
    // delete the row that the caller still holds.
    m_rows.erase(m_rows.begin() + p_index);
    return true;
}

// Starts at 0, so the axis holds 0 even when all rows are negative. Hidden rows count too, so
// hiding a row does not change the scale.
double Chart::getMaxValue() const
{
    double maximum = 0;
    for (const auto &row : m_rows)
        maximum = std::max(maximum, row->value());
    return maximum;
}

double Chart::getMinValue() const
{
    double minimum = 0;
    for (const auto &row : m_rows)
        minimum = std::min(minimum, row->value());
    return minimum;
}

// Unlike the extremes, the average leaves hidden rows out; with no visible row it is 0.
double Chart::getAverage() const
{
    double sum = 0;
    int count = 0;
    for (const auto &row : m_rows) {
        if (row->isVisible()) {
            sum += row->value();
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

// Chooses the step of the value axis and how many steps lie above and below 0. For a greatest
// value of 37 and a least of -7 the count goes 37, 19, 10 while the step goes 1, 2, 4. That makes
// 10 steps up to 40 and, since 7 / 4 needs 2, two steps down to -8.
void Chart::updateInterval()
{
    // Counted in doubles, so that the axis reaches any value a row holds. Beyond half the
    // largest double the axis itself would overflow: such a value counts at that size.
    static constexpr double Farthest = std::numeric_limits<double>::max() / 2;
    const auto steps = [](double p_extent) { return std::ceil(std::min(p_extent, Farthest)); };
    // The step is chosen for the value farthest from 0; the side nearer 0 takes as many
    // steps of it as it needs.
    const double above = getMaxValue();
    const double below = -getMinValue();
    double count = steps(std::max(above, below));
    double step = 1;
    // No rows, or only zeros: the earlier scale stays. paintOnDevice returns before its plot in
    // that case and so does not divide by a count of 0.
    if (count == 0)
        return;
    // With all values within 1 of 0 a single step would say little, so the axis gets five steps of
    // 0.2.
    if (count == 1) {
        count = 5;
        step = 0.2;
    }
    // Rounding up at each halving keeps count times step at or above the value: 41 goes to 21, 11
    // and 6 with a step of 8, an axis up to 48. The longer side so ends with 6 to 10 steps
    // whenever it began with more than 10.
    while (count > 10) {
        count = std::ceil(count / 2);
        step *= 2;
    }
    m_interval = step;
    // A hair below the quotient, so that a side that fills whole steps takes no more, and
    // a side far smaller than a step still takes one.
    const double hair = 1 - 1e-9;
    m_intervalCount = unsigned(above >= below ? count : steps(above / step * hair));
    m_negativeIntervalCount = unsigned(below > above ? count : steps(below / step * hair));
    m_axisMax = m_intervalCount * step;
}

// The palette repeats after its 12 colours, so index 12 has the colour of index 0.
QColor Chart::getColorForIndex(unsigned int p_index)
{
    static const std::array<QColor, 12> palette = {
        QColor(0x00, 0x45, 0x86), QColor(0xFF, 0x3E, 0x0E), QColor(0xFF, 0xD3, 0x20), QColor(0x58, 0x9D, 0x1B),
        QColor(0x7E, 0x00, 0x21), QColor(0x83, 0xCC, 0xFF), QColor(0x31, 0x40, 0x04), QColor(0xB0, 0xCF, 0x00),
        QColor(0x4B, 0x1F, 0x6F), QColor(0xFF, 0x93, 0x0E), QColor(0xC5, 0x00, 0x0D), QColor(0x00, 0x84, 0xD1)};
    return palette[p_index % palette.size()];
}

// A point is 1/72 inch. The product comes before the division, which drops the fraction: at 96
// dots per inch 18 points are 24 pixels, and 8 points are 10.
int Chart::getPixelsForPointSize(unsigned int p_points, const QPaintDevice *p_device)
{
    return int(p_device->logicalDpiX() * int(p_points) / 72);
}

// The place in the list becomes the DisplayType, so the names must stand in the order of the
// enumeration. Both the name and its number are taken, "PieDisplay" as well as "2"; any other text
// gives columns.
Chart::DisplayType Chart::stringToDisplayType(const QString &p_text)
{
    static const std::array<QLatin1StringView, 6> names = {
        QLatin1StringView("ColumnDisplay"), QLatin1StringView("RowDisplay"),  QLatin1StringView("PieDisplay"),
        QLatin1StringView("AreaDisplay"),   QLatin1StringView("LineDisplay"), QLatin1StringView("DotsDisplay")};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (p_text == names[i] || p_text == QString::number(i))
            return DisplayType(i);
    }
    return ColumnDisplay;
}

QSize Chart::minimumSizeHint() const
{
    return QSize(200, 300);
}

void Chart::paintEvent(QPaintEvent *)
{
    paintOnDevice(this, WidgetDevice);
}

// The chart builds no menu itself; whoever is connected to the signal shows one.
void Chart::contextMenuEvent(QContextMenuEvent *)
{
    Q_EMIT showContextMenu();
}

// paintOnDevice opens its own painter on the printer, so no other painter may be active on it
// during the call.
void Chart::print(QPrinter *p_printer)
{
    paintOnDevice(p_printer, PrinterDevice);
}

bool Chart::saveAsPNG(QString p_file, unsigned int p_width, unsigned int p_height)
{
    if (!p_file.endsWith(QLatin1String(".png")))
        p_file += QStringLiteral(".png");
    // A size the image cannot hold (or memory cannot give) makes a null image: nothing
    // to paint on, and nothing is written.
    if (p_width == 0 || p_height == 0 || p_width > unsigned(std::numeric_limits<int>::max())
        || p_height > unsigned(std::numeric_limits<int>::max()))
        return false;
    // The casts hold because larger sizes were turned away above; as an int they would become
    // negative.
    QImage image(int(p_width), int(p_height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    paintOnDevice(&image, ImageDevice);
    SafeFileWriter file(p_file);
    // The steps stop at the first failure, so an image that could not be encoded is not committed.
    // The file is opened only after the painting, which leaves it untouched when there is no
    // image.
    return file.open() && image.save(&file, "PNG") && file.commit();
}

bool Chart::saveAsPDF(QString p_file, QPageLayout::Orientation p_orientation)
{
    if (!p_file.endsWith(QLatin1String(".pdf")))
        p_file += QStringLiteral(".pdf");
    // The page of the system's default printer, as printing would use.
    const QPrinter printer(QPrinter::ScreenResolution);
    // The chart takes the printer's page but the orientation asked for. Screen resolution matters
    // as well: the margins in paintOnDevice are fixed pixels, while the text grows with the
    // resolution, so at a much higher one the margins would be too narrow for it.
    QPageLayout page = printer.pageLayout();
    page.setOrientation(p_orientation);
    SafeFileWriter file(p_file);
    if (!file.open())
        return false;
    {
        // The block ends the life of the PDF writer before the commit, so it has finished with the
        // file by then.
        QPdfWriter pdf(&file);
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(page);
        paintOnDevice(&pdf, PrinterDevice);
    }
    return file.commit();
}

bool Chart::saveAsSVG(QString p_file, double p_ratio)
{
    if (!p_file.endsWith(QLatin1String(".svg")))
        p_file += QStringLiteral(".svg");
    SafeFileWriter file(p_file);
    if (!file.open())
        return false;
    // The height is always 500 and the ratio gives the width: 1.5 makes 750 by 500. The view box
    // has the same size, so one unit of the drawing is one pixel.
    const int width = truncated(p_ratio * 500);
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(width, 500));
    generator.setViewBox(QRect(0, 0, width, 500));
    generator.setTitle(tr("Chart"));
    generator.setDescription(tr("SVG Chart generated by libKELVORDiagram."));
    // The painter ends inside this call, and with that the generator has written the whole drawing
    // before the commit.
    paintOnDevice(&generator, ImageDevice);
    return file.commit();
}

QString Chart::getCodeError() const
{
    return m_parser.lastError();
}

// Reads only the general element, without campaign or object, so it suits a chart that is not to
// be loaded. A file that cannot be read or is no chart gives an empty record and false.
ReportInfos Chart::getReportInformations(const QString &p_file, const QString &p_pictureFolder, bool *p_ok)
{
    bool ok = false;
    ReportInfos infos;
    QFile file(p_file);
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly) && document.setContent(&file, true)
        && document.documentElement().tagName() == QLatin1String("chart")) {
        const QDomElement general = document.documentElement().firstChildElement(QStringLiteral("general"));
        ZOVParser parser(nullptr, p_pictureFolder);
        readGeneral(general, parser, infos, 0, ok);
        // A name is enough for success, even when the icon after it could not be evaluated.
        // Without one the outcome of the last evaluation stands.
        if (!infos.name.isEmpty())
            ok = true;
    }
    if (p_ok)
        *p_ok = ok;
    return infos;
}

// Fills the chart from the text of its file and stops at the first error, with the reason in
// m_lastErrorCode. What was read until then stays in the chart.
bool Chart::loadChart(const QString &p_text)
{
    bool ok = false;
    const QString text = m_parser.parseFile(p_text, m_infos, m_objectId, ok);
    QDomDocument document;
    // The parser's result is read here and not the file itself, so the line and column of an XML
    // error count in that result.
    if (!document.setContent(text, true, &m_xmlError.message, &m_xmlError.line, &m_xmlError.column)) {
        m_lastErrorCode = ReportXMLError;
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("chart")) {
        m_lastErrorCode = ReportMissingXMLTags;
        return false;
    }
    // Only exactly "1.0" is accepted; a root without the attribute is refused as well.
    if (root.attribute(QStringLiteral("codeVersion")) != QLatin1String("1.0")) {
        m_lastErrorCode = ReportUnsupportedCodeVersion;
        return false;
    }
    for (QDomElement part = root.firstChildElement(); !part.isNull(); part = part.nextSiblingElement()) {
        if (part.tagName() == QLatin1String("general")) {
            // The outcome is dropped on purpose of the loop's flow: a name or icon that fails does
            // not stop the loading, unlike a failure in the head or in a row.
            bool named = false;
            readGeneral(part, m_parser, m_infos, m_objectId, named);
        } else if (part.tagName() == QLatin1String("head")) {
            if (!readHead(part))
                return false;
        } else if (part.tagName() == QLatin1String("content")) {
            for (QDomElement row = part.firstChildElement(); !row.isNull(); row = row.nextSiblingElement()) {
                if (row.tagName() == QLatin1String("row") && !readRow(row))
                    return false;
            }
        }
    }
    return true;
}

bool Chart::readHead(const QDomElement &p_head)
{
    for (QDomElement child = p_head.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("title")) {
            if (!evaluate(child.text(), m_title))
                return false;
        } else if (tag == QLatin1String("subtitle")) {
            if (!evaluate(child.text(), m_subtitle))
                return false;
        } else if (tag == QLatin1String("xlabel")) {
            if (!evaluate(child.text(), m_xLabel))
                return false;
        } else if (tag == QLatin1String("ylabel")) {
            if (!evaluate(child.text(), m_yLabel))
                return false;
        } else if (tag == QLatin1String("type")) {
            // Set directly and not through setDisplayType, which would swap the axis labels and
            // recolour rows. The labels so stay as the file names them, wherever the type stands
            // among them.
            m_displayType = stringToDisplayType(child.text());
        } else if (tag == QLatin1String("visible")) {
            // An attribute that is missing takes the default given here. Without a visible element
            // none of these settings is touched.
            const auto flag = [&](const char *p_name, const char *p_default) {
                return stringToBool(child.attribute(QLatin1String(p_name), QLatin1String(p_default)));
            };
            m_legendVisible = flag("legend", "true");
            m_xGridVisible = flag("xgrid", "true");
            m_yGridVisible = flag("ygrid", "false");
            m_dataLabelsVisible = flag("datalabels", "true");
            m_averageVisible = flag("average", "false");
            m_sameColorForAll = true;
        } else {
            // The head is strict: an unknown element fails the chart, whereas unknown elements
            // beside the head are passed over.
            m_lastErrorCode = ReportCodeError;
            return false;
        }
    }
    return true;
}

// Appends one row or, where the id holds the loop character, as many as max says, with the index
// counting from 0: a max of 3 gives the indexes 0, 1 and 2. Without the loop character max is not
// read.
bool Chart::readRow(const QDomElement &p_row)
{
    // Serves as the pattern for the rows of a loop: each gets its own copy, and all share this
    // colour. The default is the first colour of the palette.
    DataRow row;
    row.setColor(QColor(p_row.attribute(QStringLiteral("color"), QStringLiteral("#004586"))));
    const QString id = p_row.attribute(QStringLiteral("id"));
    const QString label = p_row.attribute(QStringLiteral("label"));
    const QString value = p_row.attribute(QStringLiteral("value"));
    const bool loop = id.contains(ZOVParser::LOOP_CHAR);

    int count = 1;
    if (loop) {
        QString max;
        if (!evaluate(p_row.attribute(QStringLiteral("max"), QStringLiteral("1")), max))
            return false;
        // A max that is no whole number becomes 0, and then, as with a negative one, no row is
        // made and no error raised.
        count = QVariant(max).toInt();
        // Checked before the first row is made, so a chart over the limit gets none of the rows of
        // this element. The message goes into the parser because getCodeError asks there for its
        // text.
        if (count > MaxLoopRows) {
            m_parser.m_lastError = tr("The row %1 repeats %2 times, more than the %3 rows a chart may have.")
                                       .arg(id)
                                       .arg(max)
                                       .arg(MaxLoopRows);
            return failWithCodeError();
        }
    }
    for (int i = 0; i < count; ++i) {
        QString labelText;
        // Hides the function valueText within the loop; the conversion by that function happens in
        // evaluate.
        QString valueText;
        if (loop) {
            const QString index = QString::number(i);
            QString unused;
            // The id is evaluated only for its success and its text is dropped. Its loop
            // characters are replaced plainly, while label and value go through the parser's own
            // replacement for code.
            if (!evaluate(QString(id).replace(ZOVParser::LOOP_CHAR, index), unused)
                || !evaluate(ZOVParser::replaceLoopInCode(label, index), labelText)
                || !evaluate(ZOVParser::replaceLoopInCode(value, index), valueText))
                return false;
        } else if (!evaluate(label, labelText) || !evaluate(value, valueText)) {
            return false;
        }
        row.setLabel(labelText);
        // A text that is no number counts as 0 and the row keeps its label. The conversion expects
        // a decimal point whatever the system's language, so "1,5" is no number here.
        bool isNumber = false;
        const double number = valueText.toDouble(&isNumber);
        row.setValue(isNumber ? number : 0);
        m_rows.push_back(std::make_unique<DataRow>(row));
    }
    return true;
}

// p_value is assigned even when the evaluation fails; callers give up on false and do not use it.
// The failure also sets the error code, so they need only return.
bool Chart::evaluate(const QString &p_expression, QString &p_value)
{
    bool ok = false;
    p_value = valueText(m_parser.parseCode(p_expression, m_infos, m_objectId, &ok));
    return ok || failWithCodeError();
}

// Returns false in every case, so that a caller can set the code and fail in one statement.
bool Chart::failWithCodeError()
{
    m_lastErrorCode = ReportCodeError;
    return false;
}

// Works from the outside in: titles, axis labels and legend each take their strip and add it to
// top, bottom, left or right, and the plot gets the rest. Changing the size of a box means
// changing what it adds, or the plot runs into it.
void Chart::paintOnDevice(QPaintDevice *p_device, DeviceType p_kind)
{
    // Painting starts at the printable area's corner on a printer, as on the others.
    Q_UNUSED(p_kind)
    const int width = p_device->width();
    const int height = p_device->height();
    const auto px = [p_device](unsigned int p_points) { return getPixelsForPointSize(p_points, p_device); };

    // Lives until the function returns, early returns included. The methods that save a file rely
    // on the painting being over by then.
    QPainter painter(p_device);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(m_fontColor));
    const QFont base = painter.font();
    const QRect area(5, 5, width - 10, height - 10);
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;

    // Borrowed from m_rows for this painting only. A pie leaves out rows of 0 or less, which have
    // no slice, so its total below cannot be 0.
    std::vector<const DataRow *> drawn;
    for (const auto &row : m_rows) {
        if (row->isVisible() && (m_displayType != PieDisplay || row->value() > 0))
            drawn.push_back(row.get());
    }
    const int rowCount = int(drawn.size());

    painter.fillRect(QRect(0, 0, width, height), m_backgroundColor);

    if (!m_title.isEmpty()) {
        painter.setFont(sized(base, 18, true));
        const QRect box(area.left(), area.top(), area.width(), px(18) + 5);
        painter.drawText(box, Qt::AlignCenter, m_title);
        top += box.height();
    }
    if (!m_subtitle.isEmpty()) {
        painter.setFont(sized(base, 14));
        const QRect box(area.left(), area.top() + top, area.width(), px(14) + 5);
        painter.drawText(box, Qt::AlignCenter, m_subtitle);
        top += box.height();
    }
    top += 10;
    if (!m_xLabel.isEmpty() && m_displayType != PieDisplay) {
        painter.setFont(sized(base, 9));
        const QRect box(area.left(), area.bottom() - px(9) - 2, area.width(), px(9) + 2);
        painter.drawText(box, Qt::AlignCenter, m_xLabel);
        bottom += box.height();
    }
    if (!m_yLabel.isEmpty() && m_displayType != PieDisplay) {
        painter.setFont(sized(base, 9));
        painter.save();
        // After turning by 270 degrees about the lower left corner, x runs up the page and y to
        // the right. The box is therefore as wide as the area is high, and the text reads upwards.
        // The restore undoes both for what follows.
        painter.translate(area.left(), area.bottom());
        painter.rotate(270);
        painter.drawText(QRect(0, 0, area.height(), px(9)), Qt::AlignCenter, m_yLabel);
        painter.restore();
        left += px(9);
    }
    if (m_legendVisible) {
        painter.setFont(sized(base, 8));
        const int textHeight = QFontMetrics(painter.font(), p_device).height();
        const int item = textHeight + 2;
        const int textWidth = widestLabel(painter, drawn, p_device) + 2;
        // Must agree with the loop below, where each entry moves on by item + 3, that is
        // textHeight + 5. With a text height of 13 four rows take 4 * 18 + 3 = 75 pixels.
        const int legendHeight = (textHeight + 5) * rowCount + 3;
        const int legendWidth = item + textWidth + 9;
        // A legend taller than the room below the titles starts right below them.
        const int y = area.top() + top + std::max(0, (area.height() - top - legendHeight) / 2);
        const QRect box(area.right() - legendWidth - 15, y, legendWidth, legendHeight);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box);
        int itemTop = box.top() + 3;
        for (const DataRow *row : drawn) {
            const QRect swatch(box.left() + 3, itemTop, item, item);
            painter.fillRect(swatch, row->color());
            painter.drawRect(swatch);
            painter.drawText(QRect(box.left() + item + 6, itemTop, textWidth, item), Qt::AlignLeft | Qt::AlignTop,
                             row->label());
            itemTop += item + 3;
        }
        // The box begins legendWidth + 15 left of the area's edge, so this ends the plot 2 pixels
        // before it.
        right += legendWidth + 17;
    }

    // Title and legend are painted even when there is nothing to plot. Past this point rowCount is
    // at least 1 and some value differs from 0, which the divisions below need.
    if (rowCount == 0 || (getMaxValue() == 0 && getMinValue() == 0))
        return;
    // Catches rows that came after the last computation, as long as that one found no value to
    // scale by.
    if (m_intervalCount + m_negativeIntervalCount == 0)
        updateInterval();
    const QRect plot(QPoint(area.left() + left, area.top() + top), QPoint(area.right() - right, area.bottom() - bottom));
    const int steps = int(m_intervalCount + m_negativeIntervalCount);
    // The axis runs from axisMin (0 unless rows are negative) to m_axisMax.
    const double span = m_axisMax - axisMin();
    // How far a value lies from 0 along an axis of that length, in pixels.
    const auto extent = [span](int p_length, double p_value) { return truncated(p_length * p_value / span); };
    // The helpers from here on share one painter and leave their own pen set, so each stretch of
    // drawing must set its pen again.
    const QPen gridPen(QColor(200, 200, 200), 2);
    const QPen textPen(m_fontColor);
    const QPen averagePen(Qt::red, 2);
    const double average = getAverage();
    const int labelHeight = px(8);
    painter.setFont(sized(base, 8));

    const auto fillAndOutline = [&](const QRect &p_shape, const DataRow *p_row) {
        painter.fillRect(p_shape, p_row->color());
        painter.setPen(QPen(p_row->borderColor(), 2));
        painter.drawRect(p_shape);
    };
    // Value steps of the vertical axis and their labels, from the top down.
    const auto valueAxis = [&](const QRect &p_axes, int p_stepY, int p_labelRight) {
        painter.setPen(gridPen);
        // Only as many lines as steps: the one at the bottom belongs to axesFrame.
        for (int k = 0, y = p_axes.top(); k < steps; ++k, y += p_stepY)
            painter.drawLine(p_axes.left() - 4, y, m_xGridVisible ? p_axes.right() : p_axes.left() + 4, y);
        painter.setPen(textPen);
        QRect box(QPoint(plot.left(), p_axes.top() - labelHeight / 2), QPoint(p_labelRight, p_axes.top() + labelHeight / 2 + 1));
        // There is one label more than there are steps: a step of 4 with 10 above and 2 below
        // gives 13 labels from 40.00 to -8.00. The counts are made int before the minus, since
        // negating an unsigned would wrap around.
        for (int k = int(m_intervalCount); k >= -int(m_negativeIntervalCount); --k, box.translate(0, p_stepY))
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, valueLabel(m_interval * k));
    };
    const auto axesFrame = [&](const QRect &p_axes) {
        painter.setPen(gridPen);
        painter.drawLine(p_axes.topLeft(), p_axes.bottomLeft());
        painter.drawLine(QPoint(p_axes.left() - 4, p_axes.bottom()), p_axes.bottomRight());
        painter.drawLine(p_axes.topRight(), QPoint(p_axes.right(), p_axes.bottom() + 4));
    };
    // Room left of a vertical value axis: 40 pixels, more when its widest label needs it,
    // so that no label is cut.
    const QFontMetrics valueMetrics(painter.font(), p_device);
    const int valueMargin = std::max({40, valueMetrics.horizontalAdvance(valueLabel(m_axisMax)) + 13,
                                      valueMetrics.horizontalAdvance(valueLabel(axisMin())) + 13});
    // Where 0 lies on a vertical axis: its bottom unless rows are negative.
    const auto zeroLevel = [&](const QRect &p_axes) { return p_axes.bottom() - extent(p_axes.height(), -axisMin()); };
    // The line stands at the average of the visible rows. A negative average gives a negative
    // extent and so a place below 0.
    const auto horizontalAverage = [&](const QRect &p_axes) {
        if (!m_averageVisible)
            return;
        painter.setPen(averagePen);
        const int y = zeroLevel(p_axes) - extent(p_axes.height(), average);
        painter.drawLine(p_axes.left(), y, p_axes.right(), y);
    };

    switch (m_displayType) {
    case ColumnDisplay: {
        // The 30 pixels at the bottom hold the row labels, and valueMargin on the left holds the
        // value labels.
        const QRect axes(QPoint(plot.left() + valueMargin, plot.top() + 4), QPoint(plot.right() - 8, plot.bottom() - 30));
        axesFrame(axes);
        const int stepY = axes.height() / steps;
        const int columnWidth = axes.width() / rowCount;
        painter.setPen(gridPen);
        for (int i = 0, x = axes.left(); i < rowCount; ++i, x += columnWidth)
            painter.drawLine(x, m_yGridVisible ? axes.top() : axes.bottom(), x, axes.bottom() + 4);
        valueAxis(axes, stepY, axes.left() - 9);
        painter.setPen(textPen);
        QRect labelBox(QPoint(axes.left(), axes.bottom() + 4), QPoint(axes.left() + columnWidth, plot.bottom()));
        for (const DataRow *row : drawn) {
            painter.drawText(labelBox, Qt::AlignCenter, row->label());
            labelBox.translate(columnWidth, 0);
        }
        const int zero = zeroLevel(axes);
        // Without negative rows 0 is the bottom of the frame and needs no line. The line comes
        // before the bars, so they lie over it.
        if (m_negativeIntervalCount > 0) {
            painter.setPen(gridPen);
            painter.drawLine(axes.left(), zero, axes.right(), zero);
        }
        for (int i = 0; i < rowCount; ++i) {
            const double value = drawn[i]->value();
            // A negative bar hangs from 0 and has its value below it.
            const int h = truncated(axes.height() * std::abs(value) / span - 1);
            const int x = axes.left() + i * columnWidth;
            // A bar takes the middle half of its column: in one of 80 pixels it runs from x + 20
            // to x + 60. It stops 2 pixels short of 0.
            const QRect bar = value >= 0
                ? QRect(QPoint(x + columnWidth / 4, zero - h), QPoint(x + (columnWidth / 4) * 3, zero - 2))
                : QRect(QPoint(x + columnWidth / 4, zero + 2), QPoint(x + (columnWidth / 4) * 3, zero + h));
            fillAndOutline(bar, drawn[i]);
            if (m_dataLabelsVisible) {
                painter.setPen(textPen);
                // TextDontClip lets a value stand whole where the bar is narrower than its text.
                const int labelTop = value >= 0 ? bar.top() - labelHeight - 5 : bar.bottom();
                painter.drawText(QRect(bar.left(), labelTop, bar.width(), labelHeight + 5),
                                 Qt::AlignCenter | Qt::TextDontClip, valueLabel(value));
            }
        }
        horizontalAverage(axes);
        break;
    }
    case RowDisplay: {
        // Here the rows run down and the values across, so the label width sets the left margin
        // and the value width the right one.
        const int labelWidth = widestLabel(painter, drawn, p_device);
        const int widestValue = std::max(valueMetrics.horizontalAdvance(valueLabel(m_axisMax)),
                                         valueMetrics.horizontalAdvance(valueLabel(axisMin())));
        // The value of the longest bar stands beyond its end: room for it right of the axes.
        const int rightRoom = m_dataLabelsVisible ? std::max(20, widestValue + 10) : 20;
        const QRect axes(QPoint(plot.left() + labelWidth + 10, plot.top() + 4),
                         QPoint(plot.right() - rightRoom, plot.bottom() - 30));
        painter.setPen(gridPen);
        painter.drawLine(axes.topLeft(), axes.bottomLeft());
        painter.drawLine(QPoint(axes.left() - 4, axes.top()), axes.topRight());
        painter.drawLine(QPoint(axes.left() - 4, axes.bottom()), axes.bottomRight());
        painter.drawLine(axes.topRight(), QPoint(axes.right(), axes.bottom() + 4));
        const int rowHeight = axes.height() / rowCount;
        const int stepX = axes.width() / steps;
        for (int i = 0, y = axes.top(); i < rowCount; ++i, y += rowHeight)
            painter.drawLine(axes.left() - 4, y, m_xGridVisible ? axes.right() : axes.left(), y);
        for (int k = 0, x = axes.left(); k < steps; ++k, x += stepX)
            painter.drawLine(x, m_yGridVisible ? axes.top() : axes.bottom() - 4, x, axes.bottom() + 4);
        painter.setPen(textPen);
        QRect labelBox(QPoint(plot.left(), axes.top()), QPoint(axes.left() - 8, axes.top() + rowHeight));
        for (const DataRow *row : drawn) {
            painter.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, row->label());
            labelBox.translate(0, rowHeight);
        }
        // 140 pixels wide and centred on the left axis, where the least value stands; each step
        // moves it by stepX.
        QRect valueBox(QPoint(axes.left() - 70, axes.bottom() + 9), QPoint(axes.left() + 70, plot.bottom()));
        // Labels that would run into each other stand at every second step (or third...),
        // 0 always among them.
        const int every = stepX > 0 ? std::max(1, (widestValue + 6 + stepX - 1) / stepX) : 1;
        // The spacing is rounded up: labels 40 pixels wide on steps of 20 need 46, so every third
        // is written. The box moves at the skipped steps too, and multiples below 0 are found as
        // well, since -6 % 3 is 0.
        for (int k = -int(m_negativeIntervalCount); k <= int(m_intervalCount); ++k, valueBox.translate(stepX, 0)) {
            if (k % every == 0)
                painter.drawText(valueBox, Qt::AlignHCenter | Qt::AlignTop, valueLabel(m_interval * k));
        }
        // Where 0 lies: the left axis unless rows are negative.
        const int zero = axes.left() + extent(axes.width(), -axisMin());
        if (m_negativeIntervalCount > 0) {
            painter.setPen(gridPen);
            painter.drawLine(zero, axes.top(), zero, axes.bottom());
        }
        for (int i = 0; i < rowCount; ++i) {
            const double value = drawn[i]->value();
            // A negative bar reaches left from 0 and has its value on its left.
            const int w = truncated(axes.width() * std::abs(value) / span - 1);
            const int y = axes.top() + i * rowHeight;
            const QRect bar = value >= 0
                ? QRect(QPoint(zero, y + rowHeight / 4), QPoint(zero + w, y + (rowHeight / 4) * 3))
                : QRect(QPoint(zero - w, y + rowHeight / 4), QPoint(zero, y + (rowHeight / 4) * 3));
            fillAndOutline(bar, drawn[i]);
            if (m_dataLabelsVisible) {
                painter.setPen(textPen);
                if (value >= 0)
                    painter.drawText(QRect(bar.right() + 5, bar.top(), 100, bar.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                     valueLabel(value));
                else
                    painter.drawText(QRect(bar.left() - 105, bar.top(), 100, bar.height()), Qt::AlignRight | Qt::AlignVCenter,
                                     valueLabel(value));
            }
        }
        // Drawn after the bars, or they would cover it.
        if (m_averageVisible) {
            painter.setPen(averagePen);
            const int x = zero + extent(axes.width(), average);
            painter.drawLine(x, axes.top(), x, axes.bottom());
        }
        break;
    }
    case PieDisplay: {
        // The circle takes the shorter side of the plot less 10 pixels at each end; when nothing
        // is left, the pie is omitted.
        const int diameter = plot.width() < plot.height() ? plot.width() - 20 : plot.height() - 20;
        if (diameter <= 0)
            break;
        const QRect square(plot.left() + (plot.width() - diameter) / 2, plot.top() + (plot.height() - diameter) / 2,
                           diameter, diameter);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        double total = 0;
        for (const DataRow *row : drawn)
            total += row->value();
        // Angles count against the clock from the right, so 90 starts at the top. drawPie wants
        // sixteenths of a degree, hence the factor 16.
        int start = 90;
        for (int i = 0; i < rowCount; ++i) {
            // Each slice is cut to whole degrees, and the last takes what remains up to 450, a
            // full turn from 90. Seven equal rows get 51 degrees six times and then 54, so no gap
            // stays open. The name hides the span of the axis.
            const int span = i + 1 < rowCount ? truncated(drawn[i]->value() / total * 360) : 450 - start;
            painter.setBrush(drawn[i]->color());
            painter.drawPie(square, start * 16, span * 16);
            start += span;
        }
        break;
    }
    case AreaDisplay:
    case LineDisplay:
    case DotsDisplay: {
        // The distance between points divides by rowCount - 1, so a single row cannot be plotted.
        if (rowCount < 2)
            break;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect axes(QPoint(plot.left() + valueMargin, plot.top() + 4), QPoint(plot.right() - 80, plot.bottom() - 30));
        axesFrame(axes);
        const int stepY = axes.height() / steps;
        const int stepX = axes.width() / (rowCount - 1);
        painter.setPen(gridPen);
        // One tick fewer than there are rows, because the right side of the frame already ends in
        // one.
        for (int i = 0, x = axes.left(); i < rowCount - 1; ++i, x += stepX)
            painter.drawLine(x, m_yGridVisible ? axes.top() : axes.bottom(), x, axes.bottom() + 4);
        valueAxis(axes, stepY, axes.left() - 9);
        painter.setPen(textPen);
        QRect labelBox(QPoint(axes.left() - 100, axes.bottom() + 8), QPoint(axes.left() + 100, plot.bottom()));
        for (const DataRow *row : drawn) {
            painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop, row->label());
            labelBox.translate(stepX, 0);
        }
        // One colour serves the whole series, that of the first drawn row; the colours of the
        // others show only in the legend.
        const QColor fill = drawn.front()->color();
        const QPen linePen(drawn.front()->borderColor(), 2);
        const int zero = zeroLevel(axes);
        QPolygon shape;
        for (int i = 0; i < rowCount; ++i) {
            // The last point is set on the right edge, as the whole-pixel steps may fall short of
            // it: 8 rows over 300 pixels step by 42, which would put the last at 294 and not at
            // 299.
            const QPoint point(i + 1 < rowCount ? axes.left() + i * stepX : axes.right(),
                               zero - extent(axes.height(), drawn[i]->value()));
            const QRect dot(point.x() - 3, point.y() - 3, 6, 6);
            painter.setPen(linePen);
            // The first point has no predecessor, and shape is still empty there.
            if (i > 0 && m_displayType != DotsDisplay)
                painter.drawLine(shape.last(), point);
            painter.setBrush(fill);
            painter.drawEllipse(dot);
            shape << point;
            if (m_dataLabelsVisible) {
                painter.setPen(textPen);
                // Wider than its 20 pixels: the value stands centred over the point, not cut.
                painter.drawText(QRect(point.x() - 10, dot.top() - labelHeight - 5, 20, labelHeight + 5),
                                 Qt::AlignCenter | Qt::TextDontClip, valueLabel(drawn[i]->value()));
            }
        }
        if (m_displayType == AreaDisplay) {
            // Closes the outline along 0, from right to left, so that negative values fill from 0
            // downwards.
            shape << QPoint(axes.right(), zero) << QPoint(axes.left(), zero);
            painter.setPen(linePen);
            painter.setBrush(fill);
            painter.drawPolygon(shape);
        }
        // Comes last because the filled area would otherwise cover the line.
        horizontalAverage(axes);
        break;
    }
    }
}

} // namespace KELVOR
