/*
 * Lets the user narrow a campaign's objects of one type by text, category and status, and pick
 * one. lookupObject runs the dialog modally and turns the position it reports into the object.
 * reloadItems builds the visible list and m_positions side by side, so a row number is an index
 * into m_positions, and accept relies on that pairing to report a campaign position instead of a
 * row. Changes of the filter field and of the two boxes lead back to reloadItems through signals,
 * which is why the reset and lock methods only set an index.
 */
#include "foundation/frmlookup.h"

#include "foundation/choiceentries.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/objecttypes.h"
#include "foundation/programfont.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace KELVOR;

namespace {

/** A widget of the window named after the member that holds it, as tests find it. */
template <class T, class... Args> T *named(const char *p_name, Args &&...p_args)
{
    // No parent is passed in by the callers here; createUI gives the widgets one later, through a
    // layout or setParent.
    auto *widget = new T(std::forward<Args>(p_args)...);
    widget->setObjectName(QLatin1String(p_name));
    return widget;
}

/** 0 passes all, 1 the active or delivered objects, 2 the others. */
bool passesStatus(const ObjectTypeInfo &p_info, const CampaignObject *p_object, int p_status)
{
    // A type without a status row or without a status test lets every object through, even when
    // the caller locked a status.
    if (p_status == 0 || !p_info.lookupStatusRow || !p_info.hasStatus)
        return true;
    // With entry 2, an object whose hasStatus is false passes, because false == (2 == 1) holds.
    return p_info.hasStatus(p_object) == (p_status == 1);
}

} // namespace

CampaignObject *lookupObject(ObjectType p_type, Campaign *p_campaign, QWidget *p_parent, int, int p_status,
                             int *p_chosen, bool p_allowNew)
{
    // -1 cannot be a position, since reloadItems counts from 0, so it marks that nothing was
    // chosen. The dialog writes to this variable through the pointer, and only on accept.
    int chosen = -1;
    frmLookup dialog(p_type, &chosen, p_campaign, p_parent);
    dialog.setAddEnabled(p_allowNew);
    // The constructor has already listed the objects with all statuses; selecting another entry
    // fires the box's signal and lists them again with the status applied.
    if (p_status != 0)
        dialog.lockStatus(p_status);
    if (Prompt::execFitted(dialog) != QDialog::Accepted || chosen == -1)
        return nullptr;
    // After a cancel this is not reached, so the caller's variable keeps its old value.
    if (p_chosen)
        *p_chosen = chosen;
    return p_campaign->getObject(p_type, uint(chosen), TypeID::ByPosition);
}

frmLookup::frmLookup(ObjectType p_type, int *p_chosen, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_type(p_type), m_chosen(p_chosen),
      m_campaign(p_campaign)
{
    // The widgets must exist before reloadItems reads them, and the first listing has to be asked
    // for here because createUI connects the signals only after filling the boxes.
    createUI();
    reloadItems();
    m_filter->setFocus(Qt::OtherFocusReason);
}

bool frmLookup::hasCategoryRow(ObjectType p_type)
{
    return ObjectTypes::of(p_type).categoryType.has_value();
}

bool frmLookup::hasStatusRow(ObjectType p_type)
{
    return ObjectTypes::of(p_type).lookupStatusRow;
}

void frmLookup::createUI()
{
    const QString title = tr("%1 Lookup").arg(getLiteralObjectType(m_type));
    setWindowTitle(title);
    setHeaderText(title);
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("find48.png")).pixmap(48, 48));

    m_filter = named<QLineEdit>("filter");
    m_category = named<QComboBox>("category");
    m_categoryReset = named<QPushButton>("categoryReset", InstallPaths::icon(QStringLiteral("clear.png")), tr("Reset"));
    m_status = named<QComboBox>("status");
    m_statusReset = named<QPushButton>("statusReset", InstallPaths::icon(QStringLiteral("clear.png")), tr("Reset"));
    m_results = named<QListWidget>("results");
    m_new = named<QPushButton>("new", InstallPaths::icon(QStringLiteral("list-add.png")),
                               tr("New %1").arg(getLiteralObjectType(m_type)));
    m_results->setIconSize(QSize(24, 24));

    // The order of the entries is a contract: passesStatus and lockStatus use the index, so 0 is
    // all, 1 the active or delivered objects and 2 the others.
    m_status->addItem(tr("All"));
    if (ObjectTypes::of(m_type).status == StatusKind::Delivery) {
        m_status->addItem(getLiteralDeliveryStatus(DeliveryStatus::Delivered));
        m_status->addItem(getLiteralDeliveryStatus(DeliveryStatus::NonDelivered));
    } else {
        m_status->addItem(getLiteralStatus(true));
        m_status->addItem(getLiteralStatus(false));
    }
    m_filter->setFont(ProgramFont::sized(m_filter->font(), 14));
    m_category->addItem(tr("All Categories"));

    // Return and Enter choose, wherever the focus is: only OK is a default button.
    for (QPushButton *button : {m_categoryReset, m_statusReset, m_new})
        button->setAutoDefault(false);
    insertButton(m_new, 0);
    // The add forms are not part of the program yet; only the payments' refusal is.
    m_new->setVisible(m_type == ObjectType::Payment);

    auto *form = new QFormLayout;
    form->addRow(tr("&Filter :"), m_filter);
    const auto addRow = [&](bool p_shown, const QString &p_label, QComboBox *p_box, QPushButton *p_reset) {
        // Boxes of a row that is not shown are still created, because reloadItems and lockStatus
        // use them for every type. Having the dialog as parent ties their lifetime to it, and
        // hiding keeps them from appearing over the other widgets.
        if (!p_shown) {
            p_box->setParent(this);
            p_reset->setParent(this);
            p_box->hide();
            p_reset->hide();
            return;
        }
        auto *label = new QLabel(p_label);
        label->setBuddy(p_box);
        auto *row = new QHBoxLayout;
        row->addWidget(p_box, 1);
        row->addWidget(p_reset);
        form->addRow(label, row);
    };
    addRow(hasCategoryRow(m_type), tr("C&ategory :"), m_category, m_categoryReset);
    if (hasCategoryRow(m_type))
        loadCategories();
    addRow(hasStatusRow(m_type), tr("&Status :"), m_status, m_statusReset);

    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    // Joining the central widget's layout is what gives the widgets of the form their parent.
    layout->addLayout(form);
    layout->addWidget(m_results, 1);
    setMinimumSize(500, 450);

    // Connected last: adding the first entry to an empty box changes its current index, which
    // would otherwise run reloadItems while the window is half built.
    connect(this, &KELVORDialog::btnOKClicked, this, &frmLookup::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmLookup::reject);
    connect(m_results, &QListWidget::itemDoubleClicked, this, &frmLookup::accept);
    connect(m_filter, &QLineEdit::textChanged, this, &frmLookup::reloadItems);
    m_filter->installEventFilter(this);
    connect(m_category, &QComboBox::currentIndexChanged, this, &frmLookup::reloadItems);
    connect(m_status, &QComboBox::currentIndexChanged, this, &frmLookup::reloadItems);
    connect(m_categoryReset, &QPushButton::clicked, this, &frmLookup::resetCat);
    connect(m_statusReset, &QPushButton::clicked, this, &frmLookup::resetStatus);
    connect(m_new, &QPushButton::clicked, this, &frmLookup::addObject);
}

void frmLookup::setAddEnabled(bool p_enabled) { m_new->setEnabled(p_enabled); }

bool frmLookup::isAddEnabled() const { return m_new->isEnabled(); }

void frmLookup::lockStatus(int p_entry)
{
    // Changing the index lists the objects again through the signal, so this also works after the
    // dialog has been filled.
    m_status->setCurrentIndex(p_entry);
    m_status->setEnabled(false);
    m_statusReset->setEnabled(false);
}

void frmLookup::unlockStatus()
{
    // The selected entry stays; only the user's access to it comes back.
    m_status->setEnabled(true);
    m_statusReset->setEnabled(true);
}

void frmLookup::loadCategories()
{
    // Clearing and refilling move the current index, and each move would run reloadItems. As the
    // signals are held back, a caller that refills the box later must call reloadItems itself.
    const QSignalBlocker quiet(m_category);
    m_category->clear();
    m_category->addItem(tr("All Categories"));
    if (!hasCategoryRow(m_type))
        return;
    // Reading the optional is valid only because hasCategoryRow was checked above.
    const ObjectType kind = *ObjectTypes::of(m_type).categoryType;
    for (unsigned int i = 0; i < m_campaign->getNumberOfObjects(kind); ++i)
        if (const CampaignObject *category = m_campaign->getObject(kind, i, TypeID::ByPosition))
            ChoiceEntries::add(m_category, *category, category->getFullName());
    ChoiceEntries::tellApart(m_category);
}

void frmLookup::reloadItems()
{
    const int status = m_status->currentIndex();
    const QString filter = m_filter->text();
    const quint32 category = ChoiceEntries::chosenId(*m_category);
    // The campaign position is remembered, not the row, because filtering shifts rows. With
    // positions 2, 5, 9 and row 1 current, 5 is kept; if the new list is 5, 9, row 0 becomes
    // current. This must be read before both lists are cleared.
    const int previous = m_results->currentRow() >= 0 ? m_positions.value(m_results->currentRow(), -1) : -1;

    m_results->clear();
    m_positions.clear();
    const ObjectTypeInfo &info = ObjectTypes::of(m_type);
    // Such a type leaves the list empty, so accept finds no row and does nothing.
    if (!info.listed)
        return;
    QPixmap blank(24, 24);
    blank.fill(Qt::white);
    const unsigned int count = m_campaign->getNumberOfObjects(m_type);
    for (unsigned int i = 0; i < count; ++i) {
        const CampaignObject *object = m_campaign->getObject(m_type, i, TypeID::ByPosition);
        if (!object || !passesStatus(info, object, status))
            continue;
        const QStringList texts = info.lookupTexts(object);
        // One matching text is enough, and an empty filter matches any text. An object that
        // supplies no texts at all is dropped even then.
        if (std::none_of(texts.begin(), texts.end(),
                         [&](const QString &p_text) { return p_text.contains(filter, Qt::CaseInsensitive); }))
            continue;
        // 0 means no restriction. Once a category is chosen, objects without one are left out.
        if (category != 0) {
            const CampaignObject *itsCategory = info.categoryOf ? info.categoryOf(object) : nullptr;
            if (!itsCategory || itsCategory->getId() != category)
                continue;
        }
        QPixmap icon = blank;
        if (info.lookupPicture && !object->getPicture().isNull())
            icon = QPixmap::fromImage(object->getPicture());
        m_results->addItem(new QListWidgetItem(QIcon(icon.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
                                               object->getFormattedId() + QStringLiteral("\t ") + info.lookupText(object)));
        // Appended together with the list entry, and only for objects that passed. It stores i
        // because skipped objects make rows and positions differ.
        m_positions << int(i);
    }
    qCDebug(lcFoundation) << "void frmLookup::reloadItems() " << m_positions.size() << "listed";

    // indexOf gives -1 when the earlier object was filtered out, which falls through to the first
    // row.
    const int again = previous == -1 ? -1 : int(m_positions.indexOf(previous));
    if (again >= 0)
        m_results->setCurrentRow(again);
    else if (m_results->count() > 0)
        m_results->setCurrentRow(0);
}

void frmLookup::accept()
{
    // The row is -1 when the list is empty; OK or a double click then leaves the dialog open.
    const int row = m_results->currentRow();
    if (row < 0 || row >= m_positions.size())
        return;
    *m_chosen = m_positions.at(row);
    done(QDialog::Accepted);
}

// Relisting follows from the index change, so nothing is listed again when entry 0 is already
// selected.
void frmLookup::resetCat() { m_category->setCurrentIndex(0); }

void frmLookup::resetStatus() { m_status->setCurrentIndex(0); }

void frmLookup::addObject()
{
    if (m_type == ObjectType::Payment) {
        PromptMessage message;
        message.icon = QMessageBox::Information;
        message.title = windowTitle();
        message.text = tr("You cannot add a new payment in this dialog.");
        message.buttons = {PromptButton{QMessageBox::Ok, QString(), QMessageBox::AcceptRole}};
        Prompt::current().message(this, message);
    }
}

bool frmLookup::moveCurrent(int p_key)
{
    const int row = m_results->currentRow();
    // The list moves itself on the key press when it has the focus.
    if (row < 0 || focusWidget() == m_results)
        return false;
    if (p_key == Qt::Key_Up && row > 0) {
        m_results->setCurrentRow(row - 1);
        return true;
    }
    // On the last of three rows, 2 < 2 fails and the key counts as not handled; the selection does
    // not wrap round.
    if (p_key == Qt::Key_Down && row < m_results->count() - 1) {
        m_results->setCurrentRow(row + 1);
        return true;
    }
    return false;
}

bool frmLookup::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // The filter field keeps its key releases to itself; Up and Down still move the list.
    if (p_watched == m_filter && p_event->type() == QEvent::KeyRelease)
        return moveCurrent(static_cast<QKeyEvent *>(p_event)->key());
    return KELVORDialog::eventFilter(p_watched, p_event);
}

void frmLookup::keyReleaseEvent(QKeyEvent *p_event)
{
    // A key that moved nothing is ignored, so it can go on to the parent widget.
    if (moveCurrent(p_event->key()))
        p_event->accept();
    else
        p_event->ignore();
}
