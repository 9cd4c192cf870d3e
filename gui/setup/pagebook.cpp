#include "setup/pagebook.h"

#include "foundation/installpaths.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/** The list's width at the usual font size. */
constexpr int UsualListWidth = 140;

} // namespace

PageBook::PageBook(QWidget *p_parent) : QWidget(p_parent)
{
    setObjectName(QStringLiteral("m_pageBook"));
    m_pageList = new QListWidget;
    m_pageList->setObjectName(QStringLiteral("m_pageList"));
    m_pageList->setIconSize(QSize(32, 32));
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageList->setMaximumWidth(UsualListWidth);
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
    fitList();
}

void PageBook::fitList()
{
    const QFontMetrics metrics(m_pageList->font());
    int word = 0;
    for (int row = 0; row < m_pageList->count(); ++row) {
        const QStringList words = m_pageList->item(row)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &part : words)
            word = std::max(word, metrics.horizontalAdvance(part));
    }
    // The item's margins around its icon and its text, and the list's frame.
    const int margin = m_pageList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pageList) + 1;
    const int needed = 2 * m_pageList->frameWidth() + m_pageList->iconSize().width() + word + 6 * margin;
    m_pageList->setMaximumWidth(std::max(UsualListWidth, needed));
}

void PageBook::start()
{
    // The book opens as high as its highest page, a page whose lines wrap counted at its
    // own width (the stack asks only the page shown for that), so that choosing another
    // page moves nothing.
    int highest = 0;
    for (int index = 0; index < m_pages->count(); ++index) {
        const QWidget *page = m_pages->widget(index);
        const QSize hint = page->sizeHint();
        highest = std::max(highest, page->hasHeightForWidth() ? page->heightForWidth(hint.width()) : hint.height());
    }
    m_pages->setMinimumHeight(highest);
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
