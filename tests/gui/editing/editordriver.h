/*
 * Lets the editor tests fill a form and read its layout through object names instead of pointers.
 * set() splits an assignment, finds the widget and writes the value in the way its class needs.
 * rows() walks the layouts from the top: describe() goes through a layout and describeWidget()
 * through a widget, and the two call each other while adding to one list. A driver may also be
 * built on a part of a form, such as one payment row, which limits the search to that part.
 */
#pragma once
#include "editing/kelvorobjectmodifier.h"

#include "foundation/amountedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace KelvorTest {

/** Fills and reads the object editor form by the names of its widgets. */
class EditorDriver
{
public:
    explicit EditorDriver(QWidget &p_form) : m_form(p_form) {}

    QWidget *widget(const QString &p_name) const
    {
        // The search goes through all levels below the form. With several matches the first is
        // returned after the warning, with none a null pointer.
        const QList<QWidget *> found = m_form.findChildren<QWidget *>(p_name);
        if (found.size() != 1)
            qWarning() << found.size() << "widgets named" << p_name;
        return found.value(0);
    }
    // Null when the name is missing or when the widget is of another class than T, so callers have
    // to name both correctly.
    template <class T> T *get(const QString &p_name) const { return qobject_cast<T *>(widget(p_name)); }

    /** "lineEdit1=Smith", "amount1=2.5", "choice1=#2" (an index), "choice1=Cash" (a text),
     *  "check1=1", "dateEdit=2024-03-01" (empty: an invalid date), "spinBox=3", "textEdit1=..." */
    void set(const QStringList &p_assignments) const
    {
        for (const QString &assignment : p_assignments) {
            // Only the first equals sign separates, so a value may contain more of them:
            // "textEdit1=a=b" sets the text "a=b".
            const qsizetype equals = assignment.indexOf(QLatin1Char('='));
            set(assignment.left(equals), assignment.mid(equals + 1));
        }
    }
    void set(const QString &p_name, const QString &p_value) const
    {
        QWidget *target = widget(p_name);
        // The first cast that fits decides. A missing widget is null, each cast of it gives null
        // too, and it ends in the warning at the bottom. For a combo box "#-1" clears the choice,
        // and so does a text it does not contain, since findText() then returns -1.
        if (auto *amount = qobject_cast<AmountEdit *>(target))
            amount->setText(p_value);
        else if (auto *line = qobject_cast<QLineEdit *>(target))
            line->setText(p_value);
        else if (auto *box = qobject_cast<QComboBox *>(target))
            box->setCurrentIndex(p_value.startsWith(QLatin1Char('#')) ? p_value.mid(1).toInt() : box->findText(p_value));
        else if (auto *check = qobject_cast<QCheckBox *>(target))
            check->setChecked(p_value == QStringLiteral("1"));
        else if (auto *date = qobject_cast<QDateEdit *>(target))
            date->setDate(QDate::fromString(p_value, Qt::ISODate));
        else if (auto *spin = qobject_cast<QSpinBox *>(target))
            spin->setValue(p_value.toInt());
        else if (auto *text = qobject_cast<QTextEdit *>(target))
            text->setPlainText(p_value);
        else
            qWarning() << "cannot set" << p_name;
    }
    // Sends mouse events instead of calling click() on the button, so a disabled button does not
    // react. The name has to belong to a QPushButton.
    void click(const QString &p_button) const { QTest::mouseClick(get<QPushButton>(p_button), Qt::LeftButton); }

    /** The rows the form shows, top-down: "Label :=fieldName" (the field beside its label),
     *  "Label : above fieldName" (below it, across the form), a full-width widget by its name, the tabs' rows after "[Main]" and "[Other]"; action buttons as "(btnPicture)". */
    QStringList rows() const
    {
        QStringList rows;
        describe(m_form.layout(), rows);
        return rows;
    }

private:
    void describeWidget(QWidget *p_widget, QStringList &p_rows) const
    {
        // isHidden() is true for a field hidden on its own account, not for one that is unseen
        // only because its tab is closed. Fields behind a closed tab are therefore still listed.
        if (!p_widget || p_widget->isHidden())
            return;
        if (auto *tabs = qobject_cast<QTabWidget *>(p_widget)) {
            for (int page = 0; page < tabs->count(); ++page) {
                p_rows << QStringLiteral("[%1]").arg(tabs->tabText(page));
                // The page's layout is described directly, because the tab widget hides the pages
                // that are not open and describeWidget() would skip them. A page that has no
                // layout, or whose name does not end in "Tab", is listed by its name.
                if (tabs->widget(page)->layout() && tabs->widget(page)->objectName().endsWith(QStringLiteral("Tab")))
                    describe(tabs->widget(page)->layout(), p_rows);
                else
                    p_rows << tabs->widget(page)->objectName();
            }
            return;
        }
        // The fields of a form on a page scroll in an area of their own.
        if (auto *scroll = qobject_cast<QScrollArea *>(p_widget); scroll && scroll->widget()) {
            describe(scroll->widget()->layout(), p_rows);
            return;
        }
        // Comes before the general case, so that the buttons are listed one by one instead of the
        // row that holds them.
        if (p_widget->objectName() == QStringLiteral("buttonRow")) {
            for (QPushButton *button : p_widget->findChildren<QPushButton *>())
                if (!button->isHidden())
                    p_rows << QStringLiteral("(%1)").arg(button->objectName());
            return;
        }
        // A push button outside a button row and the separator line are no fields and leave no
        // row.
        if (qobject_cast<QPushButton *>(p_widget) || p_widget->objectName() == QStringLiteral("separator"))
            return;
        p_rows << p_widget->objectName();
    }
    void describe(QLayout *p_layout, QStringList &p_rows) const
    {
        if (!p_layout)
            return;
        if (auto *form = qobject_cast<QFormLayout *>(p_layout)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
                QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
                QLayoutItem *spanning = form->itemAt(row, QFormLayout::SpanningRole);
                // A label across the form above its field reads as the field's row.
                const auto *above = spanning ? qobject_cast<QLabel *>(spanning->widget()) : nullptr;
                QLayoutItem *below = above && row + 1 < form->rowCount() ? form->itemAt(row + 1, QFormLayout::SpanningRole) : nullptr;
                // The buddy link proves that the label belongs to the widget below it; two
                // unrelated rows across the form stay separate.
                if (below && below->widget() && above->buddy() == below->widget()) {
                    p_rows << above->text() + QStringLiteral(" above ") + below->widget()->objectName();
                    // The row below is already part of this entry, so the loop steps over it and
                    // does not list the field twice.
                    ++row;
                } else if (spanning) {
                    describeWidget(spanning->widget(), p_rows);
                } else if (field && field->widget()) {
                    const auto *text = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
                    const QString labelText = text ? text->text() : QString();
                    // A button row without a label is listed by its buttons; with a label it is
                    // written like a field.
                    if (field->widget()->objectName() == QStringLiteral("buttonRow") && labelText.isEmpty())
                        describeWidget(field->widget(), p_rows);
                    else
                        p_rows << labelText + QLatin1Char('=') + field->widget()->objectName();
                }
            }
            return;
        }
        // Other layouts are read in item order, nested ones by recursion. A spacer has neither
        // layout nor widget, and describeWidget() returns at once on the null.
        for (int i = 0; i < p_layout->count(); ++i) {
            QLayoutItem *item = p_layout->itemAt(i);
            if (item->layout())
                describe(item->layout(), p_rows);
            else
                describeWidget(item->widget(), p_rows);
        }
    }

    // Held by reference and not owned: the form has to outlive the driver.
    QWidget &m_form;
};

} // namespace KelvorTest

#include "support/gui/launchhost.h"

namespace KelvorTest {

/** The window an editor form sits in. */
using EditorHost = LaunchHost;

} // namespace KelvorTest
