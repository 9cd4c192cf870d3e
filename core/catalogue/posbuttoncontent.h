#pragma once
#include "kelvor2_export.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QString>

class QDataStream;

namespace KELVOR {

/** The look of an object's point-of-sale button (a PLU's, a service's, a discount's):
 *  two lines of text on a colour, or a picture.
 *
 *  A plain value, copied freely. A new content has empty texts, an invalid colour, a null
 *  picture and style 0. Stored inside its owner's stream record and, in a database
 *  campaign, as a TPOSButtonContent row whose id the owner keeps. */
class KELVOR2_EXPORT POSButtonContent
{
public:
    /** The value of `buttonStyle` that shows the texts on the colour; every other value
     *  shows the picture. */
    static constexpr int TextStyle = 0;
    static constexpr int PictureStyle = 1;

    QString textLine1;
    QString textLine2;
    QColor backgroundColor;
    QImage picture;
    int buttonStyle = TextStyle;

    /** True when the button shows the texts on the colour (style 0). */
    bool showsText() const { return buttonStyle == TextStyle; }

    /** Equal when the five fields are (pictures compare pixel by pixel). */
    bool operator==(const POSButtonContent &p_other) const;
    bool operator!=(const POSButtonContent &p_other) const { return !(*this == p_other); }
};

/** Record: textLine1 (QString), textLine2 (QString), backgroundColor (QColor), picture
 *  (the toolkit's picture form: a qint32 flag, then PNG), buttonStyle (qint32). The
 *  reader reads the same five values into the content. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const POSButtonContent &p_content);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, POSButtonContent &p_content);

} // namespace KELVOR

Q_DECLARE_METATYPE(KELVOR::POSButtonContent)
