#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "campaign/objectlist.h"
#include "campaign/operationfigures.h"

#include <QDate>
#include <QVarLengthArray>
#include <array>
#include <optional>

namespace KELVOR {

/** Keeps the container's OperationFigures exact at every use, summed in one walk of the
 *  operations when they are first asked for and then kept.
 *
 *  It observes the lists of the operations and of the catalogue entries their figures
 *  resolve (PLUs, taxes): an operation that joins or leaves the campaign is added to the
 *  sums or taken back from them, any other change of those lists makes them stale. An
 *  operation that changes in place through its own operations is taken out before and
 *  added back after (`changing`, `changed`); any other change in place (a line changed on
 *  its own, a PLU's content) calls `invalidate`, and the next use walks again.
 *
 *  Figures over a window are summed in one walk too; the last window asked is kept and
 *  follows the changes as the whole does. */
class KELVOR2_EXPORT FiguresBook : public ObjectList::Observer
{
public:
    FiguresBook();
    ~FiguresBook() override;
    FiguresBook(const FiguresBook &) = delete;
    FiguresBook &operator=(const FiguresBook &) = delete;

    /** Observes the container's list of that type (operations, PLUs, taxes), while it is
     *  empty. */
    void observe(ObjectType p_type, ObjectList &p_list);

    /** The sums over every operation; the reference holds until the next change. */
    const OperationFigures &figures() const;
    /** The sums over the operations dated within the window; the reference holds until
     *  another window is asked for or the sums are made anew. */
    const OperationFigures &figures(const QDate &p_from, const QDate &p_to) const;

    /** Something the sums read changed in place: they are summed again at next use. */
    void invalidate() const;
    /** The operation is about to change in place, and has changed. An operation of an
     *  observed list is taken out of the sums and added back; one outside the lists (a
     *  copy being edited) changes nothing. p_amountsOnly: only the amounts an order keeps
     *  of its lines can change, not the lines. Calls nest; a use of the sums or an
     *  invalidation in between makes them walk again. */
    void changing(const CampaignObject &p_operation, bool p_amountsOnly = false) const;
    void changed(const CampaignObject &p_operation) const;

    void objectAppended(CampaignObject *p_object) override;
    void objectTaken(CampaignObject *p_object) override;
    void listCleared() override;

private:
    /** A walk of every observed list into new sums. */
    OperationFigures walk(const QDate &p_from, const QDate &p_to) const;
    /** The object joined (1) or left (-1) its list. */
    void follow(const CampaignObject &p_object, int p_sign);
    /** True when the object is in the observed list of its type. */
    bool holds(const CampaignObject &p_object) const;
    /** Applies p_apply to the sums of the whole and of the window kept, those there are. */
    template <class Apply> void forEachSums(Apply p_apply) const;

    struct Change
    {
        const CampaignObject *operation = nullptr;
        int depth = 0;
        /** The sums made when the change began. */
        quint64 made = 0;
        /** The operation was taken out of them. */
        bool taken = false;
        /** Only its amounts can change: they were read, nothing taken out. */
        bool amountsOnly = false;
        OperationFigures::OrderAmounts amounts;
    };
    /** The change of the operation in progress; null when there is none. */
    Change *changeOf(const CampaignObject &p_operation) const;

    std::array<const ObjectList *, NumberOfObjectTypes> m_lists{};
    mutable std::optional<OperationFigures> m_figures;
    /** Numbers the sums made so far, so that a change knows whether they are the ones it
     *  took the operation out of. */
    mutable quint64 m_made = 0;
    // Changes in progress: few, one operation and the calls it makes on itself.
    mutable QVarLengthArray<Change, 4> m_changes;
    mutable std::optional<OperationFigures> m_window;
    mutable QDate m_windowFrom;
    mutable QDate m_windowTo;
};

} // namespace KELVOR
