/*
 * Edits the style sheets of reports, one theme at a time, in a source editor. A theme is loaded
 * from the template or from a file, and m_savedText remembers the text that counts as unchanged.
 * Each way of leaving a theme, by opening another, unloading it or closing the window, first goes
 * through mayLeaveTheme(), which may save, discard or stop the action. m_loaded, m_savedText and
 * m_themePath describe the current theme together and are set and cleared together.
 */
#include "reporting/frmthemecreator.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "reporting/reportingpaths.h"
#include "reporting/sourceeditor.h"
#include "storage/safefilewriter.h"

#include <Qsci/qscilexercss.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>

// The widgets are made first because unloadTheme() writes to them; that call then puts the window
// in its empty state, with the theme controls off.
frmThemeCreator::frmThemeCreator(QWidget *p_parent, const QString &p_folder, const QString &p_templateFile)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent)
    , m_folder(p_folder.isEmpty() ? ReportingPaths::themesFolder() : p_folder)
    , m_templateFile(p_templateFile)
{
    createUI();
    unloadTheme();
}

void frmThemeCreator::createUI()
{
    setHeaderText(tr("Report Theme Editor"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("reporttheme48.png")));
    setMinimumSize(500, 550);

    m_btnNew = new QPushButton(InstallPaths::icon(QStringLiteral("document-new.png")), tr("&New Theme"), this);
    m_btnNew->setObjectName(QStringLiteral("m_btnNew"));
    m_btnOpen = new QPushButton(InstallPaths::icon(QStringLiteral("open.png")), tr("&Open Theme"), this);
    m_btnOpen->setObjectName(QStringLiteral("m_btnOpen"));
    insertButton(m_btnNew, 0);
    insertButton(m_btnOpen, 1);

    FormBuilder form(centralWidget());
    form.beside([this](FormBuilder &p_row) {
        m_themeLabel = p_row.add(new QLabel, "m_themeLabel");
        p_row.stretch(10);
        m_btnSave = p_row.button(tr("&Save"), QStringLiteral("save.png"), "m_btnSave");
        m_btnUnload = p_row.button(tr("C&lose"), QStringLiteral("close.png"), "m_btnUnload");
        m_btnDelete = p_row.button(tr("&Delete"), QStringLiteral("bad48.png"), "m_btnDelete");
    });
    QFont bold = m_themeLabel->font();
    bold.setWeight(QFont::Bold);
    m_themeLabel->setFont(bold);
    m_editor = form.add(new SourceEditor(new QsciLexerCSS, ReportingPaths::cssWordList(), SourceEditor::monoFont(), false),
                        "m_editor", 1);

    connect(m_btnNew, &QPushButton::clicked, this, &frmThemeCreator::newTheme);
    connect(m_btnOpen, &QPushButton::clicked, this, &frmThemeCreator::openTheme);
    connect(m_btnSave, &QPushButton::clicked, this, &frmThemeCreator::saveTheme);
    connect(m_btnUnload, &QPushButton::clicked, this, &frmThemeCreator::unloadTheme);
    connect(m_btnDelete, &QPushButton::clicked, this, &frmThemeCreator::deleteTheme);
    connect(this, &KELVORDialog::btnCloseClicked, this, &frmThemeCreator::close);
}

// Gives an empty string when the file cannot be opened, in which case a new theme starts as a
// blank sheet.
QString frmThemeCreator::getThemeTemplate(const QString &p_file)
{
    QFile sheet(p_file.isEmpty() ? ReportingPaths::standardStyleSheet() : p_file);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&sheet).readAll();
}

// Keeps a name to a single file name inside the theme folder: "blue" passes, while "a/b", "a..b"
// and a name with a tab are refused. It is applied to names typed for a new theme and to those
// chosen for opening.
bool frmThemeCreator::isValidName(const QString &p_name)
{
    if (p_name.isEmpty() || p_name.contains(QLatin1Char('/')) || p_name.contains(QLatin1Char('\\'))
        || p_name.contains(QLatin1String("..")))
        return false;
    return std::none_of(p_name.cbegin(), p_name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Compares whole texts rather than keeping a flag, so an edit typed and then taken back counts as
// no change. Without a loaded theme the answer is false, whatever the editor holds.
bool frmThemeCreator::isModified() const
{
    return m_loaded && m_editor->text() != m_savedText;
}

// True means that the caller may go on. An unmodified theme passes without a question.
bool frmThemeCreator::mayLeaveTheme()
{
    if (!isModified())
        return true;
    switch (Prompt::ask(this, QMessageBox::Question, QStringLiteral("KELVOR++"),
                        tr("The current theme has been modified.\nDo you want to save your changes or discard them ?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
        // A failed save returns false, so the action is stopped and the edited text stays in the
        // editor.
        return saveTheme();
    case QMessageBox::Discard:
        return true;
    // Cancel, like any other answer, keeps the current theme.
    default:
        return false;
    }
}

// Covers the controls that make sense with a theme loaded. New and Open are left out, since they
// are the way to get one. The casts give the list a single element type, as the editor and the
// buttons have different ones.
void frmThemeCreator::setThemeControlsEnabled(bool p_enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(m_editor), static_cast<QWidget *>(m_btnSave),
                             static_cast<QWidget *>(m_btnUnload), static_cast<QWidget *>(m_btnDelete)})
        control->setEnabled(p_enabled);
}

// Makes the given text both the editor's content and the reference for isModified(), so a theme
// just loaded counts as unmodified. The path is where saveTheme() will write, whether or not the
// file exists yet.
void frmThemeCreator::loadTheme(const QString &p_path, const QString &p_text, const QString &p_label)
{
    m_loaded = true;
    m_savedText = p_text;
    m_themePath = p_path;
    m_editor->setText(m_savedText);
    setThemeControlsEnabled(true);
    m_themeLabel->setText(p_label);
    m_editor->setFocus();
}

// Settles the current theme first, then asks for a name and checks it step by step; each refusal
// shows its message and returns with the current theme still loaded.
void frmThemeCreator::newTheme()
{
    if (!mayLeaveTheme())
        return;
    const std::optional<QString> name =
        Prompt::current().text(this, tr("New Theme"), tr("Enter the new theme's name :"));
    if (!name)
        return;
    const auto refuse = [this](const QString &p_text) {
        Prompt::ask(this, QMessageBox::Information, tr("New Theme"), p_text, QMessageBox::Ok);
    };
    if (name->isEmpty())
        return refuse(tr("Error : the theme name cannot be empty."));
    if (!isValidName(*name))
        return refuse(tr("Error : a theme name cannot hold a path separator, '..' or a control character."));
    // mkpath() also succeeds when the folder is already there, so this both creates a missing
    // folder and confirms an existing one.
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return refuse(tr("Error : no folder can hold the themes."));
    // The extension is added here: the name "blue" leads to blue.css in the theme folder, and it
    // is that file whose existence is tested.
    const QString file = QDir(m_folder).filePath(*name + QStringLiteral(".css"));
    if (QFile::exists(file))
        return refuse(tr("Error : a theme named '%1' already exists.").arg(*name));
    // Nothing is written until the theme is saved.
    loadTheme(file, getThemeTemplate(m_templateFile), *name + QStringLiteral(".css"));
}

// The current theme stays loaded until the new file has been opened, so a cancelled choice or a
// failed opening leaves the editor as it was.
void frmThemeCreator::openTheme()
{
    if (!mayLeaveTheme())
        return;
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder)) {
        Prompt::ask(this, QMessageBox::Warning, tr("Open Theme"), tr("Error : no folder can hold the themes."),
                    QMessageBox::Ok);
        return;
    }
    const QDir folder(m_folder);
    const QStringList themes = folder.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name);
    const std::optional<QString> chosen =
        Prompt::current().item(this, windowTitle(), tr("Please select the theme to open."), themes, 0, false);
    if (!chosen)
        return;
    QFile theme(folder.filePath(*chosen));
    // The tests run from left to right, so a name that is empty or refused is not opened at all.
    if (chosen->isEmpty() || !isValidName(*chosen) || !theme.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Prompt::ask(this, QMessageBox::Warning, tr("Open Theme"),
                    tr("Error : unable to open the file.\n%1").arg(theme.errorString()), QMessageBox::Ok);
        return;
    }
    loadTheme(QFileInfo(theme).absoluteFilePath(), QTextStream(&theme).readAll(), *chosen);
}

// Returns whether the theme may be considered saved, which mayLeaveTheme() relies on; with nothing
// loaded there is nothing to write and the answer is true.
bool frmThemeCreator::saveTheme()
{
    if (!m_loaded)
        return true;
    // The old file stays whole until the new text is complete.
    QString error;
    if (!KELVOR::SafeFileWriter::writeFile(m_themePath, m_editor->text().toUtf8(), &error)) {
        Prompt::ask(this, QMessageBox::Warning, tr("Open Theme"), tr("Error : unable to open the file.\n%1").arg(error),
                    QMessageBox::Ok);
        return false;
    }
    // The reference text moves only after a successful write, so after a failure the theme still
    // counts as modified.
    m_savedText = m_editor->text();
    return true;
}

// Returns to the state without a theme, unless the user chooses to keep the current one. Turning
// m_loaded off also makes isModified() false.
void frmThemeCreator::unloadTheme()
{
    if (!mayLeaveTheme())
        return;
    m_themeLabel->setText(tr("No Theme Loaded"));
    m_editor->clear();
    setThemeControlsEnabled(false);
    m_loaded = false;
    m_savedText.clear();
    m_themePath.clear();
}

void frmThemeCreator::deleteTheme()
{
    if (!m_loaded)
        return;
    if (Prompt::ask(this, QMessageBox::Question, tr("Delete Theme"),
                    tr("Are you sure you want to delete the current theme ? Note that this action cannot be undone."),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // When the file cannot be removed, the theme stays loaded with its text, path and controls
    // unchanged.
    if (!QFile::remove(m_themePath)) {
        Prompt::ask(this, QMessageBox::Information, tr("Delete Theme"), tr("Error : unable to delete the current theme."),
                    QMessageBox::Ok);
        return;
    }
    unloadTheme();
}

// Decides alone whether the window closes: an ignored event keeps it open, with the text still in
// the editor.
void frmThemeCreator::closeEvent(QCloseEvent *p_event)
{
    if (mayLeaveTheme())
        p_event->accept();
    else
        p_event->ignore();
}

// Escape reaches a dialog through reject() and not through a close event, so the question about
// unsaved changes has to be asked here as well.
void frmThemeCreator::reject()
{
    // Escape leaves the window the way Close does.
    if (mayLeaveTheme())
        KELVORDialog::reject();
}
