#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/** The readers of input that comes from outside the program, each fed a file's bytes the
 *  way the program or the server meets them: the fuzz targets and the regression corpus
 *  test drive them through here, so both read every input alike.
 *
 *  The inputs, by name:
 *  - "campaignfile": a campaign file opened as a file campaign (one holding the magic of a
 *    database-link file is read as a link file, as opening does before it connects);
 *  - "sharingframes": the bytes a client sends to the campaign server, cut into frames and
 *    handled as the server handles a connection (login, changes, settings), against a
 *    freshly opened served campaign;
 *  - "journal": the journal beside a served campaign, replayed as the server opens it;
 *  - "csvimport": a file of the import grid, cut into lines and fields;
 *  - "report": a report file's meta markup and the expressions of its code tags, run
 *    against a small campaign (no script is run);
 *  - "chart": a chart file loaded (its code tags taken out: no script is run) and painted;
 *  - "plugindescription": a plug-in description file;
 *  - "linkfile": a database-link file;
 *  - "settings": the program's settings file as start-up reads it, then written back.
 *
 *  Each reader answers true when it gave one of its documented answers (a result code, a
 *  campaign, an error text); a crash, a hang or a runaway allocation is what the callers
 *  look for around it. Needs an application object (charts are widgets). */
class OutsideInputs
{
public:
    OutsideInputs();
    ~OutsideInputs();
    OutsideInputs(const OutsideInputs &) = delete;
    OutsideInputs &operator=(const OutsideInputs &) = delete;

    /** The scratch folder could be made and the served campaign written. */
    bool isReady() const { return m_ready; }

    static QStringList names();
    /** Feeds the bytes to the reader of that name; p_outcome tells what it answered. False
     *  for an unknown name or an answer outside the reader's documented ones. */
    bool read(const QString &p_name, const QByteArray &p_bytes, QString &p_outcome);

    /** The bytes of the campaign file the server shares in "sharingframes" and "journal". */
    const QByteArray &servedCampaign() const { return m_servedCampaign; }
    /** The journal the server leaves beside its campaign after handling the client's bytes
     *  (seeds of "journal"). */
    QByteArray journalAfter(const QByteArray &p_clientBytes);
    /** A small campaign of every object type, the same on every run; p_scale 1 makes about
     *  3,500 objects. */
    static QByteArray campaignFile(double p_scale);

private:
    bool readCampaignFile(const QByteArray &p_bytes, QString &p_outcome);
    bool readSharingFrames(const QByteArray &p_bytes, QString &p_outcome);
    bool readJournal(const QByteArray &p_bytes, QString &p_outcome);
    bool readCsv(const QByteArray &p_bytes, QString &p_outcome);
    bool readReport(const QByteArray &p_bytes, QString &p_outcome);
    bool readChart(const QByteArray &p_bytes, QString &p_outcome);
    bool readPluginDescription(const QByteArray &p_bytes, QString &p_outcome);
    bool readLinkFile(const QByteArray &p_bytes, QString &p_outcome);
    bool readSettings(const QByteArray &p_bytes, QString &p_outcome);

    /** Writes the bytes into the scratch folder, under a name no earlier input had (the
     *  toolkit keeps what it read of a path); empty when that fails. */
    QString scratchFile(const QByteArray &p_bytes, const QString &p_suffix);
    /** Empties the scratch folder of what the last input left (kept-aside journals). */
    void clearScratch();
    /** The served campaign, fresh, at its place in the scratch folder. */
    QString placeServedCampaign();

    QTemporaryDir m_folder;
    QByteArray m_servedCampaign;
    quint64 m_files = 0;
    bool m_ready = false;
};
