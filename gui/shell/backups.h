#pragma once
#include <QString>

// Backup copies made when a campaign is opened. A copy is written beside its destination
// and renamed into place, so that an older backup stays whole until the new one is
// complete; a failed copy leaves it as it was. Failures are logged, not shown.

/** Copies the file; false when the copy could not be completed. */
bool copyFileInPlace(const QString &p_source, const QString &p_destination);
/** The campaign file's (or database-link file's) backup: its path + ".backup". */
bool backupCampaignFile(const QString &p_path);
/** Copies the folder tree below p_source into p_destination, making the folders it needs.
 *  Symbolic links are skipped, a file that cannot be copied is skipped, nothing is removed.
 *  Refused (false, nothing copied) when the source is missing or when either folder is the
 *  other or lies inside it. */
bool copyFolder(const QString &p_source, const QString &p_destination);
