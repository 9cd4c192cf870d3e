#pragma once
#include <QString>
#include <QTextDocument>

/** A message's text shown as written, also when a value inside it (a name typed or read
 *  from a file, a server's words) holds markup that a message box would render. */
inline QString plainMessage(const QString &p_text)
{
    return Qt::mightBeRichText(p_text) ? Qt::convertFromPlainText(p_text, Qt::WhiteSpaceNormal) : p_text;
}
