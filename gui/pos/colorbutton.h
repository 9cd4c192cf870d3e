#pragma once
#include <QColor>
#include <QPushButton>

/** A button that shows a colour and, when pressed, lets the user pick another in the
 *  toolkit's colour dialog (run through the program's prompt). */
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget *p_parent = nullptr);

    QColor currentColor() const { return m_color; }

public Q_SLOTS:
    /** Shows the colour; emits nothing. */
    void setCurrentColor(const QColor &p_color);

Q_SIGNALS:
    /** The user picked a colour. */
    void colorPicked(const QColor &p_color);

private:
    void pick();

    QColor m_color;
};
