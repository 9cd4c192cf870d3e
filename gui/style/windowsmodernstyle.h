#pragma once
#include "style/stylecolors.h"

#include <QProxyStyle>
#include <memory>

/** The program's widget style: Fusion, with tool bars, tool buttons on tool bars, menus,
 *  menu bars, dock titles, tool boxes, the main window's background and the main window's
 *  tab bars drawn in flat gradients of the colour scheme of the desktop look (StyleColors).
 *  Whatever it does not draw or size itself, and every element given an option of another
 *  type or no widget where it needs one, comes from Fusion.
 *
 *  The look is settled at each palette polish; on desktops that report no visual style
 *  file it is System, whose colours blend the palette's own. */
class WindowsModernStyle : public QProxyStyle
{
    Q_OBJECT

public:
    WindowsModernStyle();
    ~WindowsModernStyle() override;

    StyleTheme theme() const { return m_theme; }
    const StyleColors &colors() const { return m_colors; }

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption *option = nullptr,
                      const QWidget *widget = nullptr) const override;

private:
    void drawToolBarHandle(const QStyleOption *option, QPainter *painter) const;
    void drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawMenuBarItem(const QStyleOption *option, QPainter *painter) const;
    void drawDockWidgetTitle(const QStyleOption *option, QPainter *painter) const;
    void drawMainWindowTab(const QStyleOption *option, QPainter *painter) const;
    void drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawToolBarButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;

    StyleTheme m_theme = StyleTheme::System;
    StyleColors m_colors;
    /** The classic style, whose tab widget rectangles let the pages of the main window's
     *  tab widgets fill their pane. */
    std::unique_ptr<QStyle> m_classic;
};
