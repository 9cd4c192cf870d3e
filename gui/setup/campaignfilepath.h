#pragma once
#include <QString>

class QWidget;

/** Where a new campaign file goes: the user chooses it in the save-file dialog ("KELVOR
 *  Campaign (*.kvl)"); ".kvl" is appended when the name does not end with it (compared
 *  case-sensitively, so "x.KVL" gives "x.KVL.kvl"). The dialog asks before it returns a file
 *  that exists; an existing file named with ".kvl" appended is written over only when the
 *  user agrees to the question titled p_questionTitle. Empty when the user cancelled
 *  either. */
class CampaignFilePath
{
public:
    static QString choose(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                          const QString &p_questionTitle);
    /** The path with ".kvl" appended where it lacks it. */
    static QString withExtension(const QString &p_path);
};
