/*
 * Hands the launcher the factories that build the import, export and batch processing windows for
 * a campaign and a parent; each yields null when there is no campaign, so a launch has to cope
 * with getting no window.
 */
#include "exchange/exchangewindows.h"

#include "exchange/batchtypes.h"
#include "exchange/frmbatchimport.h"
#include "exchange/frmbatchprocessing.h"
#include "exchange/frmexportobjects.h"
#include "exchange/frmexporttransactions.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"

using KELVOR::Campaign;

void registerExchangeWindows(Launcher &p_launcher)
{
    p_launcher.setFactory(LaunchId::ImportObjects, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return p_campaign ? new frmBatchImport(p_campaign, p_parent) : nullptr;
    });
    p_launcher.setFactory(LaunchId::ExportObjects, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return p_campaign ? new frmExportObjects(p_campaign, p_parent) : nullptr;
    });
    p_launcher.setFactory(LaunchId::ExportTransactions,
                          [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
                              return p_campaign ? new frmExportTransactions(p_campaign, p_parent) : nullptr;
                          });
    p_launcher.setFactory(LaunchId::BatchProcessing,
                          [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
                              // The type travels as a number among the launch parameters. A launch
                              // that leaves it out gives -1, not the 0 of an empty value, and a
                              // type for which BatchTypes::of finds nothing yields no window.
                              const auto type = KELVOR::ObjectType(p_in.value(QStringLiteral("type"), -1).toInt());
                              if (!p_campaign || !BatchTypes::of(type))
                                  return nullptr;
                              return new frmBatchProcessing(type, p_campaign, p_parent);
                          });
}
