#pragma once
#include "campaign/amount.h"

#include <array>
#include <cstddef>
#include <optional>

namespace KELVOR {

/** N money figures of an object, each computed on first use and kept until `invalidate()`
 *  forgets all of them at once. Copies carry the figures computed so far. */
template <std::size_t N>
class AmountCache
{
public:
    /** The cached figure p_figure (0 to N-1); p_compute() gives it when it is not known. */
    template <class Compute>
    Amount value(std::size_t p_figure, Compute p_compute) const
    {
        std::optional<Amount> &figure = m_figures[p_figure];
        if (!figure)
            figure = p_compute();
        return *figure;
    }

    /** Keeps p_value as figure p_figure, computed by its owner with others in one go. */
    void set(std::size_t p_figure, const Amount &p_value) const { m_figures[p_figure] = p_value; }

    void invalidate() const { m_figures.fill(std::nullopt); }

private:
    mutable std::array<std::optional<Amount>, N> m_figures;
};

} // namespace KELVOR
