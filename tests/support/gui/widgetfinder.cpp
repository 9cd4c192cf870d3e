/*
 * Looks up an object by name and reports whatever goes wrong as a test failure at the caller's
 * line. findNamed() checks in turn that there is a root, that exactly one object has the name,
 * that its type fits and, on request, that a person could use it. The header's templates cast the
 * result with static_cast, so they rely on the type check made here.
 */
#include "support/gui/widgetfinder.h"

#include <QAction>
#include <QTest>
#include <QWidget>

namespace KelvorTest {

namespace {

/** How a failure names the place searched: its class, name and window title. */
QString describe(const QObject *p_object)
{
    QString text = QString::fromLatin1(p_object->metaObject()->className());
    if (!p_object->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(p_object->objectName());
    if (p_object->isWidgetType()) {
        const QString title = static_cast<const QWidget *>(p_object)->windowTitle();
        if (!title.isEmpty())
            text += QStringLiteral(" (%1)").arg(title);
    }
    return text;
}

/** Why a person could not use the object now; empty when they could. */
QString unusable(const QObject *p_object)
{
    // Visibility and enabling take the parents into account, so a widget on a hidden page counts
    // as hidden. An object that is neither widget nor action passes as usable.
    if (const auto *widget = qobject_cast<const QWidget *>(p_object)) {
        if (!widget->isVisible())
            return QStringLiteral("hidden");
        if (!widget->isEnabled())
            return QStringLiteral("disabled");
    } else if (const auto *action = qobject_cast<const QAction *>(p_object)) {
        if (!action->isVisible())
            return QStringLiteral("hidden");
        if (!action->isEnabled())
            return QStringLiteral("disabled");
    }
    return QString();
}

} // namespace

bool fail(const QString &p_message, const std::source_location &p_where)
{
    // qFail() records the failure but does not leave the calling function, so callers have to
    // return by themselves.
    QTest::qFail(qPrintable(p_message), p_where.file_name(), int(p_where.line()));
    return false;
}

QObject *findNamed(const QObject *p_root, const char *p_name, const QMetaObject &p_type, bool p_usable,
                   const std::source_location &p_where)
{
    const QString name = QString::fromLatin1(p_name);
    if (!p_root) {
        fail(QStringLiteral("no window to look for \"%1\" in").arg(name), p_where);
        return nullptr;
    }
    // Searches descendants at every depth, but not p_root itself.
    const QList<QObject *> found = p_root->findChildren<QObject *>(name);
    const QString where = describe(p_root);
    if (found.isEmpty()) {
        fail(QStringLiteral("nothing named \"%1\" in %2").arg(name, where), p_where);
        return nullptr;
    }
    if (found.size() > 1) {
        fail(QStringLiteral("%1 objects named \"%2\" in %3").arg(found.size()).arg(name, where), p_where);
        return nullptr;
    }
    QObject *object = found.constFirst();
    // Subclasses are accepted: a QTreeWidget passes when a QAbstractItemView is asked for.
    if (!object->metaObject()->inherits(&p_type)) {
        fail(QStringLiteral("\"%1\" in %2 is a %3, not a %4")
                 .arg(name, where, QString::fromLatin1(object->metaObject()->className()),
                      QString::fromLatin1(p_type.className())),
             p_where);
        return nullptr;
    }
    if (p_usable) {
        const QString why = unusable(object);
        if (!why.isEmpty()) {
            fail(QStringLiteral("\"%1\" in %2 is %3").arg(name, where, why), p_where);
            return nullptr;
        }
    }
    return object;
}

} // namespace KelvorTest
