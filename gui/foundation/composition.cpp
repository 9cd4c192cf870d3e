/*
 * Both public queries defer to the resolver, whose constant false decides each answer.
 */
#include "foundation/composition.h"

bool resolveDwmFunctions()
{
    return false;
}

bool isCompositionEnabled()
{
    return resolveDwmFunctions();
}

bool extendFrameIntoClientArea(QWidget *, int, int, int, int)
{
    return resolveDwmFunctions();
}
