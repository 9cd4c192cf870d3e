/*
 * Offers the two discount application types as a list of their literals and turns the literal
 * picked back into its type.
 */
#include "editing/discountapplicationchoice.h"

#include "foundation/prompt.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace DiscountApplicationChoice {

std::optional<DiscountApplicationType> ask(QWidget *p_parent)
{
    const QList<DiscountApplicationType> types{DiscountApplicationType::ByItem, DiscountApplicationType::WholeOrder};
    QStringList texts;
    for (DiscountApplicationType type : types)
        texts << getLiteralDiscountApplicationType(type);
    const std::optional<QString> chosen = Prompt::current().item(
        p_parent, QCoreApplication::translate("frmDiscount", "Discount Application Type"),
        QCoreApplication::translate("frmDiscount", "Please choose the discount application type."), texts, 0, false);
    if (!chosen || !texts.contains(*chosen))
        return std::nullopt;
    // Both lists share one order, so a position in texts is valid in types: the second literal has
    // index 1 and gives WholeOrder.
    return types.at(texts.indexOf(*chosen));
}

} // namespace DiscountApplicationChoice
