#pragma once
#include "foundation/campaignpage.h"
#include "reports/reportinfos.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QDir;
class KELVORDialog;

namespace KELVOR {
class Campaign;
}

/** A page of installed documents: on the left the tree of a folder's document files
 *  (folders first, folder names translated by the report strings, files that are no
 *  document left out) with the page's own button under it; on the right one tab per opened
 *  document, each a window whose Close button the tab's close box replaces. The report and
 *  chart browsers are this page configured by a kind; the central view holds each as a tab
 *  of its own. */
class DocumentBrowser : public QWidget, public CampaignPage
{
    Q_OBJECT

public:
    /** What differs between the browsers. */
    struct Kind
    {
        QString title;
        QString folder;
        /** The file's information, without running its code; ok false for a file that is
         *  no document. */
        std::function<KELVOR::ReportInfos(const QString &p_file, bool &p_ok)> read;
        /** The window of the file for the object at that position; null when it cannot be
         *  made (it told the user why). */
        std::function<KELVORDialog *(const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id)> open;
        QString buttonText;
        QString buttonIcon;
        const char *buttonName = nullptr;
    };

    /** The campaign is not owned: every document of the page runs against it. */
    DocumentBrowser(Kind p_kind, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** Opens the document in a new tab, first asking for the object of a document about one
     *  object. A path that is no file, a cancelled lookup or a document that cannot be made
     *  opens nothing. */
    void openFile(const QString &p_file) override;
    /** Nothing to reload: the tree lists installed files; an open report shows the campaign
     *  as it was when it was made, an open chart follows the campaign by itself. */
    void reloadUI() override {}
    /** Adds the window as the last tab and makes it current. */
    void addWindowTab(KELVORDialog *p_window, const QIcon &p_icon, const QString &p_text);

    QTabWidget *tabs() const { return m_tabs; }

protected Q_SLOTS:
    void showDocument();
    void closeTab(int p_index);

protected:
    KELVOR::Campaign *campaign() const { return m_campaign; }
    QPushButton *button() const { return m_button; }
    /** The file of the tree's current item; empty for the root, a folder or nothing. */
    QString currentFile() const;

private:
    void setupUi();
    void reload();
    void loadDirectory(QTreeWidgetItem *p_parent, const QDir &p_folder, QStringList &p_walked);

    Kind m_kind;
    QLabel *m_title = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_button = nullptr;
    QSplitter *m_splitter = nullptr;
    KELVOR::Campaign *m_campaign;
};
