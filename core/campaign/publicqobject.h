#pragma once
#include "kelvor2_export.h"

#include <QObject>

namespace KELVOR {

/** A QObject that value classes derive from: copying makes a fresh QObject (no parent,
 *  no name, no connections) and assignment leaves the QObject part of the target as it
 *  is. Derived classes then copy their own fields with the defaulted copy operations. */
class KELVOR2_EXPORT PublicQObject : public QObject
{
public:
    PublicQObject() = default;
    PublicQObject(const PublicQObject &) : QObject() {}
    PublicQObject &operator=(const PublicQObject &) { return *this; }
};

} // namespace KELVOR
