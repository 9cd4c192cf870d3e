#pragma once

#include <QString>

namespace KELVOR {

class FileDataContainer;

/** Builds a current campaign from a campaign of the program's first version (file versions
 *  "1.2" and "1.3": an INI file with French keys). The work of
 *  `FileAccess::loadCampaignVersion1`, which documents the codes. */
class Version1Import
{
public:
    static int run(const QString &p_path, FileDataContainer *p_container);
};

} // namespace KELVOR
