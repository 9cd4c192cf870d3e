/*
 * Saves a visitor's message to a Qt data stream and restores it. Both operators list the same
 * eight fields in the same order, so a change to one needs the same change in the other.
 */
#include "campaign/message.h"

#include <QDataStream>

namespace KELVOR {

QDataStream &operator<<(QDataStream &out, const Message &message)
{
    out << qint32(message.getId()) << message.getFlag()
        << qint32(messagePriorityToInt(message.getPriority())) << message.getAuthor()
        << message.getAuthorEmail() << message.getDateTime() << message.getSubject()
        << message.getText();
    return out;
}

QDataStream &operator>>(QDataStream &in, Message &message)
{
    // Everything is read into locals and copied over only once the stream is still good after the
    // last field.
    qint32 id = 0;
    bool flag = false;
    qint32 priority = 0;
    QString author, authorEmail, subject, text;
    QDateTime dateTime;
    in >> id >> flag >> priority >> author >> authorEmail >> dateTime >> subject >> text;
    if (in.status() != QDataStream::Ok)
        return in;
    message.setId(id);
    message.setFlag(flag);
    message.setPriority(intToMessagePriority(priority));
    message.setAuthor(author);
    message.setAuthorEmail(authorEmail);
    message.setDateTime(dateTime);
    message.setSubject(subject);
    message.setText(text);
    return in;
}

} // namespace KELVOR
