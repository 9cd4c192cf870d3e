#pragma once
#include "campaign/enumerations.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <optional>

class KELVORTable;
class QWidget;

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** What every management window does to one object of its type, by the object's stored
 *  id: a window reads the id of the current row when an action starts and fetches the
 *  object again after every question or dialog, so that it never writes by list position
 *  across a modal dialog. An object gone meanwhile (another user removed it) is reported
 *  and nothing changes. The texts of the questions and warnings are the object-type
 *  registry's; every box goes through the prompt. */
class ObjectActions
{
    Q_DECLARE_TR_FUNCTIONS(ObjectActions)

public:
    /** The campaign is not owned; the boxes and dialogs open over p_parent. */
    ObjectActions(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent);

    KELVOR::ObjectType type() const { return m_type; }

    /** The stored id of the object that the table's current row shows (a payments table
     *  shows customers); none without a current row, and in a vendor's session none for an
     *  object of another vendor. */
    std::optional<quint32> current(const KELVORTable &p_table) const;
    /** The object with that stored id; null when the campaign no longer holds it. */
    KELVOR::CampaignObject *fetch(quint32 p_id) const;

    /** Whether the person logged in may manage (or delete) objects of the type; the
     *  check shows its own refusal. A type without a permission of its own passes: its
     *  windows are opened by administrators only. A vendor logged in (and no user) acts on
     *  the objects of its own sales, which `current` alone gives. */
    bool permitted(bool p_deleting = false) const;

    /** Runs the type's editor on the object, modally; true when the editor was accepted.
     *  An object already gone is reported under p_title. */
    bool modify(quint32 p_id, const QString &p_title) const;
    /** Runs the type's editor to add objects; the stored id of the one added, none when
     *  it was cancelled. `p_in` adds values of the editor's own (a payment's "owner"). */
    std::optional<quint32> add(const QVariantMap &p_in = {}) const;
    /** Asks the registry's question naming the object; on Yes removes it, or warns when
     *  the campaign keeps it. True when it was removed. */
    bool remove(quint32 p_id) const;

    /** Opens a window of another area by its launch id with those values; the launch's
     *  answer when it ran modally and was accepted. */
    std::optional<QVariantMap> launch(const char *p_id, const QVariantMap &p_in) const;
    /** Opens the report file (a path under the reports folder of the program's data) on
     *  the object with that stored id, in the report window (which names the object by its
     *  place in the campaign's list). */
    void showReport(const QString &p_path, quint32 p_id) const;

    /** The warning that the object is no longer in the campaign, under p_title. */
    void warnGone(const QString &p_title) const;
    /** An information box with the one button OK. */
    void inform(const QString &p_title, const QString &p_text) const;

private:
    /** A vendor, and no user, is logged in: the session of the vendor's own sales. */
    bool vendorSession() const;
    /** Runs the editor of the type modally with those values; the launch's answer, or none
     *  when it did not run or was not accepted. */
    std::optional<QVariantMap> runEditor(const QVariantMap &p_in) const;

    const KELVOR::ObjectType m_type;
    KELVOR::Campaign *m_campaign;
    QWidget *m_parent;
};
