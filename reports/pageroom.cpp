#include "reports/pageroom.h"

#include <QHash>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace KELVOR {

namespace {

// The pixels to the inch of the page's layout, as the web engine prints it.
constexpr int LayoutDpi = 96;

// The margin the web engine gives a body whose style names none, on each side.
constexpr qreal EngineBodyMargin = 8;

/** A CSS length in pixels, a percentage of p_across; nothing for a length of another kind
 *  (auto, em). */
std::optional<qreal> pixelsOf(QStringView p_length, qreal p_across)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]*\\.?[0-9]+)(px|pt|pc|mm|cm|in|%)?$"));
    const QRegularExpressionMatch match = form.match(p_length);
    if (!match.hasMatch())
        return std::nullopt;
    static const QHash<QString, qreal> perUnit{{QStringLiteral("px"), 1.0},         {QStringLiteral("pt"), LayoutDpi / 72.0},
                                               {QStringLiteral("pc"), LayoutDpi / 6.0}, {QStringLiteral("mm"), LayoutDpi / 25.4},
                                               {QStringLiteral("cm"), LayoutDpi / 2.54}, {QStringLiteral("in"), qreal(LayoutDpi)}};
    const qreal value = match.captured(1).toDouble();
    if (match.captured(2) == u"%")
        return value * p_across / 100;
    // Only a zero may stand without its unit.
    if (match.captured(2).isEmpty())
        return value == 0 ? std::optional<qreal>(0) : std::nullopt;
    return value * perUnit.value(match.captured(2));
}

} // namespace

QPageLayout PageRoom::printedPage()
{
    return QPrinter(QPrinter::ScreenResolution).pageLayout();
}

qreal PageRoom::bodyWidth(const QPageLayout &p_page, QStringView p_style)
{
    const qreal across = p_page.paintRectPixels(LayoutDpi).width();
    return across - bodySides(p_style, across);
}

QString PageRoom::styleRules(qreal p_bodyWidth)
{
    return QStringLiteral("\n@media screen { body { max-width: %1px; } }\n").arg(p_bodyWidth, 0, 'f', 2);
}

qreal PageRoom::bodySides(QStringView p_style, qreal p_across)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rule(QStringLiteral("([^{}]*)\\{([^{}]*)\\}"));
    QString style = p_style.toString();
    style.remove(comment);
    // Left and right, of the margin and of the padding.
    std::array<qreal, 4> sides{EngineBodyMargin, EngineBodyMargin, 0, 0};
    for (const QRegularExpressionMatch &match : rule.globalMatch(style)) {
        const QStringList selectors = match.captured(1).split(QLatin1Char(','));
        if (!std::any_of(selectors.cbegin(), selectors.cend(),
                         [](const QString &p_selector) { return p_selector.trimmed().compare(u"body", Qt::CaseInsensitive) == 0; }))
            continue;
        for (const QString &declaration : match.captured(2).split(QLatin1Char(';'))) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            const QString property = declaration.left(colon).trimmed().toLower();
            QString value = declaration.mid(colon + 1).toLower();
            value.remove(QLatin1String("!important"));
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            const QStringList values = value.split(blanks, Qt::SkipEmptyParts);
            const qsizetype first = property.startsWith(u"margin") ? 0 : property.startsWith(u"padding") ? 2 : -1;
            if (first < 0 || values.isEmpty())
                continue;
            const auto set = [&sides, p_across](qsizetype p_side, const QString &p_value) {
                sides[p_side] = pixelsOf(p_value, p_across).value_or(0);
            };
            const QStringView side = QStringView(property).mid(first == 0 ? 6 : 7);
            if (side == u"-left") {
                set(first + 1, values.first());
            } else if (side == u"-right") {
                set(first, values.first());
            } else if (side.isEmpty()) {
                // One value for all sides; two, three or four: the right second, the left
                // fourth, else as the right.
                const QString right = values.size() > 1 ? values.at(1) : values.first();
                set(first, right);
                set(first + 1, values.size() > 3 ? values.at(3) : right);
            }
        }
    }
    return sides[0] + sides[1] + sides[2] + sides[3];
}

} // namespace KELVOR
