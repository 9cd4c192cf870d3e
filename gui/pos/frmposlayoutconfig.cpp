/*
 * Edits a private copy of the campaign's point-of-sale layout and hands it back on OK. The page
 * list mirrors the layout's categories in order, with the discount page added after the last one,
 * so a list index doubles as a category index. Each change to the categories goes to the layout
 * first and then through reloadCategories(), whose index changes make reloadView() set the page
 * again. A key picked in the lists becomes the current key in the Current Key box, which the page
 * view is built with.
 */
#include "pos/frmposlayoutconfig.h"

#include "pos/frmpossettings.h"
#include "pos/posconfigwidget.h"
#include "pos/poscurrentkeybox.h"
#include "pos/poskeylists.h"
#include "pos/poslayoutpagelist.h"
#include "pos/poslook.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/scrollfit.h"
#include "foundation/stackingsplitter.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/poslayout.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace KELVOR;
using POSLook::named;

namespace {

const WindowGeometry Geometry(QStringLiteral("POSConfigWindow"));

QPushButton *iconTextButton(const QString &p_icon, const QString &p_text, const char *p_name)
{
    return named(new QPushButton(InstallPaths::icon(p_icon), p_text), p_name);
}

} // namespace

// The copy is made in the initialiser list because createUI() passes m_layout on to the page view.
frmPOSLayoutConfig::frmPOSLayoutConfig(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign),
      m_layout(std::make_unique<POSLayout>(*p_campaign->getPOSLayout()))
{
    setHeaderText(tr("POS Layout Configuration"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("button.png")).pixmap(48, 48));
    // If either dimension is zero, both are taken from the settings. qMax keeps a negative setting
    // from wrapping in the cast to uint, where -1 would become 4294967295 columns. Only the
    // working copy is changed.
    if (m_layout->columnCount() == 0 || m_layout->rowCount() == 0) {
        m_layout->setColumnCount(uint(qMax(0, SettingKeys::POSButtonCols.value())));
        m_layout->setRowCount(uint(qMax(0, SettingKeys::POSButtonRows.value())));
    }
    createUI();
    // createUI() fills the page list before it connects the list's signal, so the view has not
    // been given a page yet.
    reloadView();
}

// Defined here and not in the header, because unique_ptr needs the complete POSLayout to delete it
// and the header only declares that class.
frmPOSLayoutConfig::~frmPOSLayoutConfig() = default;

// The order matters: the Current Key box must exist before createLayoutGroup(), which passes it to
// the page view, and createLayoutGroup() must run before the connections, since it creates
// m_pages, m_changeName and m_delete.
void frmPOSLayoutConfig::createUI()
{
    auto *left = named(new QWidget, "leftPane");
    auto *leftLayout = new QVBoxLayout(left);
    m_keyLists = new POSKeyLists(*m_campaign, left);
    m_currentKey = named(new POSCurrentKeyBox(*m_campaign, left), "currentKey");
    leftLayout->addWidget(m_keyLists, 1);
    leftLayout->addWidget(m_currentKey);

    // The local pointer keeps the concrete type, which the connection to stoodBelow needs; the
    // member is a plain QSplitter.
    auto *splitter = named(new StackingSplitter, "splitter");
    m_splitter = splitter;
    m_splitter->addWidget(left);
    m_splitter->addWidget(createLayoutGroup());
    m_splitter->setSizes({100, 300});
    // The page view takes the width of its keys: the lists and the Current Key box take
    // what the window has beside them.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // Where the screen is too narrow for the lists' columns beside the keys, the keys stand
    // below, and the lists and the Current Key box side by side above them, as low as they
    // read: the keys take the height that is left, and scroll through more.
    connect(splitter, &StackingSplitter::stoodBelow, this, [this, leftLayout] {
        leftLayout->setDirection(QBoxLayout::LeftToRight);
        m_splitter->setStretchFactor(0, 0);
        m_splitter->setStretchFactor(1, 1);
    });
    setCentralWidget(m_splitter);

    m_newCategory = iconTextButton(QStringLiteral("list-add.png"), tr("New Category"), "newCategory");
    m_otherSettings = iconTextButton(QStringLiteral("preferences.png"), tr("Other Settings"), "otherSettings");
    insertButton(m_newCategory, 0);
    insertButton(m_otherSettings, 1);

    // Must come before the connection of currentIndexChanged below, so that filling the list for
    // the first time does not reach the view.
    reloadCategories();

    connect(m_newCategory, &QPushButton::clicked, this, &frmPOSLayoutConfig::addCategory);
    connect(m_changeName, &QPushButton::clicked, this, &frmPOSLayoutConfig::changeCategoryName);
    connect(m_delete, &QPushButton::clicked, this, &frmPOSLayoutConfig::deleteCategory);
    connect(m_keyLists, &POSKeyLists::chosen, this, &frmPOSLayoutConfig::chooseKey);
    connect(m_pages, &QComboBox::currentIndexChanged, this, &frmPOSLayoutConfig::reloadView);
    connect(m_otherSettings, &QPushButton::clicked, this, &frmPOSLayoutConfig::showOtherSettings);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmPOSLayoutConfig::accept);
    // Cancel goes through close() and not reject(), so that closeEvent() runs and saves the window
    // geometry.
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmPOSLayoutConfig::close);
    m_keyLists->filterField(ObjectType::PLU)->setFocus();
}

QWidget *frmPOSLayoutConfig::createLayoutGroup()
{
    auto *group = named(new QGroupBox(tr("Layout")), "layoutGroup");
    auto *layout = new QVBoxLayout(group);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Current Category :")));
    m_pages = named(new POSLayoutPageList, "pages");
    top->addWidget(m_pages);
    top->addStretch(5);
    m_changeName = iconTextButton(QStringLiteral("modify.png"), tr("Change Name"), "changeName");
    m_delete = iconTextButton(QStringLiteral("bad48.png"), tr("Delete"), "deleteCategory");
    top->addWidget(m_changeName);
    top->addWidget(m_delete);
    layout->addLayout(top);
    auto *scroll = named(new QScrollArea, "scroll");
    scroll->setWidgetResizable(true);
    // The view gets the working copy and not the campaign's own layout, so that keys placed on it
    // are also dropped by Cancel.
    m_view = new POSConfigWidget(m_layout.get(), m_currentKey, m_campaign);
    scroll->setWidget(m_view);
    // The keys of a row side by side, each label whole: the window widens rather than
    // scroll them sideways.
    new ScrollFit(scroll);
    layout->addWidget(scroll);
    return group;
}

void frmPOSLayoutConfig::restoreWindowGeometry()
{
    Geometry.restore(this, QPoint(10, 10), QSize(1024, 768));
}

void frmPOSLayoutConfig::saveWindowGeometry()
{
    Geometry.save(this);
}

bool frmPOSLayoutConfig::hasCurrentKey() const
{
    return m_currentKey->hasCurrentKey();
}

POSTouch frmPOSLayoutConfig::currentKey() const
{
    return m_currentKey->currentKey();
}

void frmPOSLayoutConfig::clearCurrentKey()
{
    m_currentKey->clearCurrentKey();
}

void frmPOSLayoutConfig::setCurrentKey(const POSTouch &p_key)
{
    m_currentKey->setCurrentKey(p_key);
}

// Both ways of picking a key end here: the chosen signal of the lists and the three setCurrentKey_
// slots.
void frmPOSLayoutConfig::chooseKey(ObjectType p_type, quint32 p_id)
{
    setCurrentKey(POSTouch{p_type, p_id});
}

// The table row serves as the index into the ids listed for that type, so the two must keep the
// same order. With no current row the table answers -1 and the current key stays as it was. The
// service and discount slots work the same way.
void frmPOSLayoutConfig::setCurrentKey_PLU()
{
    const int row = m_keyLists->table(ObjectType::PLU)->currentRow();
    if (row >= 0)
        chooseKey(ObjectType::PLU, m_keyLists->listed(ObjectType::PLU).value(row));
}

void frmPOSLayoutConfig::setCurrentKey_Service()
{
    const int row = m_keyLists->table(ObjectType::Service)->currentRow();
    if (row >= 0)
        chooseKey(ObjectType::Service, m_keyLists->listed(ObjectType::Service).value(row));
}

void frmPOSLayoutConfig::setCurrentKey_Discount()
{
    const int row = m_keyLists->table(ObjectType::Discount)->currentRow();
    if (row >= 0)
        chooseKey(ObjectType::Discount, m_keyLists->listed(ObjectType::Discount).value(row));
}

// The discount page stands one past the last category: with three categories, indices 0 to 2 are
// categories and 3 is the discount page. That index must never reach category(), which is why the
// rename and delete slots ask here first.
bool frmPOSLayoutConfig::isDiscountPage(int p_index) const
{
    return p_index == int(m_layout->categoryCount());
}

// Names are compared exactly as typed, so "Drinks" and "drinks" count as different names.
QString frmPOSLayoutConfig::nameRefusal(const QString &p_name) const
{
    if (p_name.isEmpty())
        return tr("Error : The category name cannot be empty.");
    for (uint i = 0; i < m_layout->categoryCount(); ++i) {
        if (m_layout->category(i)->name == p_name)
            return tr("Error : A category named %1 already exists.").arg(p_name);
    }
    return QString();
}

void frmPOSLayoutConfig::inform(const QString &p_title, const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
}

void frmPOSLayoutConfig::addCategory()
{
    const QString title = tr("New Category");
    // An empty optional means that the user cancelled and ends the slot silently. A confirmed but
    // empty text is a value, and nameRefusal() turns it down with a message.
    const std::optional<QString> name = Prompt::current().text(this, title, tr("New category name :"));
    if (!name)
        return;
    if (const QString refusal = nameRefusal(*name); !refusal.isEmpty()) {
        inform(title, refusal);
        return;
    }
    m_layout->addCategory(*name, Qt::yellow);
    reloadCategories();
}

void frmPOSLayoutConfig::changeCategoryName()
{
    const QString title = tr("Change Category Name");
    // The list answers -1 when nothing is selected; this has to be ruled out before the index is
    // cast to uint for the layout.
    const int index = m_pages->currentIndex();
    if (index < 0)
        return;
    if (isDiscountPage(index)) {
        inform(title, tr("You cannot change the name of the Discount Screen"));
        return;
    }
    const std::optional<QString> name = Prompt::current().text(this, title, tr("Enter the new name :"), QLineEdit::Normal,
                                                               m_layout->category(uint(index))->name);
    if (!name)
        return;
    if (const QString refusal = nameRefusal(*name); !refusal.isEmpty()) {
        inform(title, refusal);
        return;
    }
    m_layout->setCategoryName(uint(index), *name);
    reloadCategories();
}

void frmPOSLayoutConfig::deleteCategory()
{
    const QString title = tr("Delete Category");
    const int index = m_pages->currentIndex();
    if (index < 0)
        return;
    if (isDiscountPage(index)) {
        inform(title, tr("You cannot delete the Discount Screen"));
        return;
    }
    const QString question = tr("Are you sure you want to delete the category %1 ?").arg(m_layout->category(uint(index))->name);
    if (Prompt::ask(this, QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The layout may refuse the removal; the page list is then left alone, since it still matches
    // the layout.
    if (!m_layout->removeCategory(uint(index))) {
        Prompt::ask(this, QMessageBox::Warning, title, tr("Error : impossible to delete category."), QMessageBox::Ok);
        return;
    }
    reloadCategories();
}

// The settings dialog writes straight to the stored settings, not to the working copy, so
// cancelling this dialog later does not take them back. The background is read again however the
// settings dialog ended.
void frmPOSLayoutConfig::showOtherSettings()
{
    frmPOSSettings settings(this);
    Prompt::execFitted(settings);
    m_view->reloadBackgroundColor();
}

// Rebuilds the page list from the layout. Once the signal is connected, clear() moves the index to
// -1 and the first added item moves it to 0, so the view is set again even when the index ends
// where it began; this is how a rename or a removal shows up in it.
void frmPOSLayoutConfig::reloadCategories()
{
    // Has to be read before clear(), which loses it.
    const int remembered = m_pages->currentIndex();
    m_pages->clear();
    const QIcon folder = InstallPaths::icon(QStringLiteral("folder.png"));
    for (uint i = 0; i < m_layout->categoryCount(); ++i) {
        const QString &name = m_layout->category(i)->name;
        m_pages->addItem(folder, name);
        m_pages->setItemData(int(i), name, Qt::ToolTipRole);
    }
    m_pages->addItem(InstallPaths::icon(QStringLiteral("discount.png")), tr("Discount Page"));
    // The position is restored, not the page. With two categories the discount page has index 2;
    // if a category is then added, index 2 is the third category and the discount page moves to 3.
    if (remembered >= 0 && remembered < m_pages->count())
        m_pages->setCurrentIndex(remembered);
}

void frmPOSLayoutConfig::reloadView()
{
    m_view->setPage(m_pages->currentIndex());
}

// The layout is handed to the campaign before the base class ends the run, so whoever sees the
// accepted result finds it already stored.
void frmPOSLayoutConfig::accept()
{
    m_campaign->setPOSLayout(m_layout.get());
    KELVORDialog::accept();
}

void frmPOSLayoutConfig::closeEvent(QCloseEvent *p_event)
{
    saveWindowGeometry();
    // The dialog's own handling rejects it, so that its run ends Rejected.
    KELVORDialog::closeEvent(p_event);
    // Set after the base class has handled the event, so that the window closes whatever state
    // that handling left the event in.
    p_event->accept();
}
