#pragma once
#include <QString>

class QWidget;

/** Asking once before a file is written over. The file dialog of the prompt asks before it
 *  returns a file that exists, so the program asks only about a file nobody has asked
 *  about: a name it made from the one chosen (a suffix added), or a path typed where no
 *  file dialog ran. */
class OverwriteQuestion
{
public:
    /** True when p_file may be written: it does not exist, it is the file the dialog
     *  returned (p_confirmed; empty when no dialog ran), or the person answers Yes to the
     *  question (%1: p_file; the buttons Yes and No; titled p_title). */
    static bool mayWrite(QWidget *p_parent, const QString &p_title, const QString &p_question, const QString &p_file,
                         const QString &p_confirmed = QString());
};
