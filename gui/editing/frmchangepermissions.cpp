/*
 * Lets the user edit a permission set through one check box per permission. Both constructors make
 * m_permissions point to the set being edited, the caller's own or a copy inside the dialog, and
 * share one path from there. createUI() ticks the boxes from that set, accept() writes them back
 * to it and answer() returns a copy of it. Until OK the set keeps its earlier values, so after a
 * cancel answer() still gives those.
 */
#include "editing/frmchangepermissions.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/permissioncheck.h"

#include <QCheckBox>
#include <QLabel>

using KELVOR::Permissions;
using KELVOR::PermissionType;

frmChangePermissions::frmChangePermissions(Permissions *p_permissions, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_permissions(p_permissions)
{
    createUI();
}

// Editing the copy in m_own leaves the argument untouched, so a temporary may be passed here.
frmChangePermissions::frmChangePermissions(const Permissions &p_permissions, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_own(p_permissions),
      m_permissions(&m_own)
{
    createUI();
}

void frmChangePermissions::createUI()
{
    setObjectName(QStringLiteral("frmChangePermissions"));
    setHeaderText(tr("Permissions"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("permissions.png")).pixmap(48, 48));

    using P = PermissionType;
    // The two lists set the order on screen. A permission has to stand in exactly one of them:
    // accept() reads a box for every index, and an index left out would keep a null pointer. 13 on
    // the left and 12 on the right give the 25 boxes.
    const QList<P> left{P::ManageCustomers,   P::ManageVendors,      P::ManageVendorPay, P::ManageDonators,
                        P::ManagePLUs,        P::ManageProducts,     P::ManageServices,  P::ManageCustomerCats,
                        P::ManageVendorCats,  P::ManageProductCats,  P::ManagePLUCats,   P::EditPOSLayout,
                        P::ManageDiscounts};
    const QList<P> right{P::AddModifyOrders,      P::DeleteOrders,           P::AllowPriceOverride,
                         P::ManagePayments,       P::ManageDonations,        P::ManagePaymentModes,
                         P::ManageSuppliers,      P::ManageTaxes,            P::ManageDeliveries,
                         P::ManageStockAdjustments, P::ManageCashAdjustments, P::ManageExpenses};
    const auto column = [this](FormBuilder &p_column, const QList<P> &p_types, const char *p_heading) {
        auto *heading = p_column.field<QLabel>(QStringLiteral("<b>%1</b>").arg(tr("Permission")), p_heading);
        heading->setText(QStringLiteral("<b>%1</b>").arg(tr("Allow")));
        for (P type : p_types) {
            // The enum value serves as the box's index, as the end of its object name and as the
            // number converted back to a permission, so moving an entry within the lists changes
            // none of these.
            const int i = int(type);
            const QByteArray name = QByteArrayLiteral("m_permission") + QByteArray::number(i);
            m_boxes.at(size_t(i)) = p_column.field<QCheckBox>(permissionName(type), name.constData());
            m_boxes.at(size_t(i))->setChecked(m_permissions->getPermission(Permissions::convertIntToPermission(i)));
        }
    };
    FormBuilder form(centralWidget());
    form.beside([&](FormBuilder &p_strip) {
        p_strip.below([&](FormBuilder &p_left) { column(p_left, left, "m_leftHeading"); });
        p_strip.below([&](FormBuilder &p_right) { column(p_right, right, "m_rightHeading"); });
    });
    connect(this, &KELVORDialog::btnOKClicked, this, &frmChangePermissions::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmChangePermissions::reject);
}

void frmChangePermissions::accept()
{
    for (int i = 0; i < Permissions::NumberOfPermissions; ++i)
        m_permissions->setPermission(m_boxes.at(size_t(i))->isChecked(), Permissions::convertIntToPermission(i));
    done(QDialog::Accepted);
}

QVariantMap frmChangePermissions::answer() const
{
    return {{QStringLiteral("permissions"), QVariant::fromValue(*m_permissions)}};
}
