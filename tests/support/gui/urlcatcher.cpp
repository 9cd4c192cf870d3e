/*
 * Routes the given URL schemes to this object's open() slot from construction, and unregisters the
 * same schemes on destruction.
 */
#include "support/gui/urlcatcher.h"

#include <QDesktopServices>

namespace KelvorTest {

UrlCatcher::UrlCatcher(const QStringList &p_schemes) : m_schemes(p_schemes)
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace KelvorTest
