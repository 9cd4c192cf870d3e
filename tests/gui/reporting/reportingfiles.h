#pragma once
#include "support/gui/screenshot.h"
#include "support/loadedwait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace KelvorTest {

/** Writes the text into the folder; returns the file's path. */
inline QString writeText(const QString &p_folder, const QString &p_name, const QString &p_text)
{
    const QString path = p_folder + QLatin1Char('/') + p_name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(p_text.toUtf8());
    return path;
}

inline QByteArray readBytes(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** A report page: its name, whether it is about one order, and its body. */
inline QString reportPage(const QString &p_name, const QString &p_body, bool p_aboutOneOrder = true)
{
    const QString about = p_aboutOneOrder ? QStringLiteral("<meta name=\"count_type\" content=\"multiple\">"
                                                           "<meta name=\"object_type\" content=\"Order\">")
                                          : QString();
    return QStringLiteral("<html><head><meta name=\"report_name\" content='\"%1\"'>%2</head><body>%3</body></html>")
        .arg(p_name, about, p_body);
}

/** What a tool prints for its arguments; a marker when it fails. */
inline QString toolOutput(const QString &p_tool, const QStringList &p_arguments)
{
    QProcess process;
    process.start(p_tool, p_arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(p_tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/** The text of a PDF file. */
inline QString pdfText(const QString &p_path)
{
    return toolOutput(QStringLiteral("pdftotext"), {p_path, QStringLiteral("-")});
}

/** The XML of an OpenDocument text's content. */
inline QString odtContent(const QString &p_path)
{
    return toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), p_path, QStringLiteral("content.xml")});
}

/** Waits until the window's save, if one runs, has ended (it runs under a progress
 *  dialog, off the window's thread); false when it has not within the wait of a loaded
 *  machine. */
inline bool saveEnded(const QWidget &p_window)
{
    const QDeadlineTimer deadline(LoadedMachineWait);
    while (p_window.findChild<QObject *>(QStringLiteral("m_reportSave")) && !deadline.hasExpired())
        QTest::qWait(20);
    return !p_window.findChild<QObject *>(QStringLiteral("m_reportSave"));
}

/** The windows of the class open at the top level (a report window shown on its own). */
template <class Window> QList<Window *> topLevel()
{
    QList<Window *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            windows << window;
    }
    return windows;
}

/** Deletes the windows of the class open at the top level. */
template <class Window> void deleteTopLevel()
{
    qDeleteAll(topLevel<Window>());
}

} // namespace KelvorTest
