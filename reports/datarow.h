#pragma once
#include "zov2_export.h"

#include <QColor>
#include <QString>

namespace KELVOR {

/** One row of a chart: a label, a value and the colours it is drawn in. A plain value;
 *  setters only store. */
class ZOV2_EXPORT DataRow
{
public:
    DataRow() = default;
    DataRow(const QString &p_label, double p_value)
        : m_label(p_label)
        , m_value(p_value)
    {
    }
    DataRow(const QString &p_label, double p_value, const QColor &p_color)
        : m_label(p_label)
        , m_value(p_value)
        , m_color(p_color)
    {
    }

    QString label() const { return m_label; }
    double value() const { return m_value; }
    QColor color() const { return m_color; }
    QColor borderColor() const { return m_borderColor; }
    bool isVisible() const { return m_visible; }

    void setLabel(const QString &p_label) { m_label = p_label; }
    void setValue(double p_value) { m_value = p_value; }
    void setColor(const QColor &p_color) { m_color = p_color; }
    void setBorderColor(const QColor &p_color) { m_borderColor = p_color; }
    void setVisible(bool p_visible) { m_visible = p_visible; }

private:
    QString m_label;
    double m_value = 0;
    QColor m_color = QColor(0, 69, 134);
    QColor m_borderColor = QColor(56, 56, 56);
    bool m_visible = true;
};

} // namespace KELVOR
