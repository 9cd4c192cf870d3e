#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "people/permissions.h"

#include <array>

class QCheckBox;

/** Shows the 25 flags of a permission set, one box per permission in two columns, and
 *  writes them all back on OK; Cancel writes nothing. Box i stands for permission i,
 *  wherever it stands on screen. */
class frmChangePermissions : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** Edits the caller's set, which must outlive the dialog. */
    frmChangePermissions(KELVOR::Permissions *p_permissions, QWidget *p_parent = nullptr);
    /** Edits a copy; the edited set is in `answer()`. */
    frmChangePermissions(const KELVOR::Permissions &p_permissions, QWidget *p_parent = nullptr);

    QCheckBox *box(KELVOR::PermissionType p_type) const { return m_boxes.at(size_t(p_type)); }
    /** "permissions" (KELVOR::Permissions): the set. */
    QVariantMap answer() const override;

public Q_SLOTS:
    void accept() override;

private:
    void createUI();

    KELVOR::Permissions m_own;
    KELVOR::Permissions *m_permissions;
    std::array<QCheckBox *, KELVOR::Permissions::NumberOfPermissions> m_boxes{};
};
