/*
 * Runs the list dialogs for users, donations and expenses from one class, with a static row of
 * data per type that says what to list, how to title it and when to refuse a removal. The buttons
 * and the table's signals end in the same three slots, which check permission first and then hand
 * the work to m_actions. No slot refreshes the table itself: the CampaignFollower set up in the
 * constructor calls reloadUI.
 */
#include "pages/objectlistdialog.h"

#include "foundation/campaignfollower.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/kelvortable.h"
#include "foundation/objecttypes.h"

#include "campaign/campaign.h"
#include "people/user.h"

#include <QAction>
#include <QPushButton>

using namespace KELVOR;

ObjectListDialog::ObjectListDialog(const ObjectListRow &p_row, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, p_campaign, p_parent), m_row(p_row), m_campaign(p_campaign),
      m_actions(p_row.type, p_campaign, this)
{
    setObjectName(QString::fromLatin1(p_row.name));
    createUI();
    setHeaderText(QCoreApplication::translate(p_row.name, p_row.title));
    // Reads back the header just set, so both show the same text; modifyObject and deleteObject
    // pass it on as a title too.
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QString::fromLatin1(p_row.icon)).pixmap(48, 48));
    // Stays after createUI: reloadUI uses m_table unchecked, so the table must exist before the
    // first notice.
    new CampaignFollower(m_campaign, this, ObjectTypes::shownBy(m_row.type), [this] { reloadUI(); });
}

void ObjectListDialog::createUI()
{
    setMinimumSize(480, 480);
    FormBuilder form(centralWidget());
    m_table = form.add(new KELVORTable(m_row.type, m_campaign), "m_table", 1);
    m_btnAdd = form.button(tr("&Add"), QStringLiteral("list-add.png"), "m_btnAdd");
    m_btnModify = form.button(tr("&Modify"), QStringLiteral("modify.png"), "m_btnModify");
    m_btnDelete = form.button(tr("&Delete"), QStringLiteral("list-remove.png"), "m_btnDelete");

    // No menu or button shows this action; adding it to the dialog is what makes its shortcut
    // work.
    auto *find = new QAction(this);
    find->setObjectName(QStringLiteral("m_findAction"));
    find->setShortcuts(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, m_table, &KELVORTable::toggleFilterWidget);

    connect(m_table, &KELVORTable::deleteCurrentItem, this, &ObjectListDialog::deleteObject);
    connect(m_table, &KELVORTable::modifyCurrentItem, this, &ObjectListDialog::modifyObject);
    connect(m_table, &KELVORTable::rowDoubleClicked, this, &ObjectListDialog::modifyObject);
    connect(m_btnAdd, &QPushButton::clicked, this, &ObjectListDialog::addObject);
    connect(m_btnModify, &QPushButton::clicked, this, &ObjectListDialog::modifyObject);
    connect(m_btnDelete, &QPushButton::clicked, this, &ObjectListDialog::deleteObject);
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
}

void ObjectListDialog::reloadUI()
{
    m_table->reloadTable();
}

void ObjectListDialog::addObject()
{
    if (m_actions.permitted())
        m_actions.add();
}

void ObjectListDialog::modifyObject()
{
    if (!m_actions.permitted())
        return;
    // Without a current row the id is empty and no editor opens.
    if (const std::optional<quint32> id = m_actions.current(*m_table))
        m_actions.modify(*id, headerText());
}

void ObjectListDialog::deleteObject()
{
    if (!m_actions.permitted())
        return;
    const std::optional<quint32> id = m_actions.current(*m_table);
    if (!id)
        return;
    // Donations and expenses leave refusal null and go straight to remove.
    if (m_row.refusal) {
        const QString refusal = m_row.refusal(*m_campaign, *id);
        if (!refusal.isEmpty()) {
            m_actions.inform(headerText(), refusal);
            return;
        }
    }
    m_actions.remove(*id);
}

namespace {

// Gives the free function below a tr() in the context that the users' row also has as its name.
struct UsersText
{
    Q_DECLARE_TR_FUNCTIONS(frmManageUsers)
};

/** The last administrator, and the user logged in, stay. */
QString userRefusal(const Campaign &p_campaign, quint32 p_id)
{
    const User *user = p_campaign.getUser(p_id, TypeID::ById);
    // A user already gone is not refused here, so the id still goes on to remove.
    if (!user)
        return QString();
    int administrators = 0;
    // Stops at the second administrator, as more cannot change the answer: with Admin, other,
    // Admin it ends after position 2.
    for (uint i = 0; i < p_campaign.getNumberOfUsers() && administrators < 2; ++i) {
        const User *other = p_campaign.getUser(i, TypeID::ByPosition);
        administrators += other && other->getType() == TypeUser::Admin;
    }
    // Tested before the login, so a sole administrator who is logged in gets this message.
    if (administrators < 2 && user->getType() == TypeUser::Admin)
        return UsersText::tr("You cannot delete the last Campaign Administrator.");
    // Nobody is logged in to a campaign without users when it was opened.
    const User *current = p_campaign.getCurrentUser();
    if (current && current->getId() == p_id)
        return UsersText::tr("You cannot delete the a user that is currently logged in.");
    return QString();
}

// Keeps the pointers, not copies of the texts, so callers pass string literals; refusal stays
// null.
ObjectListRow listRow(ObjectType p_type, const char *p_name, const char *p_title, const char *p_icon)
{
    ObjectListRow row;
    row.type = p_type;
    row.name = p_name;
    row.title = p_title;
    row.icon = p_icon;
    return row;
}

} // namespace

namespace ListRows {

const ObjectListRow &users()
{
    // Built by a lambda on the first call, so that refusal can be set while the shared row stays
    // const.
    static const ObjectListRow row = [] {
        ObjectListRow users = listRow(ObjectType::User, "frmManageUsers",
                                      QT_TRANSLATE_NOOP("frmManageUsers", "Manage Users"), "users48.png");
        users.refusal = userRefusal;
        return users;
    }();
    return row;
}

const ObjectListRow &donations()
{
    // The macro only marks the title for translation; the constructor translates it with the row's
    // name as context, so the two context strings must match.
    static const ObjectListRow row = listRow(ObjectType::Donation, "frmManageDonations",
                                             QT_TRANSLATE_NOOP("frmManageDonations", "Manage Donations"),
                                             "money48.png");
    return row;
}

const ObjectListRow &expenses()
{
    static const ObjectListRow row = listRow(ObjectType::Expense, "frmManageExpenses",
                                             QT_TRANSLATE_NOOP("frmManageExpenses", "Manage Expenses"),
                                             "expense.png");
    return row;
}

} // namespace ListRows
