#pragma once
#include "campaign/dbinfos.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace KelvorTest {

/** Runs the mysql client on the database, with the script on its standard input, as a
 *  person loads a script by hand; its error text, empty when it worked. The password goes
 *  through the environment, never the command line. */
inline QString runMySQLScript(const KELVOR::DBInfos &p_database, const QString &p_script)
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), p_database.getPassword());
    client.setProcessEnvironment(environment);
    client.setStandardInputFile(p_script);
    client.start(QStringLiteral("mysql"), {QStringLiteral("--no-defaults"), QStringLiteral("-h"), p_database.getHost(),
                                           QStringLiteral("-P"), QString::number(p_database.getPort()),
                                           QStringLiteral("-u"), p_database.getUser(), p_database.getDatabase()});
    if (!client.waitForFinished(60000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QStringLiteral("mysql < %1: %2 %3")
            .arg(p_script, client.errorString(), QString::fromLocal8Bit(client.readAllStandardError()));
    return {};
}

} // namespace KelvorTest
