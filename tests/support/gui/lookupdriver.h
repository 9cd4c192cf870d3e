#pragma once
#include <QString>
#include <QStringList>
#include <source_location>

class QWidget;

namespace KelvorTest {

/** Drives the lookup window (frmLookup) through its named widgets, as a person does. Each
 *  action fails the test at the caller's line, and returns false, when a widget it needs is
 *  missing, hidden or disabled, or the entry is not listed. */
class LookupDriver
{
public:
    using Where = std::source_location;

    explicit LookupDriver(QWidget &p_dialog) : m_dialog(p_dialog) {}

    /** Types the text into the emptied filter field. */
    bool filter(const QString &p_text, Where p_where = Where::current());
    /** Chooses that entry of the status box (0 all). */
    bool status(int p_entry, Where p_where = Where::current());
    /** Chooses that entry of the category box (0 all). */
    bool category(int p_entry, Where p_where = Where::current());
    /** Makes the entry that starts with p_text current (a click on it) and presses Return
     *  in the filter field, which chooses it. */
    bool choose(const QString &p_text, Where p_where = Where::current());
    /** Double-clicks the entry that starts with p_text. */
    bool doubleClick(const QString &p_text, Where p_where = Where::current());
    /** Presses Escape. */
    bool cancel(Where p_where = Where::current());

    /** The texts of the entries listed, in order. */
    QStringList listed() const;

private:
    /** The row of the first entry starting with the text; -1 (and a failure) when none. */
    int rowOf(const QString &p_text, const Where &p_where) const;

    QWidget &m_dialog;
};

} // namespace KelvorTest
