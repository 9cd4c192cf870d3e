/*
 * Turns the window's side-by-side splitters vertical in one pass and signals each one turned.
 * Those already vertical are skipped and send no signal; false means none was turned.
 */
#include "foundation/stackingsplitter.h"

StackingSplitter::StackingSplitter(QWidget *p_parent) : QSplitter(Qt::Horizontal, p_parent) {}

bool StackingSplitter::standAllBelow(QWidget *p_window)
{
    bool stood = false;
    const QList<StackingSplitter *> splitters = p_window->findChildren<StackingSplitter *>();
    for (StackingSplitter *splitter : splitters) {
        if (splitter->orientation() != Qt::Horizontal)
            continue;
        splitter->setOrientation(Qt::Vertical);
        Q_EMIT splitter->stoodBelow();
        stood = true;
    }
    return stood;
}
