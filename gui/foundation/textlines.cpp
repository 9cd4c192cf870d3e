/*
 * Lets QTextLayout break the text at the given width and copies each line out of the text by its
 * start and length.
 */
#include "foundation/textlines.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

QStringList TextLines::broken(const QString &p_text, const QFont &p_font, int p_width, const QPaintDevice *p_device,
                              int p_mostLines)
{
    QTextLayout layout(p_text, p_font, const_cast<QPaintDevice *>(p_device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(p_width);
        // With p_mostLines 2, the second line comes when one is stored: it takes everything from
        // its start on, and the loop ends.
        if (p_mostLines > 0 && lines.size() == p_mostLines - 1) {
            lines << p_text.mid(line.textStart()).trimmed();
            break;
        }
        lines << p_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}
