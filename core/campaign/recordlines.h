#pragma once
#include <QDataStream>
#include <memory>
#include <type_traits>
#include <vector>

namespace KELVOR {

class Campaign;

/** A new line of the campaign, for a reader to fill: built with the campaign where the
 *  line's class takes one (order and delivery lines), given it afterwards otherwise (the
 *  parts of a discount). */
template <class Line>
std::unique_ptr<Line> newRecordLine(Campaign *p_campaign)
{
    if constexpr (std::is_constructible_v<Line, Campaign *>) {
        return std::make_unique<Line>(p_campaign);
    } else {
        auto line = std::make_unique<Line>();
        line->setCampaign(p_campaign);
        return line;
    }
}

/** Appends a new line of the campaign to p_lines (owning pointers, or the lines themselves)
 *  and gives it. */
template <class Line>
Line &appendRecordLine(std::vector<std::unique_ptr<Line>> &p_lines, Campaign *p_campaign)
{
    p_lines.push_back(newRecordLine<Line>(p_campaign));
    return *p_lines.back();
}

template <class Line> Line &appendRecordLine(std::vector<Line> &p_lines, Campaign *p_campaign)
{
    return p_lines.emplace_back(p_campaign);
}

/** Reads `p_count` line records (order lines, delivery lines) into new lines of the
 *  campaign, each read from either record stream with the data version `p_version`. True,
 *  the lines now in `p_lines`, when the stream is still sound afterwards; false, `p_lines`
 *  as it was, when the records run past the data. Room is reserved for a few lines at
 *  most: a corrupt count ends at the end of the data instead of in an allocation. */
template <class Lines, class In>
bool readRecordLines(In &p_stream, qint64 p_count, Campaign *p_campaign, qint32 p_version, Lines &p_lines)
{
    constexpr qint64 FewLines = 16;
    Lines lines;
    lines.reserve(std::size_t(qBound(qint64(0), p_count, FewLines)));
    for (qint64 i = 0; i < p_count && p_stream.status() == QDataStream::Ok; ++i) {
        auto &line = appendRecordLine(lines, p_campaign);
        line.setDataVersion(p_version);
        p_stream >> line;
    }
    if (p_stream.status() != QDataStream::Ok)
        return false;
    p_lines = std::move(lines);
    return true;
}

} // namespace KELVOR
