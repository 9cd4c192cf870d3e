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
 *  operations when they are first asked for and then kept; and the guard through which
 *  every figure cached on an object (an order's sums, a customer's or vendor's figures,
 *  the campaign's totals) follows every change that may move it.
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
    /** Observes a list that the sums do not read but that figures made of them do (vendors
     *  and their pay, products and their stock): its changes move changeCount() only. */
    void watch(ObjectList &p_list);

    /** A number that moves on with every change the sums follow, and with every other change
     *  of what figures made of them read (`touch`). A figure cached with it is made again
     *  once it moved: customers', vendors' and the campaign's cached figures never go stale,
     *  whether the change was made here or applied from a campaign server. */
    quint64 changeCount() const { return m_changeCount; }
    /** A number that moves on with every `reset`: what an order's sums read beside its
     *  lines (the catalogue's costs, the taxes, the currency's decimals) may have changed,
     *  so an order sums its lines again once it moved. A line changed in place does not
     *  move it: its order's sums wait for the order's own recalculation. */
    quint64 resetCount() const { return m_resets; }
    /** Something that figures made of the sums read changed (an object saved, a list that
     *  the sums do not read): the sums stay, what is cached of them is made again. */
    void touch() const { ++m_changeCount; }
    /** The decimals of the currency that orders round their amounts and taxes to; sums
     *  made with other decimals are dropped (also when a script changed the currency in
     *  place, which no setter hears of). */
    void roundTo(uint p_decimals) const
    {
        if (m_decimals != p_decimals) {
            m_decimals = p_decimals;
            reset();
        }
    }

    /** The sums over every operation; the reference holds until the next change. */
    const OperationFigures &figures() const;
    /** The sums over the operations dated within the window; the reference holds until
     *  another window is asked for or the sums are made anew. */
    const OperationFigures &figures(const QDate &p_from, const QDate &p_to) const;

    /** Something the sums read changed in place: they are summed again at next use. */
    void invalidate() const;
    /** What the orders' sums read beside their lines changed (a PLU's content, a catalogue
     *  entry's price, the list of taxes, a change applied from a campaign server): the
     *  sums are dropped and every order sums its lines again (resetCount). */
    void reset() const;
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
    /** Told of the lists that the sums do not read: their changes are touches. */
    class Follower : public ObjectList::Observer
    {
    public:
        explicit Follower(const FiguresBook &p_book) : m_book(p_book) {}
        void objectAppended(CampaignObject *) override { m_book.touch(); }
        void objectTaken(CampaignObject *) override { m_book.touch(); }
        void listCleared() override { m_book.touch(); }

    private:
        const FiguresBook &m_book;
    };
    Follower m_follower{*this};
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
    mutable quint64 m_changeCount = 0;
    mutable quint64 m_resets = 0;
    mutable std::optional<uint> m_decimals;
};

} // namespace KELVOR
