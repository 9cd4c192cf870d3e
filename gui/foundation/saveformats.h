#pragma once
#include <QList>
#include <QString>

#include <optional>

class QWidget;

/** The one way the program asks where to write a file: the formats a save dialog offers,
 *  in order, each a translated label and the suffix its pattern names (".pdf"). The first
 *  is the one preselected. A name chosen with a format gets the format's suffix unless it
 *  already ends with it, compared case-sensitively: so a name ending in .html saved as PDF
 *  ends in .html.pdf, and one ending in .PNG saved as PNG gets .png after it. A file that
 *  exists is written over only when the user agrees, asked once. */
class SaveFormats
{
public:
    struct Format
    {
        QString label;
        QString suffix;
    };

    explicit SaveFormats(QList<Format> p_formats) : m_formats(std::move(p_formats)) {}

    /** "Label (*.suffix)" entries joined with ";;". */
    QString filter() const;
    /** The entry of the format in `filter()`. */
    QString entry(int p_format) const;
    /** The format of an entry of `filter()`; -1 for any other text. */
    int formatOf(const QString &p_entry) const;
    /** The name with the format's suffix added when missing; unchanged for -1. */
    QString nameFor(const QString &p_name, int p_format) const;

    /** A file the user chose to write, with its format. */
    struct Choice
    {
        QString file;
        int format = -1;
        /** The name the file dialog returned, before the suffix was added. */
        QString chosen;
    };
    /** Asks for a file to write (through the prompt) with these formats, starting in the
     *  folder, and adds the chosen format's suffix; nothing when the dialog is cancelled. */
    std::optional<Choice> choose(QWidget *p_parent, const QString &p_caption, const QString &p_folder) const;
    /** Whether the chosen file may be written: the file dialog asked about the name it
     *  returned; a file named with the suffix added that exists gets the question (%1: the
     *  full name; Yes and No; the caption as title). */
    static bool mayWrite(QWidget *p_parent, const QString &p_caption, const QString &p_question, const Choice &p_choice);
    /** `choose`, then `mayWrite`: nothing when cancelled or when overwriting is refused. The
     *  question is titled p_questionTitle, or the caption when it is empty. */
    std::optional<Choice> ask(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                              const QString &p_overwriteQuestion, const QString &p_questionTitle = QString()) const;
    /** A path the user typed rather than chose in the file dialog, made ready to write with
     *  the format: a relative one is taken from p_folder, the suffix is added where the name
     *  lacks it, and a file that exists is written over only when the user says Yes (no
     *  file dialog asked). Nothing when the user said No. */
    std::optional<QString> typed(QWidget *p_parent, const QString &p_path, int p_format, const QString &p_folder,
                                 const QString &p_overwriteQuestion, const QString &p_questionTitle) const;

private:
    QList<Format> m_formats;
};
