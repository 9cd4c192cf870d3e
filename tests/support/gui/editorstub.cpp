/*
 * Gives a test a launcher over the program's launch table and swaps chosen editors for stubs.
 */
#include "support/gui/editorstub.h"

#include "shell/launchtable.h"

namespace KelvorTest {

LauncherHost::LauncherHost() : launcher(new Launcher(launchTable(), &window)) {}

void LauncherHost::stub(const char *p_id, EditorStub::Edit p_edit)
{
    // The factory keeps its own copy of p_edit, since it runs after stub() has returned.
    launcher->setFactory(QString::fromLatin1(p_id), [p_edit](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
        return new EditorStub(p_in, p_edit, p_parent);
    });
}

} // namespace KelvorTest
