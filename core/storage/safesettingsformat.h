#pragma once
#include "kelvor2_export.h"

#include <QSettings>

namespace KELVOR {

/** The format of the settings the program keeps: the toolkit's INI text, in the file and
 *  at the place the native format of a Unix system uses (extension ".conf"), but written
 *  whole or not at all.
 *
 *  The toolkit's own writer can replace a settings file with a shortened one on a full
 *  disk and report no error. Through this format every byte is checked and synced before
 *  the file is replaced: a settings file that cannot be written stays as it was and the
 *  settings' status turns to QSettings::AccessError. A settings file that could not be
 *  read is never written over, so that settings the program did not see are not lost.
 *
 *  The program makes it the default (`QSettings::setDefaultFormat`) before it reads any
 *  setting. */
class KELVOR2_EXPORT SafeSettingsFormat
{
public:
    /** The format, registered with the toolkit on the first call. */
    static QSettings::Format format();
};

} // namespace KELVOR
