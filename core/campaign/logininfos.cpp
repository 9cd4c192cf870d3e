/*
 * Stores a login and reads it back, through Qt's data stream or the record classes. One template
 * per direction serves both kinds, so their field order cannot drift apart; the reader must take
 * the texts in the order the writer puts them.
 */
#include "campaign/logininfos.h"

#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"

#include <QDataStream>

namespace KELVOR {

namespace {

template <class Out> Out &writeLoginInfos(Out &out, const LoginInfos &infos)
{
    out << infos.getLogin() << infos.getPassword();
    return out;
}

} // namespace

QDataStream &operator<<(QDataStream &out, const LoginInfos &infos)
{
    return writeLoginInfos(out, infos);
}

RecordWriter &operator<<(RecordWriter &out, const LoginInfos &infos)
{
    return writeLoginInfos(out, infos);
}

namespace {

template <class In> In &readLoginInfos(In &in, LoginInfos &infos)
{
    // Locals take both texts first, so a failure on the second cannot leave a new login beside the
    // old password.
    QString login, password;
    in >> login >> password;
    if (in.status() != QDataStream::Ok)
        return in;
    infos.setLogin(login);
    infos.setPassword(password);
    return in;
}

} // namespace

QDataStream &operator>>(QDataStream &in, LoginInfos &infos)
{
    return readLoginInfos(in, infos);
}

RecordReader &operator>>(RecordReader &in, LoginInfos &infos)
{
    return readLoginInfos(in, infos);
}

} // namespace KELVOR
