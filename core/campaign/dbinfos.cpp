/*
 * Streams the connection record field by field; the reader takes the fields in exactly the order
 * the writer puts them, so neither operator can change alone.
 */
#include "campaign/dbinfos.h"

#include <QDataStream>

namespace KELVOR {

QDataStream &operator<<(QDataStream &out, const DBInfos &infos)
{
    out << infos.getHost() << infos.getDatabase() << infos.getUser() << infos.getPassword()
        << qint32(infos.getPort());
    return out;
}

QDataStream &operator>>(QDataStream &in, DBInfos &infos)
{
    QString host, database, user, password;
    // A qint32 like the writer's cast, keeping four bytes.
    qint32 port = 0;
    in >> host >> database >> user >> password >> port;
    if (in.status() != QDataStream::Ok)
        return in;
    infos.setHost(host);
    infos.setDatabase(database);
    infos.setUser(user);
    infos.setPassword(password);
    infos.setPort(port);
    return in;
}

} // namespace KELVOR
