#include "entry/dialogcheckproduct.h"

#include "entry/lowstocklist.h"

#include "foundation/prompt.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

DialogCheckProduct::DialogCheckProduct(const QStringList &, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QDialog(p_parent), gridLayout(new QGridLayout(this)), textEdit(new QTextEdit), pushButton(new QPushButton)
{
    setObjectName(QStringLiteral("DialogCheckProduct"));
    resize(824, 392);
    setFont(QFont(QStringLiteral("Times New Roman"), 14));
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    textEdit->setObjectName(QStringLiteral("textEdit"));
    pushButton->setObjectName(QStringLiteral("pushButton"));
    gridLayout->addWidget(textEdit, 0, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    gridLayout->addWidget(pushButton, 1, 1);
    setWindowTitle(tr("Qté < stock de sécurité"));
    pushButton->setText(tr("Ok"));
    connect(pushButton, &QPushButton::clicked, this, &DialogCheckProduct::on_pushButton_clicked);

    // Product names are the campaign's text: shown as they are.
    const QStringList lines = LowStockList::lines(*p_campaign);
    m_hasLines = !lines.isEmpty();
    textEdit->setPlainText(lines.join(QLatin1Char('\n')));
}

int DialogCheckProduct::exec()
{
    return m_hasLines ? QDialog::exec() : int(QDialog::Rejected);
}

void DialogCheckProduct::setVisible(bool p_visible)
{
    QDialog::setVisible(p_visible && m_hasLines);
}

void DialogCheckProduct::on_pushButton_clicked()
{
    accept();
}

void DialogCheckProduct::run(const QStringList &p_list, KELVOR::Campaign *p_campaign, QWidget *p_parent)
{
    DialogCheckProduct dialog(p_list, p_campaign, p_parent);
    if (dialog.hasLines())
        Prompt::current().exec(dialog);
}
