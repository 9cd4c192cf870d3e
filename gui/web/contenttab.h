#pragma once
#include <QWidget>

class QPushButton;
class frmManagePXN;

namespace KELVOR {
class Campaign;
class SiteView;
} // namespace KELVOR

/** The "Browse Web Site" tab: a small browser that opens the campaign's web site at the
 *  address the web interface holds, with back, forward, reload and home. Only web
 *  addresses (http, https) are opened; the page sees nothing of the program. Where the web
 *  engine cannot start or its library cannot be loaded (it is loaded when the tab is
 *  made), the tab says why in place of the page, with its buttons off. */
class ContentTab : public QWidget
{
    Q_OBJECT

public:
    ContentTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign);

    /** Null where the web engine cannot start. */
    KELVOR::SiteView *view() const { return m_webView; }

public Q_SLOTS:
    /** Opens the site's address; an empty or invalid one leaves the view empty. */
    void goHome();
    void goBack();
    void goForward();

private:
    void createUI();

    frmManagePXN *m_page;
    KELVOR::Campaign *m_campaign;
    QPushButton *m_btnPrevious = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnRefresh = nullptr;
    QPushButton *m_btnHome = nullptr;
    KELVOR::SiteView *m_webView = nullptr;
};
