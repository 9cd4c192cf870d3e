/*
 * Turns the name of a desktop theme into the set of colours that the application style paints
 * with. The name is first matched to a look; the look then either picks one column of a fixed
 * table or has its colours mixed from the palette handed in. Fixed colours reach their fields
 * through a list of member pointers whose order is also the row order of the table, so the list
 * and the table have to change together.
 */
#include "style/stylecolors.h"

#include <QPalette>

StyleTheme themeFromName(const QString &p_themeFile, const QString &p_colourName)
{
    // Just the end of the file name is compared, so a full path ending in "Luna.msstyles" matches
    // as well as the bare name.
    if (p_themeFile.endsWith(QLatin1String("Luna.msstyles"))) {
        if (p_colourName == QLatin1String("HomeStead"))
            return StyleTheme::HomeStead;
        if (p_colourName == QLatin1String("Metallic"))
            return StyleTheme::Metallic;
        // An empty or unknown colour name falls back to Blue here, so such a desktop still gets
        // fixed colours and not the palette's.
        return StyleTheme::Blue;
    }
    if (p_themeFile.endsWith(QLatin1String("Aero.msstyles")))
        return StyleTheme::Blue;
    return StyleTheme::System;
}

QColor blendColors(double p_f, const QColor &p_a, double p_g, const QColor &p_b)
{
    // The cast cuts off the decimals, so the added 0.5 does the rounding: 0.205 * 240 + 0.795 *
    // 255 + 0.5 = 252.425 gives 252. The weights must keep every sum within 0 to 255, because
    // QColor turns invalid on a channel outside that range; the mixes below use weights that add
    // up to 1.
    const auto channel = [&](int a, int b) { return static_cast<int>(p_f * a + p_g * b + 0.5); };
    return QColor(channel(p_a.red(), p_b.red()), channel(p_a.green(), p_b.green()),
                  channel(p_a.blue(), p_b.blue()));
}

const std::array<std::pair<const char *, StyleColors::Member>, 25> &StyleColors::members()
{
    // Built at the first call and shared afterwards. Entry i belongs to row i of kFixedColours, so
    // an entry added, removed or moved here needs the same change there.
    static const std::array<std::pair<const char *, Member>, 25> list{{
        {"windowBegin", &StyleColors::windowBegin},
        {"windowEnd", &StyleColors::windowEnd},
        {"menuBorder", &StyleColors::menuBorder},
        {"menuBackground", &StyleColors::menuBackground},
        {"menuTitleBegin", &StyleColors::menuTitleBegin},
        {"menuTitleEnd", &StyleColors::menuTitleEnd},
        {"toolBarBegin", &StyleColors::toolBarBegin},
        {"toolBarMiddle", &StyleColors::toolBarMiddle},
        {"toolBarEnd", &StyleColors::toolBarEnd},
        {"handleDark", &StyleColors::handleDark},
        {"handleLight", &StyleColors::handleLight},
        {"separatorDark", &StyleColors::separatorDark},
        {"separatorLight", &StyleColors::separatorLight},
        {"itemBorder", &StyleColors::itemBorder},
        {"hoverBegin", &StyleColors::hoverBegin},
        {"hoverMiddle", &StyleColors::hoverMiddle},
        {"hoverEnd", &StyleColors::hoverEnd},
        {"checkedBegin", &StyleColors::checkedBegin},
        {"checkedMiddle", &StyleColors::checkedMiddle},
        {"checkedEnd", &StyleColors::checkedEnd},
        {"pressedBegin", &StyleColors::pressedBegin},
        {"pressedMiddle", &StyleColors::pressedMiddle},
        {"pressedEnd", &StyleColors::pressedEnd},
        {"borderDark", &StyleColors::borderDark},
        {"borderLight", &StyleColors::borderLight},
    }};
    return list;
}

namespace {

/** Blue, Metallic and HomeStead, in the order of StyleColors::members(). */
constexpr QRgb kFixedColours[25][3] = {
    {0x9EBEF5, 0xD7D7E5, 0xD9D9A7}, {0xC4DAFA, 0xF3F3F7, 0xF2F1E4}, {0x002D96, 0x7C7C94, 0x758D5E},
    {0xF6F6F6, 0xFDFAFF, 0xF4F4EE}, {0xE3EFFF, 0xE8E9F2, 0xEDF0D6}, {0x7BA4E0, 0xACAAC2, 0xB5C48F},
    {0xE3EFFF, 0xFCFCFC, 0xFFFFED}, {0xCBE1FC, 0xE8E9F2, 0xCEDCA7}, {0x7BA4E0, 0xACAAC2, 0xB5C48F},
    {0x274176, 0x545475, 0x515E33}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0x6A8CCB, 0x6E6D8F, 0x608058},
    {0xF1F9FF, 0xFFFFFF, 0xF4F7DE}, {0x000080, 0x4B4B6F, 0x3F5D38}, {0xFFEEBE, 0xFFEEBE, 0xFFEEBE},
    {0xFFE1AC, 0xFFE1AC, 0xFFE1AC}, {0xFFC87D, 0xFFC87D, 0xFFC87D}, {0xFFC87D, 0xFFC87D, 0xFFC87D},
    {0xFFB464, 0xFFB464, 0xFFB464}, {0xFF9646, 0xFF9646, 0xFF9646}, {0xFE803E, 0xFE803E, 0xFE803E},
    {0xFFB16D, 0xFFB16D, 0xFFB16D}, {0xFFDF9A, 0xFFDF9A, 0xFFDF9A}, {0x445686, 0x6E6D8F, 0x608058},
    {0x6A8CCB, 0x9190AD, 0x97A67B},
};

StyleColors systemColours(const QPalette &p_palette)
{
    // Plain opaque RGB values, as the fixed looks have, whatever form the palette keeps.
    const auto role = [&](QPalette::ColorRole r) { return QColor(p_palette.color(r).rgb()); };
    const QColor button = role(QPalette::Button);
    const QColor base = role(QPalette::Base);
    const QColor dark = role(QPalette::Dark);
    const QColor light = role(QPalette::Light);
    const QColor highlight = role(QPalette::Highlight);

    StyleColors c;
    c.windowBegin = button;
    c.windowEnd = blendColors(0.205, button, 0.795, base);
    c.menuBorder = blendColors(0.2, role(QPalette::Text), 0.8, dark);
    c.menuBackground = blendColors(0.143, button, 0.857, base);
    c.menuTitleBegin = blendColors(0.2, button, 0.8, base);
    c.menuTitleEnd = blendColors(0.5, button, 0.5, base);
    // The share of the button colour grows along the tool bar, from 0.2 over 0.5 to the plain
    // button colour.
    c.toolBarBegin = c.menuTitleBegin;
    c.toolBarMiddle = c.menuTitleEnd;
    c.toolBarEnd = button;
    c.handleDark = blendColors(0.75, dark, 0.25, base);
    c.handleLight = light;
    c.separatorDark = blendColors(0.7, dark, 0.3, base);
    c.separatorLight = light;
    c.itemBorder = highlight;
    // The three states differ in how much highlight is mixed into the base: 0.15 for checked, 0.3
    // for hover and 0.45 for pressed. All stops of a state are equal, so its gradients come out
    // flat in this look.
    c.hoverBegin = c.hoverMiddle = c.hoverEnd = blendColors(0.3, highlight, 0.7, base);
    c.checkedBegin = c.checkedMiddle = c.checkedEnd = blendColors(0.15, highlight, 0.85, base);
    c.pressedBegin = c.pressedMiddle = c.pressedEnd = blendColors(0.45, highlight, 0.55, base);
    c.borderDark = dark;
    c.borderLight = blendColors(0.8, dark, 0.2, base);
    return c;
}

} // namespace

StyleColors StyleColors::forTheme(StyleTheme p_theme, const QPalette &p_palette)
{
    // System has to leave before the table is read: its value 3 lies past the last column, 2.
    if (p_theme == StyleTheme::System)
        return systemColours(p_palette);
    StyleColors colours;
    // The enum value is the column number: HomeStead is 2, so windowBegin in row 0 becomes
    // 0xD9D9A7. The table holds no alpha, and fromRgb() makes the colour opaque.
    const int column = static_cast<int>(p_theme);
    for (std::size_t i = 0; i < members().size(); ++i)
        colours.*members()[i].second = QColor::fromRgb(kFixedColours[i][column]);
    return colours;
}
