#include "foundation/programfont.h"

#include "foundation/settingkeys.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace ProgramFont {

int settingPointSize()
{
    return std::clamp(SettingKeys::FontSize.value(), SettingKeys::LeastFontSize, SettingKeys::MostFontSize);
}

void install()
{
    QFont font = QApplication::font();
    font.setPointSize(settingPointSize());
    // Without a class name the toolkit also drops the fonts it keeps per widget class (menus,
    // headers, tool tips), so those follow the one font too.
    QApplication::setFont(font);
}

qreal points(qreal p_usualPoints)
{
    return QApplication::font().pointSizeF() * p_usualPoints / UsualPointSize;
}

QFont sized(QFont p_font, qreal p_usualPoints, bool p_bold)
{
    p_font.setPointSizeF(points(p_usualPoints));
    if (p_bold)
        p_font.setWeight(QFont::Bold);
    return p_font;
}

void growForm(QWidget *p_form)
{
    QList<QWidget *> widgets = p_form->findChildren<QWidget *>();
    widgets.prepend(p_form);
    // The sizes are read first: a widget inherits the size its parent has by then.
    QList<std::pair<QWidget *, qreal>> designed;
    for (QWidget *widget : std::as_const(widgets)) {
        if (widget->testAttribute(Qt::WA_SetFont) && (widget->font().resolveMask() & QFont::SizeResolved))
            designed.append({widget, widget->font().pointSizeF()});
    }
    for (const auto &[widget, usualPoints] : std::as_const(designed))
        widget->setFont(sized(widget->font(), usualPoints));
}

QString grownRichText(const QString &p_text)
{
    static const QRegularExpression size(QStringLiteral("font-size:\\s*(\\d+(?:\\.\\d+)?)pt"));
    QString grown;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : size.globalMatch(p_text)) {
        grown += p_text.mid(from, match.capturedStart() - from);
        grown += QStringLiteral("font-size:%1pt").arg(points(match.captured(1).toDouble()), 0, 'f', 1);
        from = match.capturedEnd();
    }
    return grown + p_text.mid(from);
}

} // namespace ProgramFont
