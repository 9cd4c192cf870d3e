#pragma once
#include "kelvor2_export.h"
#include "campaign/objectlist.h"
#include "campaign/operationfigures.h"

#include <QDate>
#include <optional>
#include <vector>

namespace KELVOR {

/** Keeps the container's OperationFigures exact at every use, summed in one walk of the
 *  operations when they are first asked for and then kept.
 *
 *  It observes the lists of the operations and of the catalogue entries their figures
 *  resolve (PLUs, taxes): an operation that joins or leaves the campaign is added to the
 *  sums or taken back from them, any other change of those lists makes them stale. An
 *  operation, one of its lines or a PLU's content that changes in place says so through
 *  `Campaign::operationsChanged`, which calls `invalidate`: the next use walks again.
 *
 *  Figures over a window are summed in one walk too; the last window asked is kept until
 *  the next change of any kind. */
class KELVOR2_EXPORT FiguresBook : public ObjectList::Observer
{
public:
    FiguresBook();
    ~FiguresBook() override;
    FiguresBook(const FiguresBook &) = delete;
    FiguresBook &operator=(const FiguresBook &) = delete;

    /** Observes one of the container's lists (operations, PLUs, taxes), while it is empty. */
    void observe(ObjectList &p_list);

    /** The sums over every operation; the reference holds until the next change. */
    const OperationFigures &figures() const;
    /** The sums over the operations dated within the window. */
    const OperationFigures &figures(const QDate &p_from, const QDate &p_to) const;

    /** Something the sums read changed in place: they are summed again at next use. */
    void invalidate() const;

    void objectAppended(CampaignObject *p_object) override;
    void objectTaken(CampaignObject *p_object) override;
    void listCleared() override;

private:
    /** A walk of every observed list into new sums. */
    OperationFigures walk(const QDate &p_from, const QDate &p_to) const;
    /** The object joined (1) or left (-1) its list. */
    void follow(const CampaignObject &p_object, int p_sign);

    std::vector<const ObjectList *> m_lists;
    mutable std::optional<OperationFigures> m_figures;
    mutable std::optional<OperationFigures> m_window;
    mutable QDate m_windowFrom;
    mutable QDate m_windowTo;
};

} // namespace KELVOR
