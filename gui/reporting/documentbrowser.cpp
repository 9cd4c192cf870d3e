#include "reporting/documentbrowser.h"

#include "foundation/formbuilder.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/kelvordialog.h"
#include "foundation/programfont.h"
#include "foundation/reporttitle.h"
#include "reports/reporttrad.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QBoxLayout>

namespace {

/** The most the list of documents keeps for its names: the document needs the width more. */
constexpr int NamesWidth = 320;
/** What an item draws beside its text for its focus frame. */
constexpr int FocusMargin = 4;

QString translatedFolderName(const QString &p_name)
{
    KELVOR::ReportTrad *strings = KELVOR::ReportTrad::getInstance();
    return strings ? strings->translate(p_name) : p_name;
}

} // namespace

DocumentBrowser::DocumentBrowser(Kind p_kind, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QWidget(p_parent), m_kind(std::move(p_kind)), m_campaign(p_campaign)
{
    setWindowTitle(m_kind.title);
    setupUi();
    reload();
    // The list keeps every name whole, with room for a scroll bar, however narrow the
    // screen; the document beside takes the rest.
    const int names = static_cast<const QAbstractItemView *>(m_tree)->sizeHintForColumn(0) + 2 * m_tree->frameWidth()
        + m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree) + FocusMargin;
    m_tree->setMinimumWidth(std::min(names, NamesWidth));
    m_splitter->setSizes({std::max(names, m_button->sizeHint().width()), 400});
}

void DocumentBrowser::setupUi()
{
    FormBuilder page(this);
    m_title = page.add(new QLabel(m_kind.title), "m_title");
    m_title->setFont(ProgramFont::sized(m_title->font(), 25, true));

    m_tabs = new QTabWidget;
    m_tabs->setTabsClosable(true);
    m_splitter = page.splitter("m_splitter", Qt::Horizontal,
                               {{"m_left",
                                 [this](FormBuilder &p_left) {
                                     m_tree = p_left.add(new QTreeWidget, "m_tree", 1);
                                     m_button = p_left.button(m_kind.buttonText, m_kind.buttonIcon, m_kind.buttonName);
                                 }},
                                {m_tabs, "m_tabs"}});
    page.layout()->setStretchFactor(m_splitter, 10);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);

    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &DocumentBrowser::showDocument);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &DocumentBrowser::closeTab);
}

void DocumentBrowser::reload()
{
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {m_kind.title});
    root->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
    QStringList walked;
    loadDirectory(root, QDir(m_kind.folder), walked);
    m_tree->expandAll();
}

void DocumentBrowser::loadDirectory(QTreeWidgetItem *p_parent, const QDir &p_folder, QStringList &p_walked)
{
    // A folder reached again through a link is listed once, so a link loop ends.
    const QString canonical = p_folder.canonicalPath();
    if (canonical.isEmpty() || p_walked.contains(canonical))
        return;
    p_walked << canonical;

    const QFileInfoList entries = p_folder.entryInfoList(QDir::NoFilter, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == QLatin1String(".") || entry.fileName() == QLatin1String(".."))
            continue;
        if (entry.isDir()) {
            auto *folder = new QTreeWidgetItem(p_parent, {translatedFolderName(entry.fileName())});
            folder->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
            folder->setData(0, Qt::UserRole, entry.absoluteFilePath());
            loadDirectory(folder, QDir(entry.absoluteFilePath()), p_walked);
            continue;
        }
        bool ok = false;
        const KELVOR::ReportInfos infos = m_kind.read(entry.absoluteFilePath(), ok);
        // A document without a name has nothing to be listed by.
        if (!ok || infos.name.isEmpty())
            continue;
        auto *document = new QTreeWidgetItem(p_parent, {ReportTitle::of(infos)});
        document->setIcon(0, QIcon(QPixmap::fromImage(infos.icon)));
        document->setData(0, Qt::UserRole, entry.absoluteFilePath());
    }
}

QString DocumentBrowser::currentFile() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    const QString path = item ? item->data(0, Qt::UserRole).toString() : QString();
    return QFileInfo(path).isFile() ? path : QString();
}

void DocumentBrowser::showDocument()
{
    openFile(currentFile());
}

void DocumentBrowser::openFile(const QString &p_file)
{
    if (!QFileInfo(p_file).isFile())
        return;
    bool ok = false;
    const KELVOR::ReportInfos infos = m_kind.read(p_file, ok);
    int chosen = 0;
    if (infos.multiple && !lookupObject(infos.objectType, m_campaign, this, 0, 0, &chosen, false))
        return;
    KELVORDialog *window = m_kind.open(p_file, m_campaign, unsigned(chosen));
    if (!window)
        return;
    addWindowTab(window, QIcon(QPixmap::fromImage(infos.icon)), ReportTitle::of(infos));
}

void DocumentBrowser::addWindowTab(KELVORDialog *p_window, const QIcon &p_icon, const QString &p_text)
{
    p_window->closeButton()->hide();
    // The least size of a window of its own would hold the main window larger than the
    // screen: in a tab the document scrolls in the room the page has.
    p_window->setMinimumSize(0, 0);
    // In a tab, Escape must not hide the page out of its tab.
    p_window->setKeyHandlingEnabled(false);
    m_tabs->addTab(p_window, p_icon, p_text);
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
}

void DocumentBrowser::closeTab(int p_index)
{
    QWidget *page = m_tabs->widget(p_index);
    m_tabs->removeTab(p_index);
    if (qobject_cast<KELVORDialog *>(page))
        delete page;
}
