#pragma once
#include <QDialog>
#include <QStringList>

class QGridLayout;
class QPushButton;
class QTableWidget;

namespace KELVOR {
class Campaign;
}

/** The read-out of the products to reorder: every active product whose actual stock is at
 *  or below its security stock, one row each of a table (`LowStockList`). It changes nothing. With no
 *  such product there is nothing to show: the window never comes on screen, whether it is
 *  run (`exec()` returns Rejected at once) or shown beside the main window. */
class DialogCheckProduct : public QDialog
{
    Q_OBJECT

public:
    /** The list is not read: the lines come from the campaign (not owned). */
    DialogCheckProduct(const QStringList &p_list, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** Whether it lists any product. */
    bool hasLines() const { return m_hasLines; }
    /** Runs the window modally when it lists a product; shows nothing otherwise. */
    static void run(const QStringList &p_list, KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    /** Without a product to list, returns Rejected at once and shows nothing. */
    int exec() override;
    void on_pushButton_clicked();

public:
    /** Without a product to list the window stays hidden. */
    void setVisible(bool p_visible) override;

private:
    void fillTable(const QList<QStringList> &p_rows);

    QGridLayout *gridLayout;
    QTableWidget *tableWidget;
    QPushButton *pushButton;
    bool m_hasLines = false;
};
