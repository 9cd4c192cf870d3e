#pragma once
#include "kelvor2_export.h"

#include <QString>

class QDataStream;

namespace KELVOR {

/** Where a database campaign lives: the MySQL server, database and account, or for a
 *  local database the path of its file in the database field. */
class KELVOR2_EXPORT DBInfos
{
public:
    QString getHost() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }

    /** MySQL database name, or the file path of a local database. */
    QString getDatabase() const { return m_database; }
    void setDatabase(const QString &database) { m_database = database; }

    QString getUser() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }

    /** The password as typed. */
    QString getPassword() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }

    int getPort() const { return m_port; }
    void setPort(int port) { m_port = port; }

private:
    QString m_host;
    QString m_database;
    QString m_user;
    QString m_password;
    // Every producer sets the port; 0 only keeps an unset record well defined.
    int m_port = 0;
};

/** Record: host, database, user, password (QString each), qint32 port. The password is
 *  part of the record; what a container lets into it is the container's decision. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &out, const DBInfos &infos);
/** Leaves the record as it was when the stream fails before the record is complete. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &in, DBInfos &infos);

} // namespace KELVOR
