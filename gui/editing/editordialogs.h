#pragma once

class QWidget;
struct EditorPool;

/** The sub-dialogs of the object editor's action buttons. Each edits one record of the
 *  form (contact, login, password, picture, permissions, point-of-sale button, giver of a
 *  donation); nothing reaches the campaign before the form is stored. Dialogs of other
 *  areas are opened through the launcher by id; `available` tells whether the program has
 *  them. */
class EditorDialogs
{
public:
    static void location(EditorPool &p_pool);
    static void loginInfos(EditorPool &p_pool);
    /** Asks the new password twice (see askNewPassword); a password that passes becomes
     *  the login's digest. */
    static void password(EditorPool &p_pool);
    static void picture(EditorPool &p_pool, QWidget *p_form);
    static void permissions(EditorPool &p_pool);
    static void posButton(EditorPool &p_pool, QWidget *p_form);
    /** Lets the user choose the giver; a cancelled choice keeps the one before. */
    static void giver(EditorPool &p_pool);

    /** Whether the launcher that serves the widget opens the window of that id. */
    static bool available(const QWidget *p_widget, const char *p_id);
};
