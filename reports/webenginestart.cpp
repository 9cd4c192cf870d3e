/*
 * Decides from the user ids and two environment variables whether the web engine can start;
 * ofThisProcess() gathers the facts and refusal() judges them, so the judgement also works on
 * facts made up by the caller.
 */
#include "reports/webenginestart.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <unistd.h>

namespace KELVOR {

WebEngineStart::Facts WebEngineStart::ofThisProcess()
{
    Facts facts;
    facts.root = getuid() == 0 || geteuid() == 0;
    facts.sandboxDisabled = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    facts.engineFlags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    return facts;
}

QString WebEngineStart::refusal(const Facts &p_facts)
{
    // Flags are compared whole, split at blanks: "--a --no-sandbox" counts, "--no-sandbox-x" does
    // not.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    if (!p_facts.root || p_facts.sandboxDisabled
        || p_facts.engineFlags.split(blanks, Qt::SkipEmptyParts).contains(QLatin1String("--no-sandbox")))
        return QString();
    return QCoreApplication::translate(
        "WebEngineStart",
        "The web engine that shows reports and web pages cannot start: the program runs as the administrator "
        "(root), and the engine refuses to run there with its sandbox on. Start the program as an ordinary user; "
        "the README tells how to run it as root if that is wanted.");
}

} // namespace KELVOR
