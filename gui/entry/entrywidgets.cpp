#include "entry/entrywidgets.h"

#include "foundation/prompt.h"
#include "foundation/stackingrow.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

/** Keeps a box whose rows stand in two lines where it is narrow at least as high as those
 *  lines need at the width it has: its holders (a splitter, the window) give it their room
 *  rather than squeeze its fields. It follows the box as its width and rows change. */
class RowsHeight : public QObject
{
public:
    explicit RowsHeight(QWidget *p_box) : QObject(p_box), m_box(p_box) { p_box->installEventFilter(this); }

    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        const QEvent::Type type = p_event->type();
        if (p_watched == m_box && (type == QEvent::Resize || type == QEvent::LayoutRequest))
            fit();
        return QObject::eventFilter(p_watched, p_event);
    }

private:
    void fit()
    {
        // Once on screen: before, the box has no width of its own to be measured at.
        if (!m_box->isVisible())
            return;
        const int needed = m_box->hasHeightForWidth() ? m_box->heightForWidth(m_box->width()) : -1;
        if (needed > 0 && needed != m_box->minimumHeight())
            m_box->setMinimumHeight(needed);
    }

    QWidget *m_box;
};

/** A field of a form whose long rows stand in two lines. The form keeps a row beside its
 *  label when the label column and the field's least width fit, then gives the field what
 *  the gap between them leaves: a figure whose row just fitted was cut by that gap. Asking
 *  for the gap with its least width, the field stands beside its label only where it has
 *  its whole width there, and below it otherwise. */
class FieldWithGap : public QWidgetItem
{
public:
    FieldWithGap(QWidget *p_field, const QFormLayout *p_form) : QWidgetItem(p_field), m_form(p_form) {}

    QSize minimumSize() const override
    {
        const QSize least = QWidgetItem::minimumSize();
        return isEmpty() ? least : least + QSize(gap(), 0);
    }

private:
    int gap() const
    {
        if (const int spacing = m_form->horizontalSpacing(); spacing >= 0)
            return spacing;
        // A style that spaces by the kinds of the controls side by side.
        const QWidget *field = widget();
        return std::max(0, field->style()->combinedLayoutSpacing(QSizePolicy::Label, field->sizePolicy().controlType(),
                                                                 Qt::Horizontal, nullptr, field->parentWidget()));
    }

    const QFormLayout *m_form;
};

/** Every labelled field of the form asks for the gap beside its label (see FieldWithGap). */
void askGapsBesideLabels(QFormLayout *p_form)
{
    for (int row = 0; row < p_form->rowCount(); ++row) {
        QLayoutItem *field = p_form->itemAt(row, QFormLayout::FieldRole);
        if (!field || !field->widget() || !p_form->itemAt(row, QFormLayout::LabelRole))
            continue;
        std::unique_ptr<QLayoutItem> taken(p_form->takeAt(p_form->indexOf(field)));
        p_form->setItem(row, QFormLayout::FieldRole, new FieldWithGap(taken->widget(), p_form));
    }
}

} // namespace

namespace EntryWidgets {

QWidget *strip(const QList<QWidget *> &p_widgets, Qt::Orientation p_orientation)
{
    auto *host = new QWidget;
    auto *layout = new QBoxLayout(p_orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                  host);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : p_widgets) {
        if (widget)
            layout->addWidget(widget);
        else
            layout->addStretch(1);
    }
    return host;
}

QFormLayout *formOf(const QWidget *p_field)
{
    const QWidget *host = p_field->parentWidget();
    if (!host)
        return nullptr;
    QList<QFormLayout *> forms = host->findChildren<QFormLayout *>();
    if (auto *own = qobject_cast<QFormLayout *>(host->layout()))
        forms.prepend(own);
    for (QFormLayout *form : std::as_const(forms)) {
        if (form->indexOf(p_field) >= 0)
            return form;
    }
    return nullptr;
}

void sideBySide(QBoxLayout *p_columns, QFormLayout *p_givesWay)
{
    // A column of its own widget has margins of its own, inside the box's: the room they
    // took is given back, but for one margin's width between the columns.
    int gap = 0;
    for (int index = 0; index < p_columns->count(); ++index) {
        QWidget *column = p_columns->itemAt(index)->widget();
        if (!column || !column->layout())
            continue;
        const QMargins margins = column->layout()->contentsMargins();
        gap = std::max({gap, margins.left(), margins.right()});
        column->layout()->setContentsMargins(0, 0, 0, 0);
    }
    if (gap > 0)
        p_columns->setSpacing(std::max(0, p_columns->spacing()) + gap);
    p_givesWay->setRowWrapPolicy(QFormLayout::WrapLongRows);
    askGapsBesideLabels(p_givesWay);
    if (QWidget *box = p_columns->parentWidget())
        new RowsHeight(box);
    // A column of its own narrows below what its rows need side by side.
    if (QWidget *column = p_givesWay->parentWidget(); column && column->layout() == p_givesWay)
        column->setSizePolicy(QSizePolicy::Preferred, column->sizePolicy().verticalPolicy());
}

void standAcross(QFormLayout *p_form, QWidget *p_field)
{
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    p_form->getWidgetPosition(p_field, &row, &role);
    if (row < 0)
        return;
    // Moved into a widget of their own, the field would come to the Tab key after the field
    // that followed it: that one follows it again.
    QWidget *after = p_field->nextInFocusChain();
    while (after != p_field && !(after->focusPolicy() & Qt::TabFocus))
        after = after->nextInFocusChain();
    // Taken out of the form, the label and the field stay (the form would delete them).
    const QFormLayout::TakeRowResult taken = p_form->takeRow(row);
    QWidget *label = taken.labelItem ? taken.labelItem->widget() : nullptr;
    delete taken.labelItem;
    delete taken.fieldItem;
    auto *host = new QWidget;
    auto *stacking = new StackingRow;
    stacking->setContentsMargins(0, 0, 0, 0);
    host->setLayout(stacking);
    if (label)
        stacking->addWidget(label);
    stacking->addWidget(p_field);
    stacking->addStretch(1);
    p_form->insertRow(row, host);
    if (after != p_field && after->window() == p_field->window())
        QWidget::setTabOrder(p_field, after);
}

void keepUnseen(QWidget *p_widget, QWidget *p_owner)
{
    p_widget->setParent(p_owner);
    p_widget->hide();
}

bool mayDiscardLines(QWidget *p_dialog, bool p_holdsEnteredLines)
{
    if (!p_holdsEnteredLines)
        return true;
    return Prompt::ask(p_dialog, QMessageBox::Question, p_dialog->windowTitle(),
                       QCoreApplication::translate("EntryWidgets",
                                                   "The lines entered will be lost. Do you want to close without saving ?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace EntryWidgets
