#pragma once
#include "kelvor2_export.h"

#include "campaign/enumerations.h"

#include <QDateTime>
#include <QString>

class QDataStream;

namespace KELVOR {

/** A message that a visitor left through the published web site. */
class KELVOR2_EXPORT Message
{
public:
    /** The message's number in the web site's table. */
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }

    /** Carried unchanged from the web site's table; nothing here interprets it. */
    bool getFlag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

    MessagePriority getPriority() const { return m_priority; }
    void setPriority(MessagePriority priority) { m_priority = priority; }

    QString getAuthor() const { return m_author; }
    void setAuthor(const QString &author) { m_author = author; }

    /** May be empty. */
    QString getAuthorEmail() const { return m_authorEmail; }
    void setAuthorEmail(const QString &authorEmail) { m_authorEmail = authorEmail; }

    /** When the message was left. */
    QDateTime getDateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime &dateTime) { m_dateTime = dateTime; }

    QString getSubject() const { return m_subject; }
    void setSubject(const QString &subject) { m_subject = subject; }

    QString getText() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    friend class CampaignTables;

    int m_id = 0;
    bool m_flag = false;
    MessagePriority m_priority = MessagePriority::Normal;
    QString m_author;
    QString m_authorEmail;
    QDateTime m_dateTime;
    QString m_subject;
    QString m_text;
};

/** Record: qint32 id, bool flag, qint32 priority (1 high, 0 normal), QString author,
 *  QString author e-mail, QDateTime, QString subject, QString text. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &out, const Message &message);
/** A stored priority other than 1 reads as Normal. Leaves the record as it was when the
 *  stream fails before the record is complete. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &in, Message &message);

} // namespace KELVOR
