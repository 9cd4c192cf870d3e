#include "campaign/figuresbook.h"

#include "campaign/campaignobject.h"

namespace KELVOR {

namespace {

// The kinds whose objects the figures add up; a change of any other observed list (PLUs,
// taxes) changes what an operation adds.
bool isOperation(ObjectType p_type)
{
    switch (p_type) {
    case ObjectType::Order:
    case ObjectType::Delivery:
    case ObjectType::StockAdjustment:
    case ObjectType::Payment:
    case ObjectType::Donation:
    case ObjectType::CashAdjustment:
    case ObjectType::Expense:
        return true;
    default:
        return false;
    }
}

} // namespace

FiguresBook::FiguresBook() = default;

FiguresBook::~FiguresBook() = default;

void FiguresBook::observe(ObjectType p_type, ObjectList &p_list)
{
    m_lists[std::size_t(objectTypeToInt(p_type))] = &p_list;
    p_list.addObserver(this);
}

void FiguresBook::watch(ObjectList &p_list)
{
    p_list.addObserver(&m_follower);
}

bool FiguresBook::holds(const CampaignObject &p_object) const
{
    const int type = objectTypeToInt(p_object.getObjectType());
    const ObjectList *list = type >= 0 && type < NumberOfObjectTypes ? m_lists[std::size_t(type)] : nullptr;
    return list && list->contains(&p_object);
}

OperationFigures FiguresBook::walk(const QDate &p_from, const QDate &p_to) const
{
    OperationFigures figures(p_from, p_to);
    for (const ObjectList *list : m_lists) {
        // In list order, which is mostly the order in which the objects lie in memory.
        for (qsizetype position = 0; list && position < list->size(); ++position)
            figures.add(*list->at(position));
    }
    return figures;
}

const OperationFigures &FiguresBook::figures() const
{
    // An operation in the middle of a change is out of the sums: they are walked afresh.
    for (const Change &change : std::as_const(m_changes)) {
        if (change.taken && change.made == m_made) {
            invalidate();
            break;
        }
    }
    if (!m_figures) {
        m_figures = walk(QDate(), QDate());
        ++m_made;
    }
    return *m_figures;
}

const OperationFigures &FiguresBook::figures(const QDate &p_from, const QDate &p_to) const
{
    // The window follows the changes as the whole does, and is made anew with it.
    figures();
    if (!p_from.isValid() && !p_to.isValid())
        return *m_figures;
    if (!m_window || m_windowFrom != p_from || m_windowTo != p_to) {
        m_window = walk(p_from, p_to);
        m_windowFrom = p_from;
        m_windowTo = p_to;
    }
    return *m_window;
}

void FiguresBook::invalidate() const
{
    m_figures.reset();
    m_window.reset();
    touch();
}

void FiguresBook::reset() const
{
    ++m_resets;
    invalidate();
}

template <class Apply>
void FiguresBook::forEachSums(Apply p_apply) const
{
    if (m_figures)
        p_apply(*m_figures);
    if (m_window)
        p_apply(*m_window);
}

FiguresBook::Change *FiguresBook::changeOf(const CampaignObject &p_operation) const
{
    for (Change &change : m_changes) {
        if (change.operation == &p_operation)
            return &change;
    }
    return nullptr;
}

void FiguresBook::changing(const CampaignObject &p_operation, bool p_amountsOnly) const
{
    touch();
    if (Change *change = changeOf(p_operation)) {
        ++change->depth;
        return;
    }
    Change change{&p_operation, 1, m_made, false, p_amountsOnly, {}};
    // A copy being edited is in no list: nothing of it is summed.
    if (m_figures && isOperation(p_operation.getObjectType()) && holds(p_operation)) {
        if (p_amountsOnly)
            change.amounts = OperationFigures::amountsOf(p_operation);
        else
            forEachSums([&](OperationFigures &p_sums) { p_sums.add(p_operation, -1); });
        change.taken = true;
    }
    m_changes.append(change);
}

void FiguresBook::changed(const CampaignObject &p_operation) const
{
    touch();
    Change *found = changeOf(p_operation);
    if (!found || --found->depth > 0)
        return;
    const Change change = *found;
    m_changes.erase(found);
    if (change.made != m_made) {
        // Summed again in the middle of the change: the sums may hold part of it.
        invalidate();
    } else if (change.taken) {
        forEachSums([&](OperationFigures &p_sums) {
            if (change.amountsOnly)
                p_sums.amountsChanged(p_operation, change.amounts);
            else
                p_sums.add(p_operation, 1);
        });
    }
}

void FiguresBook::follow(const CampaignObject &p_object, int p_sign)
{
    touch();
    if (!isOperation(p_object.getObjectType()))
        reset();
    else if (changeOf(p_object))
        invalidate();
    else
        forEachSums([&](OperationFigures &p_sums) { p_sums.add(p_object, p_sign); });
}

void FiguresBook::objectAppended(CampaignObject *p_object)
{
    follow(*p_object, 1);
}

void FiguresBook::objectTaken(CampaignObject *p_object)
{
    follow(*p_object, -1);
}

void FiguresBook::listCleared()
{
    reset();
}

} // namespace KELVOR
