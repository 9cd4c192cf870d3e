/*
 * Shows the low-stock products in a table that is filled once, in the constructor, and not
 * refreshed afterwards. fillTable() also records whether there are rows, and exec(), setVisible()
 * and run() each consult that flag before letting the window appear.
 */
#include "entry/dialogcheckproduct.h"

#include "entry/lowstocklist.h"

#include "foundation/programfont.h"
#include "foundation/prompt.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTableWidget>

DialogCheckProduct::DialogCheckProduct(const QStringList &, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QDialog(p_parent), gridLayout(new QGridLayout(this)), tableWidget(new QTableWidget), pushButton(new QPushButton)
{
    setObjectName(QStringLiteral("DialogCheckProduct"));
    resize(824, 392);
    // A larger face for the products to check, in the program's family, grown with its font.
    setFont(ProgramFont::sized(font(), 14));
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    pushButton->setObjectName(QStringLiteral("pushButton"));
    gridLayout->addWidget(tableWidget, 0, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    gridLayout->addWidget(pushButton, 1, 1);
    setWindowTitle(tr("Qté < stock de sécurité"));
    pushButton->setText(tr("Ok"));
    // Connected by hand. The slot's name also fits Qt's automatic connection by object name, so a
    // call to connectSlotsByName() would connect it a second time.
    connect(pushButton, &QPushButton::clicked, this, &DialogCheckProduct::on_pushButton_clicked);

    // Comes last because fillTable() measures the finished layout and may widen the window beyond
    // the size set above.
    fillTable(LowStockList::rows(*p_campaign));
}

void DialogCheckProduct::fillTable(const QList<QStringList> &p_rows)
{
    m_hasLines = !p_rows.isEmpty();
    const QStringList headings = LowStockList::headings();
    tableWidget->setColumnCount(int(headings.size()));
    tableWidget->setHorizontalHeaderLabels(headings);
    tableWidget->setRowCount(int(p_rows.size()));
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->verticalHeader()->hide();
    // Numbers and stocks line up on the right, under their headings.
    constexpr int kNumberColumns = 2;
    for (int row = 0; row < int(p_rows.size()); ++row) {
        // Runs over the headings, not the row's own cells, so a short row gets empty items.
        for (int column = 0; column < int(headings.size()); ++column) {
            // Product names and codes are the campaign's text: items show them as they are.
            auto *item = new QTableWidgetItem(p_rows.at(row).value(column));
            if (column < kNumberColumns)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tableWidget->setItem(row, column, item);
        }
    }
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The heading items exist because setHorizontalHeaderLabels() made them; this relies on
    // LowStockList giving at least two headings.
    for (int column = 0; column < kNumberColumns; ++column)
        tableWidget->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tableWidget->resizeColumnsToContents();
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    // Every column in view, where the screen has the room (the launcher keeps the window on
    // its screen).
    const int columns = tableWidget->horizontalHeader()->length() + 2 * tableWidget->frameWidth()
                        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tableWidget);
    const QMargins margins = gridLayout->contentsMargins();
    // Only ever widens: if the columns need 900 and the margins are 9 each, the width becomes 918,
    // while a need of 500 leaves the 824 set in the constructor.
    resize(std::max(width(), columns + margins.left() + margins.right()), height());
}

int DialogCheckProduct::exec()
{
    // setVisible() alone would not do: QDialog::exec() would start its event loop behind a window
    // that stays hidden, with no button to end it.
    return m_hasLines ? QDialog::exec() : int(QDialog::Rejected);
}

void DialogCheckProduct::setVisible(bool p_visible)
{
    // show() arrives here too, so an empty window stays off screen however it is opened, while
    // requests to hide always pass.
    QDialog::setVisible(p_visible && m_hasLines);
}

void DialogCheckProduct::on_pushButton_clicked()
{
    accept();
}

void DialogCheckProduct::run(const QStringList &p_list, KELVOR::Campaign *p_campaign, QWidget *p_parent)
{
    DialogCheckProduct dialog(p_list, p_campaign, p_parent);
    // Checked here as well, so that execFitted() is not called for an empty window.
    if (dialog.hasLines())
        Prompt::execFitted(dialog);
}
