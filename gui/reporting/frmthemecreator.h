#pragma once
#include "foundation/kelvordialog.h"

class QLabel;
class QPushButton;
class SourceEditor;

/** The report themes, CSS style sheets kept one a file in the themes folder: a new theme
 *  starts from the standard sheet and reaches its file only when saved; a theme is opened,
 *  edited with CSS highlighting and completion, saved, unloaded or deleted. Every change of
 *  the loaded theme and every way out of the window (Close, the title bar, Escape) asks
 *  first when the text differs from what was last read or written; a save that fails
 *  stops the step as Cancel would. Theme names that would leave the folder are refused. */
class frmThemeCreator : public KELVORDialog
{
    Q_OBJECT

public:
    /** Themes live in the folder (the program's themes folder unless given); new ones start
     *  from the template file (the standard sheet unless given). */
    explicit frmThemeCreator(QWidget *p_parent = nullptr, const QString &p_folder = QString(),
                             const QString &p_templateFile = QString());

    /** The text of the template file (the standard sheet unless given), the text of a new
     *  theme; empty when it cannot be read. */
    static QString getThemeTemplate(const QString &p_file = QString());
    /** Whether the name may name a theme file: not empty, no path separator, no "..", no
     *  control character. */
    static bool isValidName(const QString &p_name);

    bool isModified() const;

public Q_SLOTS:
    void newTheme();
    void openTheme();
    /** True when the text reached its file (or nothing is loaded). */
    bool saveTheme();
    void deleteTheme();
    void unloadTheme();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *p_event) override;

private:
    void createUI();
    /** The unsaved-changes question: true when the step may go on (not modified, Discard,
     *  or Save that wrote the file). */
    bool mayLeaveTheme();
    void loadTheme(const QString &p_path, const QString &p_text, const QString &p_label);
    void setThemeControlsEnabled(bool p_enabled);

    QLabel *m_themeLabel = nullptr;
    SourceEditor *m_editor = nullptr;
    QPushButton *m_btnNew = nullptr;
    QPushButton *m_btnOpen = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnUnload = nullptr;
    QPushButton *m_btnDelete = nullptr;
    bool m_loaded = false;
    QString m_savedText;
    QString m_themePath;
    QString m_folder;
    QString m_templateFile;
};
