/*
 * Builds the pages of the options and ties their widgets to settings keys. Each page function
 * makes a bare named widget, and those with rows fill it through a FormBuilder while recording the
 * bindings in the shared m_bindings, which the dialog reaches through bindings(). Widgets the
 * dialog must handle itself are also left in public pointers, which stay null until the function
 * of their page has run. Calling a page function twice would add a second set of bindings and
 * redirect those pointers.
 */
#include "setup/optionpages.h"

#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Gives the free functions here, and OptionPages, which is no QObject, a tr() of their own.
// Translations are looked up under the context frmOptions, so another name would leave the texts
// untranslated.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(frmOptions)
};

// The widget has no parent: whoever receives the page has to give it one or delete it.
QWidget *page(const char *p_name)
{
    auto *widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(p_name));
    return widget;
}

// The box is filled before form.row() places it. Callers bind it by index, so a stored default is
// a position in the list of that kind.
QComboBox *filled(unsigned int p_kind)
{
    auto *box = new QComboBox;
    fillChoiceComboBox(box, nullptr, p_kind, nullptr);
    return box;
}

// Kinds of the shared choice lists.
constexpr unsigned int kSex = 0;
constexpr unsigned int kActivityStatus = 2;
constexpr unsigned int kDeliveryStatus = 4;
// InfosPage fills its currency box with the same kind and reads the same Currency key as a
// position, so both must use one list or the default would select a different currency.
constexpr unsigned int kISOCurrencies = 18;

// "Separate windows" stands at index 1, which the callers pass as the entry for true; swapping the
// texts would reverse both settings.
QStringList windowTypes()
{
    return {Text::tr("Single window"), Text::tr("Separate windows")};
}

// "Allow" stands at index 0, the true index given by the rows that use this list.
QStringList allow()
{
    return {Text::tr("Allow"), Text::tr("Deny")};
}

} // namespace

// The key is bound to the entry's position, so the order of p_entries gives stored values their
// meaning. A new entry belongs at the end: inserted first, it would make a stored 0 select the new
// text.
template <class T>
QComboBox *OptionPages::listRow(FormBuilder &p_form, const QString &p_label, const char *p_name,
                                const QStringList &p_entries, const SettingKey<T> &p_key)
{
    auto *box = p_form.field<QComboBox>(p_label, p_name);
    box->addItems(p_entries);
    m_bindings.index(box, p_key);
    return box;
}

// For flags whose true entry may be either one: {"Allow", "Deny"} with p_trueIndex 0 makes "Allow"
// true, while the window types with 1 make "Separate windows" true.
QComboBox *OptionPages::choiceRow(FormBuilder &p_form, const QString &p_label, const char *p_name,
                                  const QStringList &p_entries, const SettingKey<bool> &p_key, int p_trueIndex)
{
    auto *box = p_form.field<QComboBox>(p_label, p_name);
    box->addItems(p_entries);
    m_bindings.choice(box, p_key, p_trueIndex);
    return box;
}

QWidget *OptionPages::general()
{
    QWidget *widget = page("m_generalPage");
    FormBuilder form(widget);
    // The box gets neither entries nor a binding here; the dialog handles it through the public
    // pointer.
    language = form.field<QComboBox>(Text::tr("Application &Language :"), "m_language");
    language->setToolTip(Text::tr("The application language"));
    auto *backup = form.field<QCheckBox>(Text::tr("Enable campaign backup :"), "m_backup");
    backup->setToolTip(Text::tr("If the backup is enabled, a copy of the campaign will be created each time it's loaded."));
    m_bindings.check(backup, SettingKeys::BackupState);
    auto *maxRecent = form.field<QSpinBox>(Text::tr("Maximum recent campaigns :"), "m_maxRecent");
    // A spin box clamps what it is given, so 15 would become 10 here.
    maxRecent->setRange(2, 10);
    m_bindings.number(maxRecent, SettingKeys::RecentMaxCount);
    // The lambda sets autoSaveInterval, which is used right after the group, so form.group() must
    // have run it before returning.
    autoSave = form.group(Text::tr("&Enable Auto Save"), "m_autoSave", [this](FormBuilder &p_group) {
        autoSaveInterval = p_group.field<QSpinBox>(Text::tr("Auto Save &Interval :"), "m_autoSaveInterval");
    });
    // A checkable group box disables its contents while unchecked, so the interval can be edited
    // only with auto save on.
    autoSave->setCheckable(true);
    autoSaveInterval->setRange(1, 60);
    // "1 minute", "5 minutes": the suffix follows the number through the translation's forms.
    const auto minutes = [interval = autoSaveInterval](int p_minutes) {
        // The number passed to tr() just selects the plural form. The text has no %n because the
        // spin box shows the number itself.
        interval->setSuffix(Text::tr(" minutes", nullptr, p_minutes));
    };
    // setRange() has already raised the value from 0 to 1, before the connection exists. Without
    // this call, setting a stored interval of 1 would change nothing, emit no signal and leave the
    // suffix out.
    minutes(autoSaveInterval->value());
    // The spin box is also the context of the connection, and the lambda holds its own copy of the
    // pointer, so neither depends on this OptionPages object staying alive.
    QObject::connect(autoSaveInterval, &QSpinBox::valueChanged, autoSaveInterval, minutes);
    autoSaveInterval->setToolTip(Text::tr("The time interval (in minutes) the campaign will be automatically saved"));
    m_bindings.check(autoSave, SettingKeys::AutoSaveState);
    m_bindings.number(autoSaveInterval, SettingKeys::AutoSaveInterval);
    form.stretch();
    return widget;
}

QWidget *OptionPages::userInterface()
{
    QWidget *widget = page("m_interfacePage");
    FormBuilder form(widget);
    choiceRow(form, Text::tr("Reports window type :"), "m_reportsWindow", windowTypes(),
              SettingKeys::ReportsShowSeparate, 1);
    choiceRow(form, Text::tr("Charts window type :"), "m_chartsWindow", windowTypes(), SettingKeys::ChartsShowSeparate,
              1);
    listRow(form, Text::tr("Username Input Method :"), "m_usernameInput",
            {Text::tr("Show all usernames"), Text::tr("Ask for username")}, SettingKeys::UsernameInputType);
    // The positions 0 to 3 follow the order of QTabWidget::TabPosition: north, south, west, east.
    listRow(form, Text::tr("Main Tabs Position :"), "m_tabPosition",
            {Text::tr("Top"), Text::tr("Bottom"), Text::tr("Left"), Text::tr("Right")},
            SettingKeys::TabPosition);
    m_bindings.check(form.field<QCheckBox>(Text::tr("Show Category Chooser :"), "m_catChooser"),
                     SettingKeys::CatChooser);
    m_bindings.check(form.field<QCheckBox>(Text::tr("Blur Behind Dialogs :"), "m_dialogBlur"),
                     SettingKeys::DialogBackgroundBlur);
    fontSize = form.field<QSpinBox>(Text::tr("Font Size :"), "m_fontSize");
    fontSize->setRange(SettingKeys::LeastFontSize, SettingKeys::MostFontSize);
    fontSize->setSuffix(Text::tr(" points"));
    fontSize->setToolTip(Text::tr("The size of the text of the program's windows"));
    m_bindings.number(fontSize, SettingKeys::FontSize);
    form.group(Text::tr("Add/Modify Order Dialog Settings"), "m_orderDialog", [this](FormBuilder &p_group) {
        // The key is true for the standard dialog, hence the true index 0; "POS Screen" stands for
        // false.
        choiceRow(p_group, Text::tr("Order Dialog Type :"), "m_orderDialogType",
                  {Text::tr("Standard Dialog"), Text::tr("POS Screen")},
                  SettingKeys::OrderStandardDialog, 0);
        // QT_TRANSLATE_NOOP only marks the texts for extraction; Text::tr() translates them in the
        // loop. The context written here must therefore stay the same as that of Text.
        const std::pair<const char *, const SettingKey<bool> *> checks[] = {
            {QT_TRANSLATE_NOOP("frmOptions", "Auto-check Add Payment"), &SettingKeys::OrderAddPayment},
            {QT_TRANSLATE_NOOP("frmOptions", "Auto-check Show Invoice"), &SettingKeys::OrderShowReport},
            {QT_TRANSLATE_NOOP("frmOptions", "Auto-check Customer Same As Vendor"), &SettingKeys::OrderCustomerSameAsVendor},
            {QT_TRANSLATE_NOOP("frmOptions", "Show Vendor Category"), &SettingKeys::OrderShowVendorCat}};
        const char *names[] = {"m_addPayment", "m_showInvoice", "m_customerSameAsVendor", "m_showVendorCat"};
        // Texts and keys are paired with the object names by position, and the loop counts by
        // checks: a new check needs its name at the same place in names.
        for (size_t i = 0; i < std::size(checks); ++i)
            m_bindings.check(p_group.add(new QCheckBox(Text::tr(checks[i].first)), names[i]), *checks[i].second);
    });
    form.stretch();
    return widget;
}

QWidget *OptionPages::newObjects()
{
    QWidget *widget = page("m_newObjectsPage");
    FormBuilder form(widget);
    // Orders and deliveries share one list of states, but each default has its own key.
    m_bindings.index(form.row(Text::tr("Default Order Status :"), filled(kDeliveryStatus), "m_defaultOrderStatus"),
                     SettingKeys::DefaultOrderStatus);
    m_bindings.index(form.row(Text::tr("Default Delivery Status :"), filled(kDeliveryStatus),
                              "m_defaultDeliveryStatus"),
                     SettingKeys::DefaultDeliveryStatus);
    m_bindings.index(form.row(Text::tr("Default Object Status :"), filled(kActivityStatus), "m_defaultObjectStatus"),
                     SettingKeys::DefaultActivityStatus);
    m_bindings.index(form.row(Text::tr("Default Sex :"), filled(kSex), "m_defaultSex"), SettingKeys::DefaultSex);
    choiceRow(form, Text::tr("Default PLU Catalogue State :"), "m_pluInCatalogue",
              {Text::tr("In Catalogue"), Text::tr("Not In Catalogue")},
              SettingKeys::DefaultPLUInCatalogue, 0);
    // This row is bound by position, unlike the one above: 0 is "Cannot Be Sold" and 1 is "Can Be
    // Sold". Putting the positive entry first, as above, would reverse the stored values.
    listRow(form, Text::tr("Default Product Can Be Sold :"), "m_productCanBeSold",
            {Text::tr("Cannot Be Sold"), Text::tr("Can Be Sold")},
            SettingKeys::DefaultProductCanBeSold);
    form.group(Text::tr("PLU Creation on New Product Settings"), "m_newPLU", [this](FormBuilder &p_group) {
        listRow(p_group, Text::tr("Category to choose :"), "m_pluCategory",
                {Text::tr("Select 1st category"), Text::tr("Ask for category")},
                SettingKeys::NewPLUCategory);
        // Stored as 0 for no taxes, 1 for the default ones and 2 for all.
        listRow(p_group, Text::tr("Taxes to add :"), "m_pluTaxes",
                {Text::tr("Don't add taxes"), Text::tr("Add all default taxes"), Text::tr("Add all taxes")},
                SettingKeys::NewPLUTaxes);
        m_bindings.check(p_group.field<QCheckBox>(Text::tr("Show PLU Dialog :"), "m_showPLUDialog"),
                         SettingKeys::NewPLUShowDialog);
        auto *note = p_group.add(new QLabel(Text::tr("These are the settings applied to the PLUs created when the <i>Add "
                                                     "PLU</i> option is checked in the <i>New Product</i> dialog.")),
                                 "m_newPLUNote");
        // Without wrapping, this long note would set the least width of the whole page.
        note->setWordWrap(true);
    });
    form.stretch();
    return widget;
}

QWidget *OptionPages::newCampaign()
{
    QWidget *widget = page("m_newCampaignPage");
    FormBuilder form(widget);
    currency = form.row(Text::tr("Default C&urrency :"), filled(kISOCurrencies), "m_currency");
    currency->setToolTip(Text::tr("The default currency for new campaigns"));
    m_bindings.index(currency, SettingKeys::Currency);
    // The button has no binding or click handler here; the dialog handles the folder through the
    // public pointer.
    reportPath = form.field<QPushButton>(Text::tr("Default Report Save &Path :"), "m_reportPath");
    reportPath->setToolTip(Text::tr("The default path where the reports are saved to"));
    choiceRow(form, Text::tr("Allow Vendor Login :"), "m_vendorLogin", allow(), SettingKeys::DefaultVendorLogin, 0);
    choiceRow(form, Text::tr("Allow Modification If Delivered :"), "m_modifIfDelivered", allow(),
              SettingKeys::DefaultModifIfDelivered, 0);
    choiceRow(form, Text::tr("Name Modification :"), "m_nameModif", allow(), SettingKeys::DefaultNameModif, 0);
    choiceRow(form, Text::tr("ID Modification :"), "m_idModif", allow(), SettingKeys::DefaultIDModif, 0);
    form.stretch();
    return widget;
}

QWidget *OptionPages::barcodeScanner()
{
    return page("m_barcodeScannerPage");
}
