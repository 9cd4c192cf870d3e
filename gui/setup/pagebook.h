#pragma once
#include <QWidget>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

/** The settings windows' pages: a list of entries (32 x 32 icons, 140 pixels wide unless a
 *  word of an entry needs more in the program's font, no scroll bars) and beside it a box,
 *  titled with the current entry's text, that shows the page of that entry. */
class PageBook : public QWidget
{
    Q_OBJECT

public:
    explicit PageBook(QWidget *p_parent = nullptr);

    /** Adds an entry (icon: a file of the icons folder) and its page, which the book takes. */
    void addPage(const QString &p_icon, const QString &p_title, QWidget *p_page);
    /** Makes the first entry current; from then on the list shows its entries' pages. */
    void start();
    /** Brings the page of that entry to the front. */
    void showPage(int p_row);
    int currentPage() const;
    QWidget *page(int p_row) const;

public Q_SLOTS:
    /** Shows the page of `current` (of `previous` when there is no current entry). */
    void changePage(QListWidgetItem *p_current, QListWidgetItem *p_previous);

private:
    /** The list as narrow as the usual width, or as wide as its longest word needs beside
     *  an icon: an entry's title wraps only between its words. */
    void fitList();

    QListWidget *m_pageList = nullptr;
    QGroupBox *m_pageBox = nullptr;
    QStackedWidget *m_pages = nullptr;
};
