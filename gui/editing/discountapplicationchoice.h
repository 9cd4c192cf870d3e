#pragma once
#include "campaign/enumerations.h"

#include <optional>

class QWidget;

/** The question a new discount starts with: whether it applies by item or to the whole
 *  order. Asked by the discounts page before the editor opens on the new discount. */
namespace DiscountApplicationChoice {

/** The type chosen; none when the person cancelled. */
std::optional<KELVOR::DiscountApplicationType> ask(QWidget *p_parent);

} // namespace DiscountApplicationChoice
