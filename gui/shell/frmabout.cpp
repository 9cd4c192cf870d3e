/*
 * Builds the About dialog once, in the constructor, and afterwards only reacts to clicks. createUI
 * makes the labels and the licence page from the constants and the small rich text helpers at the
 * top, hands them to a FormBuilder that lays out the header, the tabs and the close button, and
 * ends with loadLicense, which fills the last page. Links clicked in the program and author texts
 * come back through linkActivated to launchBrowser, which hands the address to the desktop.
 */
#include "shell/frmabout.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/programfont.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

namespace {

// Who makes the program and where to reach them. The addresses are the project's to fill
// in before a release: the reserved ".example" domain keeps them from reaching anybody.
const QString kProgramName = QStringLiteral("KELVOR++");
const QString kFullName = QStringLiteral("KELVOR++ VAQ");
// Both version lines, the GUI's and the library's, take this value, so they change together.
const QString kRelease = QStringLiteral("2.6");
const QString kCodeName = QStringLiteral("Harbour");
const QString kMaker = QStringLiteral("KELVOR Tech");
const QString kSupportAddress = QStringLiteral("support@kelvortech.example");
const QString kDeveloperAddress = QStringLiteral("developers@kelvortech.example");
const QString kDirectorAddress = QStringLiteral("director@kelvortech.example");
const QString kWebsite = QStringLiteral("https://kelvortech.example/");

// Both values go in with one call of arg, so a percent sign and digit inside the target is not
// taken for the place of the text. Neither value is escaped: a caller passes text that is already
// valid rich text.
QString link(const QString &p_target, const QString &p_text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(p_target, p_text);
}

// The address serves twice: with the mailto: scheme as the target, and bare as the text the user
// reads.
QString mailLink(const QString &p_address)
{
    return link(QStringLiteral("mailto:") + p_address, p_address);
}

/** A heading, its lines each indented on a line of its own, and a blank line. */
QString creditBlock(const QString &p_heading, const QStringList &p_lines)
{
    // With one line the block is the heading, a break, the indented line and two breaks, so the
    // next block appended starts below an empty line. An empty list leaves the heading and the two
    // breaks.
    QString block = p_heading;
    for (const QString &line : p_lines)
        block += QStringLiteral("<br />&nbsp;&nbsp;&nbsp;") + line;
    return block + QStringLiteral("<br /><br />");
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    createUI();
}

void frmAbout::launchBrowser(QString address)
{
    // Mail targets arrive with their mailto: scheme and the website with https:, so the desktop
    // can choose the program by the scheme alone.
    QDesktopServices::openUrl(QUrl(address));
}

void frmAbout::createUI()
{
    setWindowTitle(tr("About %1 ...").arg(kProgramName));

    m_title = new QLabel(kFullName);
    m_title->setFont(ProgramFont::sized(m_title->font(), 14, true));

    m_icon = new QLabel;
    m_icon->setFixedSize(80, 80);
    m_icon->setPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("kelvor80.png")));

    m_picture = new QLabel;
    m_picture->setPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("promo.png")));

    // The Qt version is the one the program was compiled with, not the one of the library loaded
    // at run time.
    m_version = new QLabel(QStringList{tr("GUI version %1 - <i>%2</i>").arg(kRelease, QString()),
                                       tr("libKELVOR version %1 - <i>%2</i>").arg(kRelease, kCodeName),
                                       tr("Using Qt %1").arg(QStringLiteral(QT_VERSION_STR))}
                               .join(QStringLiteral("<br />")));

    const QString description =
        tr("%1 is an application designed to manage  sales campaigns. It contains all the features required to "
           "manage the campaign data (customers, products, etc) and sales, including powerful Stock Management "
           "functionalities. A very extensible report system is also included, allowing almost unlimited report "
           "possibilities.")
            .arg(kProgramName);
    const QString support = tr("Please send your bug reports and feature requests to %1.").arg(mailLink(kSupportAddress));
    // The compiler pads a day below ten with a second space, as in "Mar  5"; simplified makes that
    // "Mar 5". The day shown is the one on which this source file was compiled.
    m_about = new QLabel(tr("<br />Description : %1<br /><br />%2").arg(description, support)
                         + QStringLiteral("<br /><br />") + tr("%1 is made by %2.").arg(kProgramName, kMaker)
                         + QStringLiteral("<br />") + tr("Website : %1").arg(link(kWebsite, kWebsite))
                         + QStringLiteral("<br />")
                         + tr("Build on %1").arg(QString::fromLatin1(__DATE__).simplified()));
    // Without wrapping, the description would stay on one line and the dialog, whose size follows
    // its contents, would grow to that width.
    m_about->setWordWrap(true);
    m_about->setAlignment(Qt::AlignTop);

    m_authors = new QLabel(
        QStringLiteral("<br />")
        + creditBlock(tr("Developer"), {QStringLiteral("<b>%1</b> ").arg(tr("The KELVOR++ developers"))
                                        + mailLink(kDeveloperAddress)})
        + creditBlock(tr("Project Director"), {QStringLiteral("<b>%1</b> ").arg(kMaker) + mailLink(kDirectorAddress)})
        + creditBlock(QStringLiteral("<b>%1</b>").arg(tr("Icons Credits")),
                      {link(QStringLiteral("https://invent.kde.org/frameworks/oxygen-icons"), tr("Oxygen icons")),
                       tr("Program pictures: %1").arg(link(kWebsite, tr("the KELVOR++ developers")))}));
    m_authors->setAlignment(Qt::AlignTop);

    m_license = new QPlainTextEdit;
    m_license->setReadOnly(true);
    // The licence keeps its own line breaks.
    m_license->setLineWrapMode(QPlainTextEdit::NoWrap);

    // The builder places things in the order of its calls: the icon with the title and version
    // beside it, then the tabs, then the close button.
    FormBuilder form(this);
    form.beside([this](FormBuilder &p_top) {
        p_top.add(m_icon, "icon");
        p_top.below([this](FormBuilder &p_titles) {
            p_titles.add(m_title, "title");
            p_titles.add(m_version, "version");
        });
    });
    form.spacing(5);
    m_tabs = form.tabs("tabs", {{tr("&Main"), m_picture, "picture"},
                                  {tr("&About"), m_about, "about"},
                                  {tr("A&uthors"), m_authors, "authors"},
                                  {tr("&License"), m_license, "license"}});
    form.spacing(5);
    m_close = form.button(tr("&Close"), QStringLiteral("close.png"), "close");
    // The layout holds the dialog at its size hint, so the user cannot resize it and a longer text
    // in a label makes the whole dialog larger.
    form.layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // A QLabel emits linkActivated only while it does not open external links by itself, which is
    // its default. Turning that on for these labels would bypass launchBrowser.
    connect(m_about, &QLabel::linkActivated, this, &frmAbout::launchBrowser);
    connect(m_authors, &QLabel::linkActivated, this, &frmAbout::launchBrowser);

    // Comes after m_license is made, because the text is written straight into it.
    loadLicense();
}

void frmAbout::loadLicense()
{
    // The Text flag turns the line ends of a file written on Windows into plain newlines before
    // the page gets them.
    QFile file(InstallPaths::shareFolder() + QStringLiteral("gpl.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    m_license->setPlainText(QString::fromUtf8(file.readAll()));
}
