#pragma once
#include "reports/siteview.h"

class QWebEngineView;

namespace KELVOR {

/** A web site in the web engine, without access to this computer's files. */
class WebSiteView : public SiteView
{
    Q_OBJECT

public:
    WebSiteView();

    void load(const QUrl &p_url) override;
    QUrl url() const override;
    void back() override;
    void forward() override;
    void reload() override;

private:
    QWebEngineView *m_view;
};

} // namespace KELVOR
