#pragma once
#include "kelvor2_export.h"
#include "campaign/category.h"

namespace KELVOR {

/** What customer and vendor categories share beyond every category: the way they report a
 *  bad parent. A parent the campaign does not have is a missing object, a parent whose
 *  parents lead back to the category is invalid data. */
class KELVOR2_EXPORT PersonCategory : public Category
{
    Q_OBJECT

public:
    using Category::Category;

protected:
    ParentFaults parentFaults() const override;
};

} // namespace KELVOR
