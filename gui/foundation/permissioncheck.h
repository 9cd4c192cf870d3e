#pragma once
#include "campaign/enumerations.h"
#include "people/permissions.h"

#include <QString>

class QAbstractButton;
class QWidget;

namespace KELVOR {
class Campaign;
}

/** Asks the campaign whether the person logged in may run a command that needs that level
 *  and, for level User, that permission (the core's rule). When not, tells the person in
 *  an information box "Permissions" which level (and permission) the command needs, or in
 *  a box "Read-Only Campaign" that a shared campaign is read-only while its server is out
 *  of reach, then returns false. The campaign must not be null. */
bool checkPermissions(QWidget *p_parent, KELVOR::Campaign *p_campaign, KELVOR::TypeUser p_requiredLevel,
                      KELVOR::PermissionType p_requiredPermission);

/** A box or button whose action needs that level and, for level User, that permission:
 *  for a person who lacks them it is unticked and disabled, its tool tip naming what it
 *  needs, so that nothing the person may not do is asked for on OK; for anybody else it is
 *  enabled, as ticked as it was. Call it when the box is shown to the person. */
void offerWithRight(QAbstractButton *p_button, const KELVOR::Campaign *p_campaign, KELVOR::TypeUser p_requiredLevel,
                    KELVOR::PermissionType p_requiredPermission);

/** A control whose action changes the campaign: disabled while a shared campaign is
 *  read-only (its server out of reach, which the status bar tells), enabled again when the
 *  connection is back, so that no click meets the read-only box. The campaign must outlive
 *  the control. */
void offerWhileWritable(QWidget *p_control, KELVOR::Campaign *p_campaign);

/** Why nothing may be changed in a shared campaign whose server is out of reach. */
QString readOnlyText();

/** The display name of the permission ("Add && Modify Orders" keeps its doubled ampersand
 *  for buttons and check boxes); empty outside the 25 permissions. */
QString permissionName(KELVOR::PermissionType p_type);
