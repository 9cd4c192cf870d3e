#pragma once
#include "kelvor2_export.h"

#include <QString>

class QDataStream;

namespace KELVOR {

class RecordReader;
class RecordWriter;

/** The login of a customer, a vendor or a user: the login name and the stored password
 *  text, which its owner keeps as the MD5 digest of the password. */
class KELVOR2_EXPORT LoginInfos
{
public:
    QString getLogin() const { return m_login; }
    void setLogin(const QString &login) { m_login = login; }

    /** The stored text, as the owner gave it (a digest in practice). */
    QString getPassword() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }

private:
    QString m_login;
    QString m_password;
};

/** Record: QString login, QString password. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &out, const LoginInfos &infos);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &out, const LoginInfos &infos);
/** Leaves the record as it was when the stream fails before the record is complete. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &in, LoginInfos &infos);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &in, LoginInfos &infos);

} // namespace KELVOR
