/*
 * Fills a widget with a web engine view and hands the browser calls straight to it, keeping no
 * address or history of its own. Unlike the report view, it leaves the engine's script setting
 * alone.
 */
#include "websiteview.h"

#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace KELVOR {

WebSiteView::WebSiteView() : m_view(new QWebEngineView(this))
{
    // A site on the web has no business with the files of this computer.
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Signal joined to signal: the engine's result is passed on unchanged.
    connect(m_view, &QWebEngineView::loadFinished, this, &SiteView::loadFinished);
}

void WebSiteView::load(const QUrl &p_url)
{
    m_view->load(p_url);
}

QUrl WebSiteView::url() const
{
    return m_view->url();
}

void WebSiteView::back()
{
    m_view->back();
}

void WebSiteView::forward()
{
    m_view->forward();
}

void WebSiteView::reload()
{
    m_view->reload();
}

} // namespace KELVOR
