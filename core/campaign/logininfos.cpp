#include "campaign/logininfos.h"

#include <QDataStream>

namespace KELVOR {

QDataStream &operator<<(QDataStream &out, const LoginInfos &infos)
{
    out << infos.getLogin() << infos.getPassword();
    return out;
}

QDataStream &operator>>(QDataStream &in, LoginInfos &infos)
{
    QString login, password;
    in >> login >> password;
    if (in.status() != QDataStream::Ok)
        return in;
    infos.setLogin(login);
    infos.setPassword(password);
    return in;
}

} // namespace KELVOR
