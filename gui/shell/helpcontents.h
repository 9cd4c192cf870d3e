#pragma once
#include <QString>

class QWidget;

/** The help command: the help document of the user's language in the system's viewer. */
class HelpContents
{
public:
    /** The document for the language: "help_<language>.pdf" of the folder when it is there,
     *  else the English "help_en.pdf" of the folder. */
    static QString document(const QString &p_folder, const QString &p_language);

    /** Opens the document of General/Language from the help folder of the installation.
     *  When the document is missing, or no viewer opened it, the user is told so. */
    static void show(QWidget *p_parent);
    /** The same from another folder. */
    static void show(QWidget *p_parent, const QString &p_folder);
};
