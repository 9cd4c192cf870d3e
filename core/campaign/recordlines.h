#pragma once
#include <QDataStream>
#include <memory>
#include <vector>

namespace KELVOR {

class Campaign;

/** Reads `p_count` line records (order lines, delivery lines) into new lines of the
 *  campaign, each read with the data version `p_version`. True, the lines now in
 *  `p_lines`, when the stream is still sound afterwards; false, `p_lines` as it was, when
 *  the records run past the data. Nothing is reserved from the count: a corrupt count ends
 *  at the end of the data instead of in an allocation. */
template <class Line>
bool readRecordLines(QDataStream &p_stream, qint64 p_count, Campaign *p_campaign,
                     qint32 p_version, std::vector<std::unique_ptr<Line>> &p_lines)
{
    std::vector<std::unique_ptr<Line>> lines;
    for (qint64 i = 0; i < p_count && p_stream.status() == QDataStream::Ok; ++i) {
        auto line = std::make_unique<Line>(p_campaign);
        line->setDataVersion(p_version);
        p_stream >> *line;
        lines.push_back(std::move(line));
    }
    if (p_stream.status() != QDataStream::Ok)
        return false;
    p_lines = std::move(lines);
    return true;
}

} // namespace KELVOR
