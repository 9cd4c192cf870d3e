#include "entry/ordergeneralbox.h"

#include "entry/entrywidgets.h"
#include "entry/ordertraits.h"

#include "foundation/choicelists.h"
#include "foundation/elidedlabel.h"
#include "foundation/installpaths.h"
#include "foundation/permissioncheck.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "foundation/stackingrow.h"
#include "foundation/wrapfit.h"

#include "campaign/campaign.h"
#include "people/abstractorder.h"
#include "people/discount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace KELVOR;

using EntryWidgets::keepUnseen;
using EntryWidgets::named;
using EntryWidgets::strip;

namespace {

QLabel *valueLabel(const char *p_name, const QString &p_text = QString())
{
    auto *label = named(new QLabel(p_text), p_name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/** A person's name and code: a long one is shortened rather than widen the dialog past the
 *  catalogue beside it. */
ElidedLabel *nameLabel(const char *p_name)
{
    auto *label = named(new ElidedLabel, p_name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/** The letters of a person's name kept beside its find button: with fewer, the name stands
 *  below the button. */
constexpr int LeastNameLetters = 8;

/** A person's find buttons and name side by side, or one below the other; the buttons
 *  first (p_buttonsFirst) or after the name. */
QWidget *personRow(QWidget *p_buttons, ElidedLabel *p_name, bool p_buttonsFirst)
{
    p_name->setLeastNameLetters(LeastNameLetters);
    auto *host = new QWidget;
    auto *row = new StackingRow;
    row->setContentsMargins(0, 0, 0, 0);
    row->setStackedSpacing(0);
    host->setLayout(row);
    if (p_buttonsFirst)
        row->addWidget(p_buttons, 0, Qt::AlignLeft);
    row->addWidget(p_name, 1);
    if (!p_buttonsFirst)
        row->addWidget(p_buttons, 0, Qt::AlignLeft);
    return host;
}

} // namespace

OrderGeneralBox::OrderGeneralBox(const OrderTraits &p_traits, Campaign *p_campaign, bool p_stored, QWidget *p_parent)
    : QGroupBox(tr("General Informations"), p_parent), m_traits(p_traits), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("grpGeneral"));
    auto *rows = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    rows->addLayout(columns);
    auto *left = new QWidget;
    auto *right = new QWidget;
    columns->addWidget(left, 1);
    columns->addWidget(right);
    createLeftForm(left, p_stored);
    createRightForm(right);
    createNotes(EntryWidgets::formOf(lblSubtotal), rows);
    EntryWidgets::sideBySide(columns, EntryWidgets::formOf(lblSubtotal));
    if (m_traits.ownFonts)
        setFonts();
    holdFieldWidths();
}

void OrderGeneralBox::changeEvent(QEvent *p_event)
{
    QGroupBox::changeEvent(p_event);
    // The box takes the dialog's font and style once it is placed in it.
    if (p_event->type() == QEvent::FontChange || p_event->type() == QEvent::StyleChange)
        holdFieldWidths();
}

void OrderGeneralBox::holdFieldWidths()
{
    dtDate->setMaximumWidth(QWIDGETSIZE_MAX);
    cboStatus->setMaximumWidth(QWIDGETSIZE_MAX);
    dtDate->setMaximumWidth(std::max(200, dtDate->sizeHint().width()));
    // Every status whole, which the box's own size hint can fall a pixel or two short of.
    cboStatus->setMaximumWidth(std::max({150, cboStatus->sizeHint().width(), choiceWidth(*cboStatus, cboStatus->count())}));
    // The invoice number never narrower than its largest number: beside a column that lacks
    // the width, the row then stands in two lines rather than cut it.
    if (spinFacture)
        spinFacture->setMinimumWidth(std::max(80, spinFacture->minimumSizeHint().width()));
}

void OrderGeneralBox::createLeftForm(QWidget *p_host, bool p_stored)
{
    auto *form = new QFormLayout(p_host);
    const QIcon find = InstallPaths::icon(QStringLiteral("find48.png"));
    ElidedLabel *customer = nameLabel("lblCustomer");
    ElidedLabel *vendor = nameLabel("lblVendor");
    lblCustomer = customer;
    lblVendor = vendor;
    lblVendorCat = valueLabel("lblVendorCat");
    btnSameAsVendor = named(new QPushButton(tr("Same As &Vendor")), "btnSameAsVendor");
    btnSameAsVendor->setCheckable(true);
    btnSameAsVendor->setChecked(m_traits.sameAsVendor->value());
    // The first series puts the find buttons in the label column, the second beside the
    // names.
    const bool labelled = m_traits.ownFonts;
    btnCustomer = named(new QPushButton(find, labelled ? tr("Customer :") : QString()), "btnCustomer");
    btnVendor = named(new QPushButton(find, labelled ? tr("Vendor :") : QString()), "btnVendor");
    // Same As Vendor stands beside the customer's find button, not after the name: there the
    // name and the button made the dialog wider than a small screen at the largest font.
    // Where a name would keep fewer than a few letters beside its buttons, the two stand one
    // below the other; each row on its own, as a row more takes height from the order's
    // lines.
    QWidget *customerButtons = strip({btnCustomer, btnSameAsVendor});
    QWidget *vendorButtons = strip({btnVendor});
    if (labelled) {
        // Each person's row across both columns: the find button, wider than the other
        // labels, does not widen their column, which the totals beside need.
        form->addRow(personRow(customerButtons, customer, true));
        form->addRow(personRow(vendorButtons, vendor, true));
    } else {
        form->addRow(tr("Customer :"), personRow(customerButtons, customer, false));
        form->addRow(tr("Vendor :"), personRow(vendorButtons, vendor, false));
    }
    if (m_traits.showVendorCat->value())
        form->addRow(tr("Vendor Cat :"), lblVendorCat);
    else
        keepUnseen(lblVendorCat, this);

    dtDate = named(new QDateTimeEdit(QDateTime::currentDateTime()), "dtDate");
    dtDate->setCalendarPopup(true);
    form->addRow(tr("Da&te :"), dtDate);
    txtLocation = named(new QLineEdit, "txtLocation");
    form->addRow(tr("&Location :"), txtLocation);
    if (m_traits.hasAgentField) {
        txtAgent = named(new QLineEdit, "txtAgent");
        form->addRow(tr("A&gent :"), txtAgent);
    }
    cboStatus = named(new QComboBox, "cboStatus");
    fillChoiceComboBox(cboStatus, nullptr, 4, m_campaign);
    cboStatus->setCurrentIndex(m_traits.statusFromSettings
                                   ? int(SettingKeys::DefaultOrderStatus.value())
                                   : deliveryStatusToInt(DeliveryStatus::NonDelivered));
    form->addRow(tr("&Status :"), cboStatus);

    chkAddPayment = named(new QCheckBox(tr("&Add New Payment")), "chkAddPayment");
    chkAddPayment->setChecked(m_traits.addPayment->value());
    // The payment is added by the payment editor, which needs the right to manage payments.
    offerWithRight(chkAddPayment, m_campaign, TypeUser::User, PermissionType::ManagePayments);
    chkShowInvoice = named(new QCheckBox(tr("S&how Invoice")), "chkShowInvoice");
    chkShowInvoice->setChecked(m_traits.showReport->value());
    btnDeliveryAddress = named(new QPushButton(InstallPaths::icon(QStringLiteral("location.png")),
                                               tr("D&elivery Adress")),
                               "btnDeliveryAddress");
    if (!m_traits.hasAgentField)
        btnNote = named(new QPushButton(InstallPaths::icon(QStringLiteral("modify.png")), tr("&Note")), "btnNote");
    // A stored order has had its payment: the box is never shown for it.
    QList<QWidget *> checks{chkAddPayment, chkShowInvoice, btnDeliveryAddress};
    if (p_stored) {
        checks.removeFirst();
        keepUnseen(chkAddPayment, this);
    }
    if (btnNote)
        checks.append(btnNote);
    checks.append(nullptr);
    form->addRow(QString(), strip(checks, m_traits.stacksChecks ? Qt::Vertical : Qt::Horizontal));
    btnDeliveryAddress->hide();
}

void OrderGeneralBox::createRightForm(QWidget *p_host)
{
    auto *form = new QFormLayout(p_host);
    if (m_traits.hasInvoice) {
        btnAutoFacture = named(new QPushButton(InstallPaths::icon(QStringLiteral("Auto.png")), tr("Facture N°:")),
                               "btnAutoFacture");
        spinFacture = named(new QSpinBox, "spinFacture");
        spinFacture->setRange(0, 999999999);
        // Side by side, or the number below its button where the totals' column is narrow:
        // across the form, so that the button never widens the labels' column, which the
        // totals beside their labels need.
        auto *facture = new QWidget;
        auto *row = new StackingRow;
        row->setContentsMargins(0, 0, 0, 0);
        facture->setLayout(row);
        row->addWidget(btnAutoFacture);
        row->addWidget(spinFacture);
        row->addStretch(1);
        form->addRow(facture);
    }
    const QString zero = m_campaign->formatCurrency(Amount(0));
    lblSubtotal = valueLabel("lblSubtotal", zero);
    lblDiscount = valueLabel("lblDiscount", zero);
    lblTaxes = valueLabel("lblTaxes", zero);
    lblTotal = valueLabel("lblTotal", zero);
    lblNumItems = valueLabel("lblNumItems", QStringLiteral("0"));
    lblPartCount = valueLabel("lblPartCount", QStringLiteral("0"));
    ElidedLabel *discountName = nameLabel("lblDiscountName");
    discountName->setText(tr("None"));
    lblDiscountName = discountName;
    form->addRow(tr("Subtotal :"), lblSubtotal);
    form->addRow(tr("Discount :"), lblDiscount);
    form->addRow(tr("Taxes :"), lblTaxes);
    form->addRow(tr("Total :"), lblTotal);
    // The counts' labels, longer than the amounts', stand with their counts across the
    // form: they do not widen the labels' column, so that the amounts stay beside their
    // labels where the column is narrow.
    form->addRow(strip({new QLabel(tr("Num. of items :")), lblNumItems, nullptr}));
    form->addRow(strip({new QLabel(tr("Part Count :")), lblPartCount, nullptr}));

    QFont bold = font();
    bold.setBold(true);
    for (QLabel *label : {lblSubtotal, lblDiscount, lblTaxes, lblCustomer, lblVendor, lblVendorCat})
        label->setFont(bold);
    lblTotal->setFont(ProgramFont::sized(bold, 12));
}

void OrderGeneralBox::createNotes(QFormLayout *p_totals, QVBoxLayout *p_rows)
{
    const auto wrapping = [](QLabel *p_label) {
        QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
        wraps.setHeightForWidth(true);
        p_label->setSizePolicy(wraps);
        // The splitter that holds the group gives it the height of its lines.
        new WrapFit(p_label);
    };
    if (spinFacture) {
        // An order taxes its products and PLUs only once it has an invoice number (the till
        // numbers each sale): the user sees why before wondering at a total. Below the
        // totals, whose column is shorter than the fields', it wraps to their width and
        // takes no row from the order's lines.
        lblTaxesNote = named(new QLabel(tr("Without an invoice number, only services are taxed.")), "lblTaxesNote");
        wrapping(lblTaxesNote);
        lblTaxesNote->setForegroundRole(QPalette::PlaceholderText);
        p_totals->addRow(lblTaxesNote);
        const auto follow = [this] { lblTaxesNote->setVisible(spinFacture->value() == 0); };
        connect(spinFacture, &QSpinBox::valueChanged, this, follow);
        follow();
    }
    // A discount's name may be long: across the box below both columns, in one line,
    // shortened where the box lacks the width, it never narrows the customer's and the
    // vendor's names nor takes rows from the lines.
    auto *form = new QFormLayout;
    p_rows->addLayout(form);
    form->addRow(tr("Discount :"), lblDiscountName);
}

void OrderGeneralBox::setFonts()
{
    const QFont plain = ProgramFont::sized(font(), ProgramFont::UsualPointSize);
    setFont(plain);
    QFont bold = plain;
    bold.setBold(true);
    for (QWidget *widget : std::initializer_list<QWidget *>{lblSubtotal, lblDiscount, lblTaxes, lblCustomer, lblVendor,
                                                           lblVendorCat, spinFacture})
        widget->setFont(bold);
    lblTotal->setFont(ProgramFont::sized(bold, 13));
}

void OrderGeneralBox::loadHeader(const AbstractOrder &p_order)
{
    dtDate->setDateTime(QDateTime(p_order.getDate(), p_order.getTime()));
    txtLocation->setText(p_order.getLocation());
    cboStatus->setCurrentIndex(deliveryStatusToInt(p_order.getStatus()));
    if (txtAgent)
        txtAgent->setText(p_order.getInformations());
    if (spinFacture)
        spinFacture->setValue(int(m_traits.invoice(p_order)));
}

void OrderGeneralBox::writeHeader(AbstractOrder &p_order) const
{
    p_order.setDate(dtDate->date());
    p_order.setTime(dtDate->time());
    p_order.setLocation(txtLocation->text());
    if (txtAgent)
        p_order.setInformations(txtAgent->text());
    if (spinFacture)
        m_traits.setInvoice(p_order, quint32(spinFacture->value()));
    p_order.setStatus(intToDeliveryStatus(uint(cboStatus->currentIndex())));
}

void OrderGeneralBox::showTotals(const AbstractOrder &p_order)
{
    lblSubtotal->setText(m_campaign->formatCurrency(p_order.getAmountBeforeDiscount()));
    lblDiscount->setText(m_campaign->formatCurrency(p_order.getDiscountAmount()));
    lblTaxes->setText(m_campaign->formatCurrency(p_order.getTotalTaxes()));
    lblTotal->setText(m_campaign->formatCurrency(p_order.getAmountWithTaxes()));
    lblNumItems->setText(QString::number(p_order.getNumberOfItems()));
    lblPartCount->setText(QString::number(p_order.getPartCount()));
    const Discount *discount = p_order.hasDiscount() ? p_order.getDiscount() : nullptr;
    lblDiscountName->setText(discount ? discount->getName() : tr("None"));
}

void OrderGeneralBox::showPerson(QLabel *p_label, const CampaignObject &p_person)
{
    const QString text = QStringLiteral("%1 (%2)").arg(p_person.getFullName(), p_person.getFormattedId());
    // The code reads whole; a long name shortens.
    if (auto *elided = qobject_cast<ElidedLabel *>(p_label))
        elided->setText(text, p_person.getFullName());
    else
        p_label->setText(text);
}
