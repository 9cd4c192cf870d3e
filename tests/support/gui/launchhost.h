#pragma once
#include "support/gui/standins.h"

#include <QVBoxLayout>

namespace KelvorTest {

/** A window of the program for the forms a test drives, laid out to hold them, with the
 *  launcher and stand-ins of `StandInHost`. */
class LaunchHost : public StandInHost
{
public:
    LaunchHost() { new QVBoxLayout(&window); }

    /** Puts the form into the window. */
    template <class T> T *place(T *p_form)
    {
        window.layout()->addWidget(p_form);
        return p_form;
    }
};

} // namespace KelvorTest
