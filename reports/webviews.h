#pragma once
#include "zov2_export.h"

#include <QString>

#include <memory>

class QWidget;

namespace KELVOR {

class DocumentView;
class SiteView;

/** What the library holding the web engine makes, through the one function it exports
 *  (`WebViews::FactoryFunction`). */
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<DocumentView> makeDocumentView() = 0;
    virtual std::unique_ptr<SiteView> makeSiteView() = 0;
};

/** The views of the web engine. The engine is a large library that only reports and the
 *  web site's browser need: it is kept out of the program's start and loaded, from beside
 *  the report library, the first time one of its views is asked for. GUI thread only. */
class ZOV2_EXPORT WebViews
{
public:
    /** The name of the library's factory function, `extern "C"`, returning a
     *  `WebViewFactory *` that the library keeps. */
    static constexpr const char *FactoryFunction = "kelvorWebViewFactory";

    /** Loads the library if it is not loaded yet; empty when it is there, otherwise why it
     *  could not be loaded (for the user). */
    static QString unavailable();
    /** A view for reports; null when the library could not be loaded (`unavailable`). */
    static std::unique_ptr<DocumentView> documentView();
    /** A view for web sites; null when the library could not be loaded. */
    static std::unique_ptr<SiteView> siteView();
    /** Whether the library is loaded in this process (a view was asked for). */
    static bool loaded();
};

} // namespace KELVOR
