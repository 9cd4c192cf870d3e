#pragma once
#include <QObject>
#include <source_location>

namespace KelvorTest {

/** The object named p_name below p_root, as a T. Fails the running test at the caller's
 *  line, and returns null, when no object has that name, when several have it, or when it
 *  is not a T. */
QObject *findNamed(const QObject *p_root, const char *p_name, const QMetaObject &p_type, bool p_usable,
                   const std::source_location &p_where);

template <class T>
T *named(const QObject *p_root, const char *p_name, std::source_location p_where = std::source_location::current())
{
    return static_cast<T *>(findNamed(p_root, p_name, T::staticMetaObject, false, p_where));
}

/** As named(), for a widget or action a person is about to use: it must also be shown and
 *  enabled, or the test fails. */
template <class T>
T *usable(const QObject *p_root, const char *p_name, std::source_location p_where = std::source_location::current())
{
    return static_cast<T *>(findNamed(p_root, p_name, T::staticMetaObject, true, p_where));
}

/** Records a failure of the running test at that line; returns false, so that a driver
 *  can `return fail(...)`. */
bool fail(const QString &p_message, const std::source_location &p_where);

} // namespace KelvorTest
