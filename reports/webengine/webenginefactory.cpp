#include "webdocumentview.h"
#include "websiteview.h"

#include "reports/webviews.h"

#include <QtGlobal>

namespace QtWebEngineCore {
// What the engine runs before the application object when it is linked into a program: it
// makes the OpenGL context that its views share with the toolkit. Loaded later, the library
// is asked to do it here, before its first view.
Q_DECL_IMPORT void initialize();
} // namespace QtWebEngineCore

namespace KELVOR {

namespace {

class WebEngineFactory : public WebViewFactory
{
public:
    std::unique_ptr<DocumentView> makeDocumentView() override { return std::make_unique<WebDocumentView>(); }
    std::unique_ptr<SiteView> makeSiteView() override { return std::make_unique<WebSiteView>(); }
};

} // namespace

} // namespace KELVOR

/** The one entry of this library, which `KELVOR::WebViews` looks up by name. */
extern "C" __attribute__((visibility("default"))) KELVOR::WebViewFactory *kelvorWebViewFactory()
{
    static KELVOR::WebEngineFactory factory = [] {
        QtWebEngineCore::initialize();
        return KELVOR::WebEngineFactory();
    }();
    return &factory;
}
