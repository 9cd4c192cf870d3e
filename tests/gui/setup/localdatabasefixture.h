#pragma once
#include "support/gui/guifixture.h"

#include "storage/localdbmanager.h"

#include <QTemporaryDir>

namespace KelvorTest {

/** The GUI fixture with a local database folder of the test's own, where the program
 *  makes and lists its local databases. */
class LocalDatabaseFixture : public GuiFixture
{
public:
    LocalDatabaseFixture() { m_ready = KELVOR::LocalDBManager::getInstance()->setPath(folder.path()); }

    /** Whether the program took the folder. */
    bool ready() const { return m_ready; }

    QTemporaryDir folder;

private:
    bool m_ready = false;
};

} // namespace KelvorTest
