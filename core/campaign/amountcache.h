#pragma once
#include "campaign/amount.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>

namespace KELVOR {

/** N money figures of an object, each computed on first use and kept while the campaign's
 *  figures change count (Campaign::getFiguresChangeCount) stays where it was when they were
 *  computed; once it moved, all of them are computed again. `invalidate()` forgets them at
 *  once. A copy starts with none: figures belong to the object they were computed for. */
template <std::size_t N>
class AmountCache
{
public:
    AmountCache() = default;
    AmountCache(const AmountCache &) {}
    AmountCache &operator=(const AmountCache &)
    {
        invalidate();
        return *this;
    }

    /** The cached figure p_figure (0 to N-1) at change count p_count; p_compute() gives it
     *  when it is not known at that count. */
    template <class Compute>
    Amount value(std::size_t p_figure, quint64 p_count, Compute p_compute) const
    {
        follow(p_count);
        std::optional<Amount> &figure = m_figures[p_figure];
        if (!figure)
            figure = p_compute();
        return *figure;
    }

    /** Keeps p_value as figure p_figure at change count p_count, computed by its owner with
     *  others in one go. */
    void set(std::size_t p_figure, const Amount &p_value, quint64 p_count) const
    {
        follow(p_count);
        m_figures[p_figure] = p_value;
    }

    void invalidate() const { m_figures.fill(std::nullopt); }

private:
    /** Figures kept at another change count are forgotten. */
    void follow(quint64 p_count) const
    {
        if (m_count != p_count) {
            invalidate();
            m_count = p_count;
        }
    }

    mutable std::array<std::optional<Amount>, N> m_figures;
    mutable quint64 m_count = 0;
};

} // namespace KELVOR
