#include "reports/webviews.h"

#include "reports/documentview.h"
#include "reports/reportslog.h"
#include "reports/siteview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace KELVOR {

namespace {

/** The library's base name; it lies beside the report library, as the program's build and
 *  an installation place it. */
constexpr char LibraryName[] = "ZOV2WebEngine";

struct Loaded
{
    WebViewFactory *factory = nullptr;
    QString error;
    bool tried = false;
};

Loaded &state()
{
    static Loaded loaded;
    return loaded;
}

/** The folder of the report library's own file. */
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

WebViewFactory *factory()
{
    Loaded &loaded = state();
    if (loaded.tried)
        return loaded.factory;
    loaded.tried = true;
    // Never unloaded: the engine's threads and processes live as long as the program.
    QLibrary library(ownFolder() + QLatin1Char('/') + QLatin1String(LibraryName));
    using Function = WebViewFactory *(*)();
    const auto make = reinterpret_cast<Function>(library.resolve(WebViews::FactoryFunction));
    loaded.factory = make ? make() : nullptr;
    if (!loaded.factory) {
        qCWarning(lcReports) << "the web engine's library was not loaded:" << library.errorString();
        loaded.error = QCoreApplication::translate("WebViews",
                                                   "The web engine that shows reports and web pages could not be "
                                                   "loaded:\n%1")
                           .arg(library.errorString());
    }
    return loaded.factory;
}

} // namespace

QString WebViews::unavailable()
{
    factory();
    return state().error;
}

std::unique_ptr<DocumentView> WebViews::documentView()
{
    WebViewFactory *views = factory();
    return views ? views->makeDocumentView() : nullptr;
}

std::unique_ptr<SiteView> WebViews::siteView()
{
    WebViewFactory *views = factory();
    return views ? views->makeSiteView() : nullptr;
}

bool WebViews::loaded()
{
    return state().factory != nullptr;
}

} // namespace KELVOR
