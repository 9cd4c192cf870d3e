#pragma once

#include <QList>
#include <QString>

namespace KELVOR {

/** Reads the `meta` elements of an HTML page from its text, the way a browser's parser
 *  finds them, without loading the page or running anything in it: comments, `<?...>`
 *  and `<!...>` sections and the contents of script, style and other raw-text elements
 *  hold no elements; tag and attribute names are case-insensitive; attribute values may
 *  be quoted or bare and have their character references decoded. */
class HtmlMetaReader
{
public:
    struct Meta
    {
        /** The `name` attribute; null when the element has none. */
        QString name;
        /** The `content` attribute; empty when missing. */
        QString content;
    };

    /** Every `meta` element of the page, in document order. */
    static QList<Meta> read(const QString &p_html);
};

} // namespace KELVOR
