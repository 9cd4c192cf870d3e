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

void FiguresBook::observe(ObjectList &p_list)
{
    m_lists.push_back(&p_list);
    p_list.addObserver(this);
}

OperationFigures FiguresBook::walk(const QDate &p_from, const QDate &p_to) const
{
    OperationFigures figures(p_from, p_to);
    for (const ObjectList *list : m_lists) {
        // In list order, which is mostly the order in which the objects lie in memory.
        for (qsizetype position = 0; position < list->size(); ++position)
            figures.add(*list->at(position));
    }
    return figures;
}

const OperationFigures &FiguresBook::figures() const
{
    if (!m_figures)
        m_figures = walk(QDate(), QDate());
    return *m_figures;
}

const OperationFigures &FiguresBook::figures(const QDate &p_from, const QDate &p_to) const
{
    if (!p_from.isValid() && !p_to.isValid())
        return figures();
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
}

void FiguresBook::follow(const CampaignObject &p_object, int p_sign)
{
    m_window.reset();
    if (!isOperation(p_object.getObjectType()))
        m_figures.reset();
    else if (m_figures)
        m_figures->add(p_object, p_sign);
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
    invalidate();
}

} // namespace KELVOR
