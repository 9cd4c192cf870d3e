#pragma once
#include <QString>

namespace KelvorTest {

/** The project's data folder in the source tree (share/), as the tests read it. Only its
 *  source names the absolute path: the other tests compile the same wherever the tree is
 *  checked out. */
QString shareFolder();

} // namespace KelvorTest
