#include "support/gui/paintedtexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QWidget>

namespace KelvorTest {

namespace {

/** A paint engine that keeps the text items it is given and draws nothing. */
class TextEngine : public QPaintEngine
{
public:
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &p_state) override
    {
        if (p_state.state() & QPaintEngine::DirtyTransform)
            m_transform = p_state.transform();
    }
    // Every other drawing ends in these, by the engine's own defaults.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &p_at, const QTextItem &p_item) override
    {
        texts.append({p_item.text(), m_transform.map(p_at).toPoint()});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedText> texts;

private:
    QTransform m_transform;
};

/** A device as large and as fine as the screen, painted by the text engine. */
class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(const QWidget &p_widget) : m_widget(p_widget) {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<PaintedText> texts() const { return m_engine.texts; }

protected:
    // Measured as the widget's own screen measures: its fonts take the same pixels.
    int metric(PaintDeviceMetric p_metric) const override
    {
        switch (p_metric) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmNumColors:
            return m_widget.colorCount();
        case PdmDepth:
            return m_widget.depth();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget.logicalDpiY();
        default:
            return 0;
        }
    }

private:
    const QWidget &m_widget;
    mutable TextEngine m_engine;
};

} // namespace

QList<PaintedText> paintedTexts(QWidget &p_widget)
{
    TextDevice device(p_widget);
    QPainter painter(&device);
    p_widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return device.texts();
}

} // namespace KelvorTest
