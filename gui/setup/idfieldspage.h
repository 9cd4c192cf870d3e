#pragma once
#include "campaign/enumerations.h"

#include <QWidget>

#include <array>
#include <functional>

/** A page of one field per object type, under an explanation: the rows of the custom id
 *  prefixes and of the first ids in the campaign properties. Every ObjectType slot has a
 *  field; the three slots no user sees (17, the currency, the closed period) have theirs
 *  kept hidden, so that their values are read and written back with the others. Fields are
 *  named p_prefix followed by the slot's number ("m_customID6"). */
class IdFieldsPage : public QWidget
{
    Q_OBJECT

public:
    using MakeField = std::function<QWidget *()>;

    IdFieldsPage(const QString &p_explanation, const char *p_prefix, const MakeField &p_make,
                 QWidget *p_parent = nullptr);

    template <class T> T *field(KELVOR::ObjectType p_type) const { return static_cast<T *>(fieldAt(int(p_type))); }
    template <class T> T *field(int p_slot) const { return static_cast<T *>(fieldAt(p_slot)); }

private:
    QWidget *fieldAt(int p_slot) const;

    std::array<QWidget *, KELVOR::NumberOfObjectTypes> m_fields{};
};
