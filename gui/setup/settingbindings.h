#pragma once
#include "foundation/settingkeys.h"

#include <QComboBox>
#include <QList>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QSpinBox;

/** Ties widgets to keys of the settings store: `load()` shows every stored value, `store()`
 *  writes every widget's state back, in the order the widgets were bound. */
class SettingBindings
{
public:
    /** Checked when the key holds true; writes the check state (a switch). */
    void check(QAbstractButton *p_box, const SettingKey<bool> &p_key);
    /** The same for a checkable group box. */
    void check(QGroupBox *p_group, const SettingKey<bool> &p_key);
    /** The entry at the stored number; a number outside the list shows the entry a missing
     *  key shows, so that what is written is always an entry. Writes the entry's index. */
    template <class T> void index(QComboBox *p_box, const SettingKey<T> &p_key)
    {
        bind([p_box, p_key] {
            const qint64 stored = qint64(p_key.value());
            p_box->setCurrentIndex(stored >= 0 && stored < p_box->count() ? int(stored) : int(p_key.missing()));
        }, [p_box, p_key](QSettings &p_store) { p_key.setValue(p_store, T(p_box->currentIndex())); });
    }
    /** Two entries standing for false and true: true shows the entry at p_trueIndex; writes
     *  whether that entry is chosen (a switch). */
    void choice(QComboBox *p_box, const SettingKey<bool> &p_key, int p_trueIndex);
    /** The stored number, brought into the spin box's range; writes the spin box's value. */
    void number(QSpinBox *p_box, const SettingKey<int> &p_key);

    void load() const;
    /** Writes into the caller's store, so that every key reaches the file at once. */
    void store(QSettings &p_store) const;

private:
    using Store = std::function<void(QSettings &)>;
    void bind(std::function<void()> p_load, Store p_store);

    QList<std::function<void()>> m_loads;
    QList<Store> m_stores;
};
