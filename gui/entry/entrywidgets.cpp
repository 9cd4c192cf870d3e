#include "entry/entrywidgets.h"

#include "foundation/prompt.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QWidget>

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
