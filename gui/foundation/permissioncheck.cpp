/*
 * Puts the campaign's own rule on rights in front of the commands and controls of the windows.
 * checkPermissions is the gate at the moment a command runs: it first settles the case of nobody
 * logged in, which may open a login and so change the current user, then asks the campaign and
 * explains a refusal. offerWithRight asks the campaign the same question beforehand, without any
 * box, to set up a button. Both explain a lost connection before a missing right, and share the
 * texts of requirement and readOnlyText.
 */
#include "foundation/permissioncheck.h"

#include "campaign/campaign.h"
#include "foundation/frmidentification.h"
#include "foundation/launcher.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <array>

namespace {

/** "Required Level : ..." and, for level User, "Required Permissions : ...". */
QString requirement(KELVOR::TypeUser p_requiredLevel, KELVOR::PermissionType p_requiredPermission)
{
    QString details = QObject::tr("Required Level : %1").arg(KELVOR::getLiteralUserType(p_requiredLevel));
    // A command for Admin shows the level line only; the permission passed along with it is left
    // out.
    if (p_requiredLevel != KELVOR::TypeUser::Admin)
        details += QLatin1Char('\n')
                   + QObject::tr("Required Permissions : %1").arg(permissionName(p_requiredPermission));
    return details;
}

// Gives the functions here, which have no class of their own, a tr in the context
// "PermissionCheck". Texts that go through QObject::tr belong to the context "QObject", so moving
// a text from one to the other loses its translation.
struct CheckText
{
    Q_DECLARE_TR_FUNCTIONS(PermissionCheck)
};

/** Another program gave the campaign users since it was opened without any: nobody may go on
 *  without a login, which needs the campaign read again. Offers that; false. */
bool refuseForUsersElsewhere(QWidget *p_parent, KELVOR::Campaign *p_campaign)
{
    const QString text = CheckText::tr("Since you opened this campaign, another program gave it users: from now on, only a "
                                       "user who logs in may change it. Open the campaign again to log in.");
    // Only a launcher can open the campaign again, so without one the box just tells the news.
    Launcher *launcher = p_parent ? Launcher::of(p_parent) : nullptr;
    if (!launcher) {
        Prompt::ask(p_parent, QMessageBox::Information, QObject::tr("Permissions"), text, QMessageBox::Ok);
        return false;
    }
    PromptMessage message;
    message.icon = QMessageBox::Information;
    message.title = QObject::tr("Permissions");
    message.text = text;
    message.buttons << PromptButton{QMessageBox::NoButton, CheckText::tr("Open Again"), QMessageBox::AcceptRole}
                    << PromptButton{QMessageBox::Cancel, QString(), QMessageBox::RejectRole};
    // Both are positions in the buttons above: 0 is Open Again, 1 is Cancel. The answer of message
    // is such a position too, hence the comparison with 0 below.
    message.defaultButton = 0;
    message.escapeButton = 1;
    if (Prompt::current().message(p_parent, message) == 0)
        launcher->askReopen(p_campaign);
    // False after Open Again as well: the command that asked is given up and has to be started
    // anew.
    return false;
}

/** The campaign has users and nobody is logged in (its first user was added in this
 *  session): asks for a login; true once a user logged in. */
bool askLoginFirst(QWidget *p_parent, KELVOR::Campaign *p_campaign)
{
    Prompt::ask(p_parent, QMessageBox::Information, QObject::tr("Permissions"),
                CheckText::tr("This campaign has users: only a user who logs in may change it. Log in to go on."),
                QMessageBox::Ok);
    // A login that reports success is not enough; the campaign must also have a current user
    // afterwards.
    return askUserLogin(p_parent, p_campaign, false, true, nullptr) && p_campaign->getCurrentUser();
}

} // namespace

bool checkPermissions(QWidget *p_parent, KELVOR::Campaign *p_campaign, KELVOR::TypeUser p_requiredLevel,
                      KELVOR::PermissionType p_requiredPermission)
{
    qCDebug(lcFoundation) << "checkPermissions" << int(p_requiredLevel) << int(p_requiredPermission);
    // Nobody logged in: the rights of a campaign without users, while it has none.
    if (p_campaign->getCurrentUserId() < 0 && p_campaign->getCurrentVendorId() < 0) {
        // A count of 0 does not settle it, as gainedUsersElsewhere may know of users the count
        // does not show. This case comes before the login below, which is asked for only when the
        // count is above 0.
        if (p_campaign->getNumberOfUsers() == 0 && p_campaign->gainedUsersElsewhere())
            return refuseForUsersElsewhere(p_parent, p_campaign);
        // While the connection is down no login is asked for, and the check below decides. A login
        // that succeeds does not grant the command either: the same check then runs for the new
        // user.
        if (p_campaign->getNumberOfUsers() > 0 && p_campaign->isConnected() && !askLoginFirst(p_parent, p_campaign))
            return false;
    }
    if (p_campaign->checkPermissions(p_requiredLevel, p_requiredPermission))
        return true;
    if (!p_campaign->isConnected()) {
        // No right is missing: the storage takes no change for now, and the title says so.
        Prompt::ask(p_parent, QMessageBox::Information, CheckText::tr("Read-Only Campaign"), readOnlyText(), QMessageBox::Ok);
        return false;
    }
    const QString details = requirement(p_requiredLevel, p_requiredPermission);
    Prompt::ask(p_parent, QMessageBox::Information, QObject::tr("Permissions"),
                QObject::tr("Your level of permissions is insufficient to complete the required task.\n\n%1").arg(details),
                QMessageBox::Ok);
    return false;
}

void offerWithRight(QAbstractButton *p_button, const KELVOR::Campaign *p_campaign, KELVOR::TypeUser p_requiredLevel,
                    KELVOR::PermissionType p_requiredPermission)
{
    // Without a campaign the button counts as permitted. That also protects the tool tip below,
    // which reads p_campaign only when permitted is false.
    const bool permitted = !p_campaign || p_campaign->checkPermissions(p_requiredLevel, p_requiredPermission);
    // The tick is not remembered: a later call that finds the right enables the button but leaves
    // it unticked.
    if (!permitted && p_button->isCheckable())
        p_button->setChecked(false);
    p_button->setEnabled(permitted);
    p_button->setToolTip(permitted                      ? QString()
                         : !p_campaign->isConnected() ? readOnlyText()
                                                      : requirement(p_requiredLevel, p_requiredPermission));
}

void offerWhileWritable(QWidget *p_control, KELVOR::Campaign *p_campaign)
{
    if (!p_control || !p_campaign)
        return;
    // Reads the state from the campaign instead of trusting which signal came, so one function
    // serves all three signals.
    const auto offer = [p_control, p_campaign] { p_control->setEnabled(p_campaign->isConnected()); };
    // With p_control as the context object, Qt drops the connection when the control is destroyed,
    // and the function never runs on a dead pointer.
    QObject::connect(p_campaign, &KELVOR::Campaign::connectionLost, p_control, offer);
    QObject::connect(p_campaign, &KELVOR::Campaign::connectionRestored, p_control, offer);
    QObject::connect(p_campaign, &KELVOR::Campaign::connectionRefused, p_control, offer);
}

QString readOnlyText()
{
    return QCoreApplication::translate("PermissionCheck",
                                       "The connection to the campaign server is lost: the campaign is read-only "
                                       "until it is back.");
}

QString permissionName(KELVOR::PermissionType p_type)
{
    // The position is the number of the PermissionType value, so the order must follow the
    // enumeration. A new permission needs its text in its place and the size raised; a size larger
    // than the list would leave null pointers at the end. The macro only marks the texts for
    // translation, which happens at each call below.
    static const std::array<const char *, 25> names{
        QT_TRANSLATE_NOOP("QObject", "Manage Customers"),
        QT_TRANSLATE_NOOP("QObject", "Manage Vendors"),
        QT_TRANSLATE_NOOP("QObject", "Manage Products"),
        QT_TRANSLATE_NOOP("QObject", "Manage Customers Categories"),
        QT_TRANSLATE_NOOP("QObject", "Manage Vendors Categories"),
        QT_TRANSLATE_NOOP("QObject", "Manage Product Categories"),
        QT_TRANSLATE_NOOP("QObject", "Add && Modify Orders"),
        QT_TRANSLATE_NOOP("QObject", "Delete Orders"),
        QT_TRANSLATE_NOOP("QObject", "Manage Payments"),
        QT_TRANSLATE_NOOP("QObject", "Manage Payment Modes"),
        QT_TRANSLATE_NOOP("QObject", "Manage Suppliers"),
        QT_TRANSLATE_NOOP("QObject", "Manage Taxes"),
        QT_TRANSLATE_NOOP("QObject", "Manage Deliveries"),
        QT_TRANSLATE_NOOP("QObject", "Manage Stock Adjustments"),
        QT_TRANSLATE_NOOP("QObject", "Manage Cash Adjustments"),
        QT_TRANSLATE_NOOP("QObject", "Manage Vendor Pay"),
        QT_TRANSLATE_NOOP("QObject", "Manage PLUs"),
        QT_TRANSLATE_NOOP("QObject", "Manage PLU Categories"),
        QT_TRANSLATE_NOOP("QObject", "Manage Discounts"),
        QT_TRANSLATE_NOOP("QObject", "Manage Services"),
        QT_TRANSLATE_NOOP("QObject", "Manage Donations"),
        QT_TRANSLATE_NOOP("QObject", "Manage Donators"),
        QT_TRANSLATE_NOOP("QObject", "Edit POS Layout"),
        QT_TRANSLATE_NOOP("QObject", "Manage Expenses"),
        QT_TRANSLATE_NOOP("QObject", "Allow Price Override"),
    };
    // Checked as a signed number, so a negative value is caught too: 6 gives "Add && Modify
    // Orders", 24 the last text, while -1 and 25 give an empty string.
    const int index = int(p_type);
    if (index < 0 || index >= int(names.size()))
        return QString();
    return QObject::tr(names[size_t(index)]);
}
