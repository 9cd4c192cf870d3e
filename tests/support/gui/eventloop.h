#pragma once
#include <QCoreApplication>

namespace KelvorTest {

/** Lets the program's event loop run once, as it does as soon as a person's action is over
 *  (a test drives dialogs without their event loops): the views that follow the campaign
 *  show the action's changes then. */
inline void settle()
{
    QCoreApplication::processEvents();
}

} // namespace KelvorTest
