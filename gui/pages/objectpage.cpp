#include "pages/objectpage.h"

#include "pages/objectpagewindow.h"
#include "pages/panelarrangement.h"
#include "pages/panelplacement.h"

#include "editing/frmaddviacopy.h"
#include "editing/kelvorobjectinfos.h"
#include "editing/kelvorobjectmodifier.h"

#include "foundation/campaignfollower.h"
#include "foundation/elidedlabel.h"
#include "foundation/formbuilder.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/stackingrow.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableview.h"
#include "foundation/linescrollarea.h"
#include "foundation/objecttypes.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"
#include "foundation/scrollfit.h"
#include "foundation/taborder.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

#include <algorithm>

using namespace KELVOR;

namespace {

/** The lines of the facts of the current object (the title and the first rows) that
 *  show at least before they scroll. */
constexpr int FactsLines = 4;

QFont boldFont(qreal p_usualPoints = ProgramFont::UsualPointSize)
{
    return ProgramFont::sized(QFont(), p_usualPoints, true);
}

/** The height of the facts' form down to the end of its tables at their least height (three
 *  lines of an order's or a delivery's items, a customer's payments with their buttons
 *  below the facts), which stay in sight: measured by the facts' grid of lines, so that it
 *  stays the same whatever object they show and wherever the layout has them now. */
int keptInSight(const QBoxLayout &p_factsLayout, const KELVORObjectInfos &p_infos)
{
    if (p_infos.leastHeight() > 0)
        return p_infos.leastHeight();
    int end = p_infos.gridHeight();
    int kept = 0;
    for (int index = 0; index < p_factsLayout.count(); ++index) {
        const QWidget *part = p_factsLayout.itemAt(index)->widget();
        if (!part || part == &p_infos || part->isHidden())
            continue;
        end += std::max(0, p_factsLayout.spacing()) + part->minimumSizeHint().height();
        if (part->findChild<QTableView *>())
            kept = end;
    }
    return kept;
}

QLabel *label(const QFont &p_font, Qt::Alignment p_alignment = {})
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(p_font);
    if (p_alignment)
        label->setAlignment(p_alignment);
    return label;
}

} // namespace

ObjectPage::ObjectPage(const ObjectPageRow &p_row, Campaign *p_campaign, QWidget *p_parent)
    : QWidget(p_parent), m_row(p_row), m_campaign(p_campaign), m_actions(p_row.type, p_campaign, this)
{
    setObjectName(QString::fromLatin1(p_row.name));
    createUI();
    new CampaignFollower(m_campaign, this, shownTypes(), [this] { reloadUI(); });
}

ObjectPage::~ObjectPage() = default;

QPushButton *ObjectPage::pageButton(const QString &p_text, const char *p_icon, const char *p_name)
{
    auto *button = new QPushButton(InstallPaths::icon(QString::fromLatin1(p_icon)), p_text);
    button->setObjectName(QString::fromLatin1(p_name));
    return button;
}

QString ObjectPage::text(const char *p_text) const
{
    return QCoreApplication::translate(m_row.name, p_text);
}

void ObjectPage::createUI()
{
    // Made inside the frame, so that the table has the frame's font from the start.
    m_table = new KELVORTable(m_row.type, m_campaign, this);
    FormBuilder form(this);
    // The counts beside the title, or below it where a large font leaves the page too
    // narrow for both.
    auto *top = new StackingRow;
    // The campaign's name may be long: the title shortens rather than widen the window.
    m_title = new ElidedLabel(this);
    m_title->setObjectName(QStringLiteral("m_title"));
    m_title->setFont(boldFont(25));
    top->addWidget(m_title, 1);
    auto *counts = new QVBoxLayout;
    for (QLabel **count : {&m_count, &m_figure}) {
        *count = label(boldFont(), Qt::AlignRight | Qt::AlignVCenter);
        (*count)->setParent(this);
        counts->addWidget(*count, 0, Qt::AlignRight);
    }
    m_count->setObjectName(QStringLiteral("m_count"));
    m_figure->setObjectName(QStringLiteral("m_figure"));
    top->addLayout(counts);
    form.layout()->addLayout(top);
    QSplitter *splitter = form.splitter("m_splitter", Qt::Horizontal,
                                        {{m_table, "m_table"}, {"m_right", [this](FormBuilder &p_right) {
                                                                    createPanel(p_right);
                                                                }}});
    splitter->setSizes(m_row.splitterSizes);
    // Width the page gains goes to the table, whose columns need it.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // Short of width for the table's columns, the panel stands below it, across the page
    // where its facts have the width to themselves.
    new PanelPlacement(splitter, m_panels, m_table->view(), QString::fromLatin1(m_row.name), std::move(m_ownArrangement));

    const QString title = text(m_row.title);
    if (title.contains(QLatin1String("%1")))
        m_title->setText(title.arg(m_campaign->getCampaignName()), m_campaign->getCampaignName());
    else
        m_title->setText(title);
    updateCounts(true);
    // What changes the campaign waits while a shared campaign is read-only.
    for (QWidget *control : {static_cast<QWidget *>(m_btnCopy), static_cast<QWidget *>(m_btnModify),
                             static_cast<QWidget *>(m_btnDelete), static_cast<QWidget *>(m_newGroup)})
        offerWhileWritable(control, m_campaign);

    auto *find = new QAction(this);
    find->setObjectName(QStringLiteral("m_findAction"));
    find->setShortcuts(QKeySequence::Find);
    QWidget::addAction(find);
    connect(find, &QAction::triggered, m_table, &KELVORTable::toggleFilterWidget);

    connect(m_table, &KELVORTable::rowChanged, this, &ObjectPage::changeInfos);
    if (m_btnModify) {
        connect(m_table, &KELVORTable::modifyCurrentItem, this, &ObjectPage::modifyObject);
        connect(m_table, &KELVORTable::rowDoubleClicked, this, &ObjectPage::modifyObject);
    }
    if (m_btnDelete)
        connect(m_table, &KELVORTable::deleteCurrentItem, this, &ObjectPage::deleteObject);
}

void ObjectPage::createPanel(FormBuilder &p_right)
{
    QBoxLayout *panel = p_right.layout();
    panel->setAlignment(Qt::AlignTop);

    QBoxLayout *group = nullptr;
    QBoxLayout *factsLayout = nullptr;
    QWidget *actions = nullptr;
    FormBuilder::Pane info(m_infoGroup = new QGroupBox, "m_infoGroup");
    info.build = [&](FormBuilder &p_group) {
        // The facts scroll in whole lines in the room the panel has, the buttons that act
        // on them in sight beside or below.
        group = p_group.layout();
        auto *facts = new QWidget;
        facts->setObjectName(QStringLiteral("m_facts"));
        FormBuilder factsForm(facts);
        m_infos = factsForm.add(new KELVORObjectInfos(m_row.type, -1, m_campaign), "m_infos");
        factsForm.stretch(2);
        factsLayout = factsForm.layout();
        factsLayout->setContentsMargins(0, 0, 0, 0);
        // The lines start at the top of the area; the group keeps the margins.
        m_infos->layout()->setContentsMargins(0, 0, 0, 0);
        auto *scroll = p_group.add(new LineScrollArea([infos = m_infos] { return infos->lineHeight(); }, FactsLines),
                                   "m_infoScroll", 1);
        m_infoScroll = scroll;
        // An object's lines, or its payments, show whole rows in sight however low the
        // panel.
        scroll->setLeastHeight([factsLayout = factsForm.layout(), infos = m_infos] {
            return keptInSight(*factsLayout, *infos);
        });
        // Another object's facts scroll here rather than take room from the New form: the
        // page holds still when a row is chosen.
        scroll->setProperty("holdsStill", true);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(facts);
        new ScrollFit(scroll, 0, false);
        actions = p_group.add(new QWidget, "m_actionRow");
        m_actionRow = new QGridLayout(actions);
        m_actionRow->setContentsMargins(0, 0, 0, 0);
        m_btnCopy = createButton(PageButton::Copy, "m_btnCopy", tr("Cop&y"), "copy.png", nullptr);
        m_btnModify = createButton(PageButton::Modify, "m_btnModify", tr("&Modify"), "modify.png", m_row.modifyTip);
        m_btnDelete = createButton(PageButton::Delete, "m_btnDelete", tr("&Delete"), "bad48.png", m_row.deleteTip);
    };
    if (m_row.newForm) {
        FormBuilder::Pane form(m_newGroup = new QGroupBox(text(m_row.newForm)), "m_newGroup");
        form.build = [this](FormBuilder &p_group) {
            // Its fields scroll in the room the panel has, its Add and Clear in sight.
            m_newForm = p_group.add(new KELVORObjectModifier(m_row.type, m_campaign, this, -1, true), "m_newForm", 1);
        };
        // Height the panel gains goes to the form, which scrolls without it.
        m_panels = p_right.splitter("m_panels", Qt::Vertical, {info, form});
        m_panels->setStretchFactor(0, 0);
        m_panels->setStretchFactor(1, 1);
        connect(m_newForm, &KELVORObjectModifier::accepted, this, &ObjectPage::changed);
    } else {
        m_panels = p_right.splitter("m_panels", Qt::Vertical, {info});
    }
    m_ownArrangement = std::make_unique<PanelArrangement>(panel, m_panels, group, m_infoScroll, actions, m_actionRow,
                                                          factsLayout, m_infos, FactsLines - 1, m_table);
    m_arrangement = m_ownArrangement.get();
    if (m_row.buttons.testFlag(PageButton::Categories) && categoryType()) {
        m_btnCategories = pageButton(m_row.categoriesText ? text(m_row.categoriesText) : tr("Manage &Categories"),
                                     "modify.png", "m_btnCategories");
        m_arrangement->addBelow(m_btnCategories, Qt::AlignRight);
        if (m_row.categoriesTip)
            m_btnCategories->setToolTip(text(m_row.categoriesTip));
        connect(m_btnCategories, &QPushButton::clicked, this, &ObjectPage::modifyCat);
    }
    if (m_btnCopy)
        connect(m_btnCopy, &QPushButton::clicked, this, &ObjectPage::addViaCopy);
    if (m_btnModify)
        connect(m_btnModify, &QPushButton::clicked, this, &ObjectPage::modifyObject);
    if (m_btnDelete)
        connect(m_btnDelete, &QPushButton::clicked, this, &ObjectPage::deleteObject);
}

QPushButton *ObjectPage::createButton(PageButton p_button, const char *p_name, const QString &p_text,
                                      const char *p_icon, const char *p_tip)
{
    if (!m_row.buttons.testFlag(p_button) || (p_button == PageButton::Copy && !m_row.copy))
        return nullptr;
    QPushButton *button = pageButton(p_text, p_icon, p_name);
    if (p_tip)
        button->setToolTip(text(p_tip));
    m_actionRow->addWidget(button, 0, m_actionRow->count());
    return button;
}

ObjectPageWindow *ObjectPage::categoryManager() const
{
    return m_catManager;
}

void ObjectPage::focusNewForm()
{
    if (m_newForm)
        m_newForm->focusFirstField();
}

void ObjectPage::addButton(QWidget *p_button, int p_position)
{
    m_arrangement->addButton(p_button, p_position);
}

void ObjectPage::addAbovePanel(QWidget *p_widget)
{
    m_arrangement->addAbove(p_widget);
}

QPushButton *ObjectPage::addCopyAbovePanel()
{
    QPushButton *button = pageButton(tr("Add &Via Copy"), "copy.png", "m_btnCopy");
    addAbovePanel(button);
    offerWhileWritable(button, m_campaign);
    connect(button, &QPushButton::clicked, this, &ObjectPage::addViaCopy);
    return button;
}

void ObjectPage::addBelowPanel(QWidget *p_widget)
{
    // Above the category manager's button, which comes last.
    m_arrangement->addBelow(p_widget, {}, m_btnCategories ? m_arrangement->belowCount() - 1 : -1);
}

void ObjectPage::addToPanel(QWidget *p_widget, bool p_acting)
{
    m_arrangement->addToPanel(p_widget, p_acting);
}

void ObjectPage::setTitle(const QString &p_title, const QString &p_name)
{
    m_title->setText(p_title, p_name);
}

std::optional<ObjectType> ObjectPage::categoryType() const
{
    return m_row.categories ? m_row.categories : ObjectTypes::of(m_row.type).categoryType;
}

QList<ObjectType> ObjectPage::shownTypes() const
{
    QList<ObjectType> shown = ObjectTypes::shownBy(m_row.type);
    if (const std::optional<ObjectType> categories = categoryType(); categories && !shown.contains(*categories))
        shown << *categories;
    return shown;
}

void ObjectPage::addObject()
{
    if (m_add)
        m_add();
}

std::optional<quint32> ObjectPage::addThroughEditor(const QVariantMap &p_in)
{
    const std::optional<quint32> added = m_actions.add(p_in);
    if (added)
        changed();
    return added;
}

std::optional<quint32> ObjectPage::currentId() const
{
    return m_actions.current(*m_table);
}

void ObjectPage::updateCounts(bool p_opening)
{
    const auto show = [this, p_opening](QLabel *p_label, const PageFigure &p_figure) {
        const char *shown = p_opening ? p_figure.atOpen : p_figure.onReload;
        if (shown && p_figure.value)
            p_label->setText(text(shown).arg(p_figure.value(*m_campaign)));
        // A page without that figure gives its line to the list where the counts stand
        // below the title.
        p_label->setHidden(!p_figure.value);
    };
    show(m_count, m_row.count);
    show(m_figure, m_row.figure);
}

void ObjectPage::changed()
{
    m_changed = true;
    Q_EMIT pleaseReload();
}

void ObjectPage::reloadUI()
{
    // The table keeps the same object current, wherever the reload puts it; the panel shows
    // its facts as they are now.
    m_table->reloadTable();
    // Articles added or renamed: the lines' table asks room for the widest.
    m_infos->measureArticles();
    const int position = m_table->getCurrentInternalId();
    if (position >= 0)
        m_infos->setObject(uint(position));
    else
        m_infos->refresh();
    if (m_newForm && m_row.reloadsChoices)
        m_newForm->reloadChoices();
    Q_EMIT reloadChilds();
    updateCounts(false);
}

void ObjectPage::changeInfos()
{
    const int position = m_table->getCurrentInternalId();
    if (position >= 0)
        m_infos->setObject(uint(position));
}

void ObjectPage::findObject()
{
    if (const CampaignObject *found = lookupObject(m_row.type, m_campaign, this, 0, 0, nullptr, true))
        m_table->selectObject(found->getInternalId());
}

void ObjectPage::modifyObject()
{
    if (!m_actions.permitted())
        return;
    const std::optional<quint32> id = currentId();
    if (!id)
        return;
    const CampaignObject *object = m_actions.fetch(*id);
    if (m_row.lockedText && object && ObjectTypes::delivered(m_row.type, object).value_or(false)
        && !m_campaign->allowModifIfDelivered()) {
        m_actions.inform(text(m_row.lockedTitle), text(m_row.lockedText));
        return;
    }
    if (m_actions.modify(*id, getLiteralObjectType(m_row.type)))
        changed();
}

void ObjectPage::deleteObject()
{
    if (!m_actions.permitted(true))
        return;
    const std::optional<quint32> id = currentId();
    if (!id)
        return;
    if (m_row.keepsLast && m_campaign->getNumberOfObjects(m_row.type) == 1) {
        const ObjectTypeInfo &info = ObjectTypes::of(m_row.type);
        m_actions.inform(QCoreApplication::translate("ObjectTypes", info.deleteTitle),
                         tr("You cannot delete the last %1").arg(getLiteralObjectType(m_row.type)));
        return;
    }
    if (m_actions.remove(*id))
        changed();
}

void ObjectPage::clearNewForm()
{
    if (m_newForm)
        m_newForm->clear();
}

void ObjectPage::manageCategories()
{
    modifyCat();
}

void ObjectPage::modifyCat()
{
    const std::optional<ObjectType> categories = categoryType();
    const ObjectPageRow *row = categories ? PageRows::categories(*categories) : nullptr;
    if (!row || (m_row.categoriesNeedPermission && !m_actions.permitted()))
        return;
    if (!m_catManager) {
        m_catManager = new ObjectPageWindow(*row, m_campaign, this);
        m_catManager->loadSettings();
        connect(m_catManager->page(), &ObjectPage::pleaseReload, this, &ObjectPage::pleaseReload);
        // The manager follows the campaign itself; the frame's reloads reach it too, at once
        // while it is open.
        connect(this, &ObjectPage::reloadChilds, CampaignFollower::of(m_catManager->page()), &CampaignFollower::refresh);
    }
    m_catManager->show();
    m_catManager->raise();
    m_catManager->activateWindow();
}

void ObjectPage::addViaCopy()
{
    const QString title = tr("Add Via Copy");
    if (!m_actions.permitted())
        return;
    const std::optional<quint32> id = currentId();
    const CampaignObject *source = id ? m_actions.fetch(*id) : nullptr;
    if (!source || !m_row.copy)
        return;
    if (m_row.copyRefusal) {
        const QString refusal = m_row.copyRefusal(*source);
        if (!refusal.isEmpty()) {
            // The title of a window that never had one.
            m_actions.inform(QString(), refusal);
            return;
        }
    }
    QString code;
    bool showEditor = true;
    if (m_row.copyAsksCode) {
        frmAddViaCopy dialog(source->getFormattedId(), &code, &showEditor, m_row.type, m_campaign, this);
        if (Prompt::execFitted(dialog) != QDialog::Accepted)
            return;
        source = m_actions.fetch(*id);
        if (!source) {
            m_actions.warnGone(title);
            return;
        }
    }
    const QString sourceName = source->getFullName();
    StoreCheck check(*m_campaign, this, title);
    check.keepsNoEntries();
    const CampaignObject *copy = m_row.copy(*m_campaign, *source, code);
    if (!copy) {
        check.fail(m_row.copyRefused ? text(m_row.copyRefused)
                                     : tr("Error - Unable to copy %1.").arg(getLiteralObjectType(m_row.type)));
        return;
    }
    // Stored whole in one change: refused or in doubt, nothing of it joined the campaign.
    changed();
    const quint32 copyId = copy->getId();
    m_actions.inform(title, text(m_row.copied).arg(sourceName));
    if (showEditor)
        m_actions.modify(copyId, title);
}
