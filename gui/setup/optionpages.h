#pragma once
#include "setup/settingbindings.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QWidget;

/** The pages of the options that show settings keys: General, Interface, New Objects, New
 *  Campaign, and the empty Barcode Scanner page. Each widget is bound to its key (see
 *  `bindings()`), except those the dialog handles itself: the language, the report folder
 *  and, for the auto-save flag, the auto-save box and interval, and the font size, which are
 *  bound but also kept here. */
class OptionPages
{
public:
    QWidget *general();
    QWidget *userInterface();
    QWidget *newObjects();
    QWidget *newCampaign();
    QWidget *barcodeScanner();

    const SettingBindings &bindings() const { return m_bindings; }

    QComboBox *language = nullptr;
    QGroupBox *autoSave = nullptr;
    QSpinBox *autoSaveInterval = nullptr;
    QSpinBox *fontSize = nullptr;
    QComboBox *currency = nullptr;
    QPushButton *reportPath = nullptr;

private:
    /** A combo box of those entries in the form row, bound to the key by index. */
    template <class T> QComboBox *listRow(class FormBuilder &p_form, const QString &p_label, const char *p_name,
                                          const QStringList &p_entries, const SettingKey<T> &p_key);
    /** A combo box of two entries in the form row, the one at p_trueIndex standing for true. */
    QComboBox *choiceRow(class FormBuilder &p_form, const QString &p_label, const char *p_name,
                         const QStringList &p_entries, const SettingKey<bool> &p_key, int p_trueIndex);

    SettingBindings m_bindings;
};
