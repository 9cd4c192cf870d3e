#pragma once
#include "campaign/amount.h"
#include "campaign/enumerations.h"

#include <QMetaType>

// The core's plain types that tests put in data columns, declared once for every test file:
// test files are compiled together, and a type may be declared to the meta-type system only
// once in a compilation.
Q_DECLARE_METATYPE(KELVOR::Amount)
Q_DECLARE_METATYPE(KELVOR::FileErrorCode)
Q_DECLARE_METATYPE(KELVOR::ObjectType)
Q_DECLARE_METATYPE(KELVOR::StorageFormat)
