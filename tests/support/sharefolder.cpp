/*
 * Returns a folder path fixed at compile time.
 */
#include "support/sharefolder.h"

namespace KelvorTest {

QString shareFolder()
{
    // The macro must expand to a string literal.
    return QStringLiteral(KELVOR_SHARE_DIR);
}

} // namespace KelvorTest
