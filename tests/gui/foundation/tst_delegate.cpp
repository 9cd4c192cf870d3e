/*
 * Checks the background colour given to a table cell, first as a plain function result and then as
 * pixels on screen. A data table pairs a mode, a column and a text with the colour expected, and
 * Delegate::fillFor() is asked for that colour without any view being made. The last test shows a
 * real table and compares a cell painted by the delegate with its neighbour, which has the view's
 * default one.
 */
#include "foundation/delegate.h"

#include "support/testregistry.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace DelegateTests {

class TestDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fills_data();
    void fills();
    void paintsTheFillUnderTheCell();
};

void TestDelegate::fills_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("fill");
    // A default-constructed QColor is invalid, and here that stands for "no fill".
    const QColor none;
    const QColor red(Qt::red);
    // Same colour as the next one; the alpha alone tells the two apart.
    const QColor zero(255, 200, 200, 100);
    const QColor strongZero(255, 200, 200, 200);
    QTest::newRow("order status: not delivered") << 1234 << 5 << "Non Delivered" << strongZero;
    QTest::newRow("order status: an older French text") << 1234 << 5 << "Non livr\u00e9" << strongZero;
    QTest::newRow("order status: an older English text") << 1234 << 5 << "Not delivered" << strongZero;
    QTest::newRow("order status: delivered") << 1234 << 5 << "Delivered" << none;
    QTest::newRow("order status: another column") << 1234 << 4 << "Non Delivered" << none;
    QTest::newRow("order form: code") << 12345 << 0 << "P-1" << QColor(100, 100, 100, 100);
    QTest::newRow("order form: name") << 12345 << 1 << "Flour" << none;
    QTest::newRow("order form: cost") << 12345 << 2 << "1.00" << QColor(200, 200, 255, 100);
    QTest::newRow("order form: price") << 12345 << 3 << "1.00" << QColor(200, 255, 200, 100);
    // The number at the start decides and the unit after it does not count: "0.00 $" gets the pale
    // fill, "-3 kg" the red and "12.5 kg" none.
    QTest::newRow("order form: no quantity") << 12345 << 4 << "0.00 $" << zero;
    QTest::newRow("order form: negative quantity") << 12345 << 4 << "-3 kg" << red;
    QTest::newRow("order form: a quantity") << 12345 << 4 << "12.5 kg" << none;
    QTest::newRow("inventory: empty is zero") << 1 << 2 << "" << zero;
    QTest::newRow("inventory: a word is zero") << 1 << 3 << "abc" << zero;
    QTest::newRow("inventory: a decimal comma reads as the decimal mark") << 1 << 5 << "12,5 kg" << none;
    QTest::newRow("inventory: a leading blank is zero") << 1 << 2 << " 7" << zero;
    QTest::newRow("inventory: actual stock at zero, stronger") << 1 << 4 << "0" << strongZero;
    QTest::newRow("inventory: actual stock below zero") << 1 << 4 << "-0.5 kg" << red;
    QTest::newRow("inventory: stock above zero") << 1 << 3 << "4 kg" << none;
    QTest::newRow("inventory: the name never") << 1 << 1 << "0" << none;
}

void TestDelegate::fills()
{
    QFETCH(int, mode);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QColor, fill);
    const QColor given = Delegate::fillFor(mode, column, text);
    QCOMPARE(given.isValid(), fill.isValid());
    // An invalid colour still has an rgba() value, so validity is compared first and the value for
    // real fills alone. rgba() takes in the alpha, without which the two zero fills would pass for
    // each other.
    if (fill.isValid())
        QCOMPARE(given.rgba(), fill.rgba());
}

void TestDelegate::paintsTheFillUnderTheCell()
{
    QStandardItemModel model(1, 6);
    model.setItem(0, 5, new QStandardItem(QStringLiteral("Non Delivered")));
    model.setItem(0, 4, new QStandardItem(QString()));
    QTableView view;
    view.setModel(&model);
    auto *painter = new Delegate(&view);
    painter->mode = 1234;
    // The view does not take ownership of a column's delegate; the parent given above keeps it
    // alive and deletes it.
    view.setItemDelegateForColumn(5, painter);
    view.resize(700, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.viewport()->grab().toImage();
    const QRect status = view.visualRect(model.index(0, 5));
    const QRect date = view.visualRect(model.index(0, 4));
    const QColor under = shot.pixelColor(status.topLeft() + QPoint(3, 3));
    // Over white, alpha 200 turns the fill into about (255, 212, 212): red leads blue by some 43,
    // well past the margin of 20.
    QVERIFY2(under.red() > under.blue() + 20, qPrintable(under.name()));
    const QColor plain = shot.pixelColor(date.topLeft() + QPoint(3, 3));
    QVERIFY2(qAbs(plain.red() - plain.blue()) < 10, qPrintable(plain.name()));
}

KELVOR_TEST(TestDelegate)

} // namespace DelegateTests
#include "tst_delegate.moc"
