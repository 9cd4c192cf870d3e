/*
 * Keeps two parallel lists of closures, one that fills widgets from their keys and one that writes
 * widgets back. The binding methods add to both through bind(), and load() and store() run them in
 * order. The closures hold plain widget pointers, so the widgets must outlive the calls.
 */
#include "setup/settingbindings.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QSpinBox>

void SettingBindings::bind(std::function<void()> p_load, Store p_store)
{
    m_loads.append(std::move(p_load));
    m_stores.append(std::move(p_store));
}

void SettingBindings::check(QAbstractButton *p_box, const SettingKey<bool> &p_key)
{
    bind([p_box, p_key] { p_box->setChecked(p_key.value()); }, [p_box, p_key](QSettings &p_store) { p_key.setValue(p_store, p_box->isChecked()); });
}

void SettingBindings::check(QGroupBox *p_group, const SettingKey<bool> &p_key)
{
    bind([p_group, p_key] { p_group->setChecked(p_key.value()); },
         [p_group, p_key](QSettings &p_store) { p_key.setValue(p_store, p_group->isChecked()); });
}

void SettingBindings::choice(QComboBox *p_box, const SettingKey<bool> &p_key, int p_trueIndex)
{
    // p_trueIndex must be 0 or 1, so that 1 - p_trueIndex is the other entry: with 0, true shows
    // entry 0 and false entry 1.
    bind([p_box, p_key, p_trueIndex] { p_box->setCurrentIndex(p_key.value() ? p_trueIndex : 1 - p_trueIndex); },
         [p_box, p_key, p_trueIndex](QSettings &p_store) {
             p_key.setValue(p_store, p_box->currentIndex() == p_trueIndex);
         });
}

void SettingBindings::number(QSpinBox *p_box, const SettingKey<int> &p_key)
{
    // The spin box limits what it is given: a stored 500 in a range up to 60 shows 60, and the
    // next store() writes 60.
    bind([p_box, p_key] { p_box->setValue(p_key.value()); }, [p_box, p_key](QSettings &p_store) { p_key.setValue(p_store, p_box->value()); });
}

void SettingBindings::load() const
{
    for (const auto &load : m_loads)
        load();
}

void SettingBindings::store(QSettings &p_store) const
{
    for (const Store &store : m_stores)
        store(p_store);
}
