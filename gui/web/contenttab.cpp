/*
 * Builds a browser tab: a header, a row of buttons, and below them either the web view or a label
 * giving the reason there is none. createUI() decides this once, so m_webView stays null for the
 * tab's life when the engine is refused, and the navigation slots test it before use. goHome()
 * runs while the tab is built and again when Home is pressed, reading the address afresh from the
 * page's web interface.
 */
#include "web/contenttab.h"

#include "reports/siteview.h"
#include "reports/webenginestart.h"
#include "reports/webviews.h"
#include "storage/webinterface.h"
#include "web/frmmanagepxn.h"
#include "web/iconbutton.h"
#include "web/webtabheader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ContentTab::ContentTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign) : m_page(p_page), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("contentTab"));
    createUI();
}

void ContentTab::createUI()
{
    auto *header = new WebTabHeader(QStringLiteral("internet70.png"), tr("Browse Web Site"));
    m_btnPrevious = iconButton(QStringLiteral("go-previous.png"), "btnPrevious", tr("Previous"), false);
    m_btnNext = iconButton(QStringLiteral("go-next.png"), "btnNext", tr("Next"), false);
    m_btnRefresh = iconButton(QStringLiteral("view-refresh.png"), "btnRefresh", tr("Refresh"), false);
    m_btnHome = iconButton(QStringLiteral("home.png"), "btnHome", tr("Home"), false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_btnPrevious, m_btnNext, m_btnRefresh, m_btnHome})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(buttons);

    // Where the web engine cannot start, the tab says why and the rest of the page works.
    QString refusal = KELVOR::WebEngineStart::refusal();
    // siteView() is tried only when there is no refusal yet, and a null result is then turned into
    // a reason too, so past the block below view is never null.
    std::unique_ptr<KELVOR::SiteView> view = refusal.isEmpty() ? KELVOR::WebViews::siteView() : nullptr;
    if (refusal.isEmpty() && !view)
        refusal = KELVOR::WebViews::unavailable();
    if (!refusal.isEmpty()) {
        auto *reason = new QLabel(refusal);
        reason->setObjectName(QStringLiteral("engineRefusal"));
        reason->setTextFormat(Qt::PlainText);
        reason->setWordWrap(true);
        reason->setAlignment(Qt::AlignCenter);
        layout->addWidget(reason, 1);
        for (QPushButton *button : {m_btnPrevious, m_btnNext, m_btnRefresh, m_btnHome})
            button->setEnabled(false);
        return;
    }
    // The layout's addWidget() below makes the tab the view's parent, which takes over ownership
    // from the unique_ptr.
    m_webView = view.release();
    m_webView->setObjectName(QStringLiteral("webView"));
    goHome();
    layout->addWidget(m_webView, 1);

    // Reached only with a view: the refusal branch has returned, leaving its disabled buttons
    // unconnected.
    connect(m_btnPrevious, &QPushButton::clicked, this, &ContentTab::goBack);
    connect(m_btnNext, &QPushButton::clicked, this, &ContentTab::goForward);
    connect(m_btnRefresh, &QPushButton::clicked, m_webView, &KELVOR::SiteView::reload);
    connect(m_btnHome, &QPushButton::clicked, this, &ContentTab::goHome);
}

void ContentTab::goHome()
{
    if (!m_webView)
        return;
    const QUrl url = m_page->getWebInterface()->getWebsiteUrl();
    const QString scheme = url.scheme().toLower();
    // A bare host name without a scheme parses as a path, so its host is empty and nothing is
    // loaded.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    m_webView->load(url);
}

void ContentTab::goBack()
{
    if (m_webView)
        m_webView->back();
}

void ContentTab::goForward()
{
    if (m_webView)
        m_webView->forward();
}
