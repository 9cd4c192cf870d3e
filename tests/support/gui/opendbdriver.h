#pragma once
#include <source_location>

class QDialog;

namespace KELVOR {
class DBInfos;
}

namespace KelvorTest {

/** Types the connection data of a MySQL campaign into the dialog of File > Open Campaign >
 *  From a MySQL Database (frmOpenDB) as a person does, its port included, and presses OK.
 *  Fails the test at the caller's line, and returns false, when a field is missing or the
 *  dialog does not take OK. */
bool openMySQLDialog(QDialog &p_dialog, const KELVOR::DBInfos &p_infos,
                     std::source_location p_where = std::source_location::current());

} // namespace KelvorTest
