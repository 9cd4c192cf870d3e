/*
 * Gives the launcher one function per launch id, each making a new window when called: the
 * calculator, and the date range dialog filled from the launch arguments.
 */
#include "foundation/foundationwindows.h"

#include "foundation/frmdaterange.h"
#include "foundation/kelvorcalculator.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"

#include <QCoreApplication>

void registerFoundationWindows(Launcher &p_launcher)
{
    // Without parent, above every window, and kept while the program runs: it needs no
    // campaign and outlives them.
    p_launcher.setFactory(LaunchId::Calculator, [](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) {
        auto *calculator = new KELVORCalculator(nullptr);
        calculator->setObjectName(QStringLiteral("calculator"));
        calculator->setWindowTitle(QCoreApplication::translate("MainWindow", "Calculator"));
        // Having no parent to take an icon from, the calculator copies that of the caller's
        // window, if there is a caller.
        if (p_parent)
            calculator->setWindowIcon(p_parent->window()->windowIcon());
        calculator->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        return calculator;
    });
    p_launcher.setFactory(LaunchId::DateRange, [](KELVOR::Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
        // A missing "from" or "to" gives a null date, which leaves that side open.
        return new frmDateRange(p_in.value(QStringLiteral("from")).toDate(), p_in.value(QStringLiteral("to")).toDate(),
                                p_campaign, p_parent);
    });
}
