#pragma once
#include "support/gui/widgetfinder.h"

#include "pos/poscheckoutscreen.h"
#include "pos/posnumericpad.h"
#include "pos/posscreen.h"

#include "catalogue/posbutton.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace KelvorTest {

/** Touches the sales screen as a vendor does, by the names of its keys and buttons. */
class POSScreenDriver
{
public:
    using Where = std::source_location;

    explicit POSScreenDriver(POSScreen &p_screen) : m_screen(p_screen) {}

    /** Touches the key of the object ("<id> <type>"). */
    bool key(quint32 p_id, KELVOR::ObjectType p_type, Where p_where = Where::current())
    {
        const QByteArray name = QStringLiteral("%1 %2").arg(p_id).arg(KELVOR::objectTypeToInt(p_type)).toLatin1();
        return touch(usable<KELVOR::POSButton>(&m_screen, name.constData(), p_where));
    }
    /** Touches a named button of the screen (a tool, a checkout button). */
    bool button(const char *p_name, Where p_where = Where::current())
    {
        return touch(usable<QPushButton>(&m_screen, p_name, p_where));
    }
    /** Touches the toggle of the category page. */
    bool page(int p_index, Where p_where = Where::current())
    {
        const QByteArray name = QByteArray::number(p_index);
        return touch(usable<QPushButton>(named<QWidget>(&m_screen, "topBar", p_where), name.constData(), p_where));
    }
    /** Types the digits on the checkout's pad, from zero. */
    bool pay(const QString &p_digits, Where p_where = Where::current())
    {
        auto *pad = named<POSNumericPad>(&m_screen, "pad", p_where);
        if (!pad)
            return false;
        pad->clear();
        for (const QChar digit : p_digits) {
            if (!touch(usable<QPushButton>(pad, QString(digit).toLatin1().constData(), p_where)))
                return false;
        }
        return true;
    }
    /** The cells of the sale's lines: name, price and quantity of each. */
    QList<QStringList> lines() const
    {
        QList<QStringList> shown;
        const auto *items = named<QTableWidget>(&m_screen, "items");
        for (int row = 0; items && row < items->rowCount(); ++row)
            shown.append({items->item(row, 0)->text(), items->item(row, 1)->text(), items->item(row, 2)->text()});
        return shown;
    }
    int currentLine() const { return named<QTableWidget>(&m_screen, "items")->currentRow(); }

private:
    static bool touch(QAbstractButton *p_button)
    {
        if (!p_button)
            return false;
        QTest::mouseClick(p_button, Qt::LeftButton);
        return true;
    }

    POSScreen &m_screen;
};

} // namespace KelvorTest
