#pragma once
#include <QColor>
#include <QString>
#include <array>

class QPalette;

/** The desktop look whose colours the application style follows. */
enum class StyleTheme { Blue = 0, Metallic = 1, HomeStead = 2, System = 3 };

/** The desktop look named by a visual style file and its colour name, as the desktop
 *  reports them: "Luna.msstyles" gives HomeStead, Metallic or Blue after the colour name,
 *  "Aero.msstyles" gives Blue, any other file System. Case-sensitive. */
StyleTheme themeFromName(const QString &p_themeFile, const QString &p_colourName);

/** f·A + g·B per channel, each channel rounded half up; opaque. */
QColor blendColors(double p_f, const QColor &p_a, double p_g, const QColor &p_b);

/** The 25 colours the application style paints with, made for one desktop look. */
struct StyleColors
{
    QColor windowBegin, windowEnd;
    QColor menuBorder, menuBackground, menuTitleBegin, menuTitleEnd;
    QColor toolBarBegin, toolBarMiddle, toolBarEnd;
    QColor handleDark, handleLight, separatorDark, separatorLight;
    QColor itemBorder;
    QColor hoverBegin, hoverMiddle, hoverEnd;
    QColor checkedBegin, checkedMiddle, checkedEnd;
    QColor pressedBegin, pressedMiddle, pressedEnd;
    QColor borderDark, borderLight;

    using Member = QColor StyleColors::*;
    /** Every colour with its name, in the scheme's order. */
    static const std::array<std::pair<const char *, Member>, 25> &members();

    /** The colours of a look; System blends the palette's Button, Base, Text, Dark, Light
     *  and Highlight (current colour group), the other looks have fixed colours. */
    static StyleColors forTheme(StyleTheme p_theme, const QPalette &p_palette);
};
