#include "setup/pagebook.h"

#include "foundation/installpaths.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

PageBook::PageBook(QWidget *p_parent) : QWidget(p_parent)
{
    setObjectName(QStringLiteral("m_pageBook"));
    m_pageList = new QListWidget;
    m_pageList->setObjectName(QStringLiteral("m_pageList"));
    m_pageList->setIconSize(QSize(32, 32));
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageList->setMaximumWidth(140);
    // A long title takes two lines rather than losing its end in the narrow list.
    m_pageList->setWordWrap(true);
    m_pageList->setTextElideMode(Qt::ElideNone);
    m_pageBox = new QGroupBox;
    m_pageBox->setObjectName(QStringLiteral("m_pageBox"));
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("m_pages"));
    (new QVBoxLayout(m_pageBox))->addWidget(m_pages);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pageList, 0);
    row->addWidget(m_pageBox, 3);
}

void PageBook::addPage(const QString &p_icon, const QString &p_title, QWidget *p_page)
{
    new QListWidgetItem(InstallPaths::icon(p_icon), p_title, m_pageList);
    m_pages->addWidget(p_page);
}

void PageBook::start()
{
    m_pageList->setCurrentRow(0);
    changePage(m_pageList->currentItem(), nullptr);
    connect(m_pageList, &QListWidget::currentItemChanged, this, &PageBook::changePage);
}

void PageBook::showPage(int p_row)
{
    m_pageList->setCurrentRow(p_row);
}

int PageBook::currentPage() const
{
    return m_pages->currentIndex();
}

QWidget *PageBook::page(int p_row) const
{
    return m_pages->widget(p_row);
}

void PageBook::changePage(QListWidgetItem *p_current, QListWidgetItem *p_previous)
{
    QListWidgetItem *item = p_current ? p_current : p_previous;
    if (!item)
        return;
    m_pages->setCurrentIndex(m_pageList->row(item));
    if (QListWidgetItem *current = m_pageList->currentItem())
        m_pageBox->setTitle(current->text());
}
