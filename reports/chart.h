#pragma once
#include "zov2_export.h"
#include "reports/datarow.h"
#include "reports/reportinfos.h"
#include "reports/zoverrorcode.h"
#include "reports/zovparser.h"

#include <QColor>
#include <QPageLayout>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QDomElement;
class QPaintDevice;
class QPrinter;

namespace KELVOR {

class Campaign;

/** A chart of data rows (label, value, colour) drawn as columns, horizontal bars, a pie,
 *  an area, a line or dots, with titles, axis labels, a value axis with grid, data
 *  labels, an average line and a legend. The same drawing paints the widget, a printer,
 *  an image and an SVG file.
 *
 *  A chart comes from a chart file (XML once its code tags have run: a `chart` root of
 *  code version "1.0" with `general`, `head` and `content` elements) or is built empty
 *  and filled by code. Loading a file never throws: `isValid()` tells whether it
 *  succeeded and `getLastErrorCode()` why not (500 unreadable, 510 not well-formed XML,
 *  511 no `chart` root, 520 another code version, 530 an expression failed or a `head`
 *  element is unknown or a row loop is too long), with `getLastXMLError()` and
 *  `getCodeError()` as details. Rows are owned by the chart. GUI thread only. */
class ZOV2_EXPORT Chart : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle)
    Q_PROPERTY(QString xLabel READ xLabel WRITE setXLabel)
    Q_PROPERTY(QString yLabel READ yLabel WRITE setYLabel)
    Q_PROPERTY(bool isLegendVisible READ isLegendVisible WRITE setLegendVisible)
    Q_PROPERTY(bool isXGridVisible READ isXGridVisible WRITE setXGridVisible)
    Q_PROPERTY(bool isYGridVisible READ isYGridVisible WRITE setYGridVisible)
    Q_PROPERTY(bool isDataLabelsVisible READ isDataLabelsVisible WRITE setDataLabelsVisible)
    Q_PROPERTY(bool isAverageVisible READ isAverageVisible WRITE setAverageVisible)
    Q_PROPERTY(bool sameColorForAll READ sameColorForAll WRITE setSameColorForAll)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
    enum DisplayType { ColumnDisplay = 0, RowDisplay = 1, PieDisplay = 2, AreaDisplay = 3, LineDisplay = 4, DotsDisplay = 5 };
    /** What `paintOnDevice` paints on. */
    enum DeviceType { WidgetDevice = 0, PrinterDevice = 1, ImageDevice = 2 };

    /** How many rows one looping row element may produce. */
    static constexpr int MaxLoopRows = 100000;

    /** A chart read from the file, its code run against the campaign; no parent. */
    Chart(const QString &p_file, Campaign *p_campaign, const QString &p_pictureFolder, unsigned int p_objectId);
    /** An empty chart to be filled by code: legend and x grid shown (y grid instead of x
     *  grid for RowDisplay), no data labels, no average line, one colour for all rows. */
    explicit Chart(DisplayType p_type, QWidget *p_parent = nullptr);
    ~Chart() override;

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString xLabel() const { return m_xLabel; }
    QString yLabel() const { return m_yLabel; }
    bool isLegendVisible() const { return m_legendVisible; }
    bool isXGridVisible() const { return m_xGridVisible; }
    bool isYGridVisible() const { return m_yGridVisible; }
    bool isDataLabelsVisible() const { return m_dataLabelsVisible; }
    bool isAverageVisible() const { return m_averageVisible; }
    bool sameColorForAll() const { return m_sameColorForAll; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor fontColor() const { return m_fontColor; }

    void setTitle(const QString &p_text);
    void setSubtitle(const QString &p_text);
    void setXLabel(const QString &p_text);
    void setYLabel(const QString &p_text);
    void setLegendVisible(bool p_visible);
    void setXGridVisible(bool p_visible);
    void setYGridVisible(bool p_visible);
    void setDataLabelsVisible(bool p_visible);
    void setAverageVisible(bool p_visible);
    void setSameColorForAll(bool p_same);
    void setBackgroundColor(const QColor &p_color);
    void setFontColor(const QColor &p_color);

    DisplayType displayType() const { return m_displayType; }
    /** Entering or leaving RowDisplay swaps the axis labels; entering PieDisplay colours
     *  the rows from the palette by position and shows the legend; leaving it with one
     *  colour for all gives every row palette colour 0. */
    void setDisplayType(DisplayType p_type);

    /** Takes the row (null is ignored) and keeps the rows in descending order of value, a
     *  new row before rows of equal value. A pie, and columns or bars without one colour
     *  for all, give it the palette colour of the number of rows before it. */
    void addDataRow(DataRow *p_row);
    /** The row at the index, owned by the chart; null out of range. */
    DataRow *getDataRow(unsigned int p_index) const;
    /** Shows or hides the row; false out of range. Does not repaint. */
    bool setDataRowVisible(bool p_visible, unsigned int p_index);
    /** Takes the row out of the list without deleting it: the caller, who got it through
     *  `getDataRow`, owns it now. False out of range. */
    bool removeDataRow(unsigned int p_index);
    unsigned int dataRowCount() const { return unsigned(m_rows.size()); }
    /** The largest value of all rows, visible or not, and never below 0. */
    double getMaxValue() const;
    /** The smallest value of all rows, visible or not, and never above 0. */
    double getMinValue() const;
    /** The mean of the visible rows' values; 0 when none is visible. */
    double getAverage() const;
    /** Recomputes the value axis: steps of one size, at most ten for the value farthest
     *  from 0, as many above 0 as the largest value needs and as many below as the
     *  smallest (negative) one needs. All values 0 leave the axis as it was. */
    void updateInterval();
    double interval() const { return m_interval; }
    double axisMax() const { return m_axisMax; }
    /** The value at the bottom (or left end) of the axis: 0, or below for negative rows. */
    double axisMin() const { return -m_interval * m_negativeIntervalCount; }
    /** Steps of the axis above 0, and below it. */
    unsigned int intervalCount() const { return m_intervalCount; }
    unsigned int negativeIntervalCount() const { return m_negativeIntervalCount; }

    /** Colour of the palette of twelve, the index taken modulo 12. */
    static QColor getColorForIndex(unsigned int p_index);
    /** Pixels of a point size at the device's logical horizontal resolution. */
    static int getPixelsForPointSize(unsigned int p_points, const QPaintDevice *p_device);
    /** Display type by name ("ColumnDisplay" ...) or digit ("0" ...); ColumnDisplay for
     *  any other text. */
    static DisplayType stringToDisplayType(const QString &p_text);

    QSize minimumSizeHint() const override;

    void paintOnDevice(QPaintDevice *p_device, DeviceType p_kind);
    void print(QPrinter *p_printer);
    /** ".png" is appended when the name lacks it; the image is width x height pixels.
     *  Returns whether the image was written: false, with nothing written, also for a
     *  size no image can have or that memory cannot give. */
    bool saveAsPNG(QString p_file, unsigned int p_width, unsigned int p_height);
    /** ".pdf" is appended when the name lacks it; false, before painting, when the file
     *  cannot be written. */
    bool saveAsPDF(QString p_file, QPageLayout::Orientation p_orientation);
    /** ".svg" is appended when the name lacks it; a drawing 500 high and 500 x ratio wide.
     *  False, before painting, when the file cannot be written. */
    bool saveAsSVG(QString p_file, double p_ratio);

    bool isValid() const { return m_valid; }
    ZOVErrorCode getLastErrorCode() const { return m_lastErrorCode; }
    XMLError getLastXMLError() const { return m_xmlError; }
    /** The parser's last error: what message 530 shows. */
    QString getCodeError() const;
    ReportInfos infos() const { return m_infos; }

    /** The information of a chart file, read without a campaign and without running its
     *  code tags. *p_ok (may be null) is true when the file is a chart whose name is not
     *  empty. */
    static ReportInfos getReportInformations(const QString &p_file, const QString &p_pictureFolder, bool *p_ok);

Q_SIGNALS:
    /** Every context-menu event; the chart shows no menu of its own. */
    void showContextMenu();

protected:
    void paintEvent(QPaintEvent *p_event) override;
    void contextMenuEvent(QContextMenuEvent *p_event) override;

private:
    QString m_title;
    QString m_subtitle;
    QString m_xLabel;
    QString m_yLabel;
    bool m_legendVisible = true;
    bool m_xGridVisible = true;
    bool m_yGridVisible = false;
    bool m_dataLabelsVisible = false;
    bool m_averageVisible = false;
    bool m_sameColorForAll = true;
    QColor m_backgroundColor = Qt::white;
    QColor m_fontColor = Qt::black;
    ReportInfos m_infos;
    bool m_valid = false;
    ZOVErrorCode m_lastErrorCode = ReportNoError;
    XMLError m_xmlError;
    ZOVParser m_parser;
    unsigned int m_objectId = 0;
    std::vector<std::unique_ptr<DataRow>> m_rows;
    DisplayType m_displayType = ColumnDisplay;
    double m_interval = 0;
    double m_axisMax = 0;
    unsigned int m_intervalCount = 0;
    unsigned int m_negativeIntervalCount = 0;

    /** Every property setter: stores the value and schedules a repaint. */
    template <class T> void store(T &p_member, const T &p_value)
    {
        p_member = p_value;
        update();
    }
    bool loadChart(const QString &p_text);
    bool readHead(const QDomElement &p_head);
    bool readRow(const QDomElement &p_row);
    /** Evaluates an expression of the chart; on failure records code 530. */
    bool evaluate(const QString &p_expression, QString &p_value);
    bool failWithCodeError();
};

} // namespace KELVOR
