#pragma once
#include <QString>

namespace KELVOR {
class Message;
}

/** How a visitor's message is shown and saved. Everything the visitor wrote is escaped in
 *  HTML, so a message can neither style the viewer nor bring in a link or a picture. */
namespace MessageFormat {

/** The name, or the name followed by the address in angle brackets. */
QString author(const KELVOR::Message &p_message);
/** The date and time in the default locale's long format. */
QString date(const KELVOR::Message &p_message);
/** The message in a small table (subject, author, date), then its text with its line
 *  breaks kept. */
QString html(const KELVOR::Message &p_message);
/** A whole HTML file of that text, declaring UTF-8. */
QString htmlDocument(const KELVOR::Message &p_message);
/** "Subject : ", "Author : " and "Date : " lines, then the text. */
QString plainText(const KELVOR::Message &p_message);

} // namespace MessageFormat
