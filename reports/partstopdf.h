#pragma once
#include "zov2_export.h"

#include <QObject>
#include <QPageLayout>
#include <QStringList>

#include <memory>
#include <vector>

class QProcess;
class QTemporaryDir;
class QThread;

namespace KELVOR {

class DocumentView;

/** A long report's PDF made a part at a time (HtmlParts), each part shown and written in a
 *  view of its own: the web engine gives each view a renderer process of its own, so the
 *  parts are laid out and written side by side, and a list of tens of thousands of rows
 *  takes the time of a part of it where the machine has the processors. The page is cut
 *  and its parts written out on a thread of their own; the parts' files are joined, in
 *  order, into the one file by poppler's `pdfunite`. Each part begins a page of its own,
 *  so the file may hold a page more than the page's print for each part after the first;
 *  the parts end only between the list's pieces, so no row is split.
 *
 *  `finished` comes once, when the file is whole or the work failed (`failure()` says
 *  which way). Deleted before, it drops the work: views still writing are left to the
 *  engine and go once it is done with them; the parts' files go at once. GUI thread only. */
class ZOV2_EXPORT PartsToPdf : public QObject
{
    Q_OBJECT

public:
    /** Parts under this many characters (some 5,000 rows of a list, seconds of the
     *  engine's work) are not worth a renderer of their own. A page shorter than two such
     *  parts is best written whole, its pages those of its print. */
    static constexpr qsizetype MinimumPart = 1 << 20;

    /** Whether p_html is long enough to be written in parts. */
    static bool worthParts(const QString &p_html) { return p_html.size() >= 2 * MinimumPart; }
    /** The parts p_html is written in: runs of its top-level blocks of at least p_partSize
     *  characters (by default MinimumPart), and at least its share of the machine's
     *  processors; the page alone where it is shorter than two parts or cannot be cut. */
    static QStringList partsOf(const QString &p_html, qsizetype p_partSize = 0);

    /** To write p_html, cut in parts of at least p_partSize characters (partsOf), as the
     *  PDF file p_file in the page layout. */
    PartsToPdf(const QString &p_html, qsizetype p_partSize, const QString &p_file, const QPageLayout &p_layout);
    ~PartsToPdf() override;

    /** Cuts the page and writes its parts out, then shows each in a view of its own, has it
     *  written as PDF, and joins them. */
    void start();

    enum class Failure { None, ViewUnavailable, PageNotWritten, NotShown, RendererEnded, PdfNotWritten, NotJoined };
    /** Why the work failed; None while it runs and after a success. */
    Failure failure() const { return m_failure; }

Q_SIGNALS:
    void finished(bool p_ok);

private:
    struct Part
    {
        std::unique_ptr<DocumentView> view;
        bool writing = false;
    };

    void partsWritten(int p_count);
    QString partFile(int p_part, const char *p_suffix) const;
    void partLoaded(Part &p_part, int p_number, bool p_ok);
    void partWritten(bool p_ok);
    void join();
    void end(Failure p_failure);

    const QString m_html;
    const qsizetype m_partSize;
    const QString m_file;
    const QPageLayout m_layout;
    /** The parts' pages and PDFs, in a folder of their own in the private folder. */
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QThread> m_cutting;
    std::vector<std::unique_ptr<Part>> m_parts;
    std::unique_ptr<QProcess> m_joining;
    int m_written = 0;
    bool m_ended = false;
    Failure m_failure = Failure::None;
};

} // namespace KELVOR
