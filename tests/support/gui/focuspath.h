#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QLayout;
class QWidget;

namespace KelvorTest {

/** Where the cursor starts in a window and where Tab takes it, told by the object names of
 *  the window's fields, beside the order a person reads the window in.
 *
 *  The fields are the widgets the window's layouts place (form rows top-down, label then
 *  field; box layouts in order; grid cells row by row; the widgets of a splitter, and the
 *  tab bar then the current page of a tab widget, in order), down to the ones that hold
 *  no layout of their own; a field counts when Tab can reach it (shown, enabled, taking
 *  focus by Tab, or holding such a widget, as a spin box holds its line edit), by its
 *  object name or that of the nearest named widget holding it (the line edit of an amount
 *  field goes by the field's name). Tab is followed as the toolkit does, along the
 *  window's focus chain.
 *
 *      const KelvorTest::FocusPath path(dialog); // shown; activates it
 *      QCOMPARE(path.check("lineEdit1"), QString());
 */
class FocusPath
{
public:
    /** Activates the shown window, so that the cursor goes where the window puts it. */
    explicit FocusPath(QWidget &p_window);

    /** The field the cursor is in; empty when none has it. */
    QString start() const { return m_start; }
    /** The fields in reading order. */
    QStringList reading() const { return m_reading; }
    /** The fields Tab visits, once round, from the first field in reading order. */
    QStringList tabs() const { return m_tabs; }

    /** Empty when the cursor starts in p_first and Tab visits the fields in reading order;
     *  otherwise what differs, to show in a failure. */
    QString check(const QString &p_first) const;

private:
    void read(QLayout *p_layout);
    void readWidget(QWidget *p_widget);
    /** The field of the reading order that holds the widget, or null. */
    QWidget *fieldOf(QWidget *p_widget) const;
    bool reachable(const QWidget *p_widget) const;
    /** The field's object name, or that of the nearest named widget holding it. */
    QString nameOf(const QWidget *p_field) const;

    QWidget &m_window;
    QList<QWidget *> m_fields;
    QString m_start;
    QStringList m_reading;
    QStringList m_tabs;
};

} // namespace KelvorTest
