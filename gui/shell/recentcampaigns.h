#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The campaigns opened last, most recent first, kept in the settings store under
// RecentCampaigns/List and never longer than RecentCampaigns/MaxCount (below 0 counts as
// 0). Paths are compared exactly, case included. None of these reports an error.

/** The list as stored, after taking over the older form (RecentCampaigns/1 to /5) when
 *  RecentCampaigns/1 holds a text. May hold empty entries; callers that show it drop them. */
QStringList recentCampaigns();
/** Puts the path at the head (moving it when present), drops empty entries, trims the tail
 *  to MaxCount and stores the list. */
void addRecentCampaign(const QString &p_path);
/** Removes every entry equal to the path and stores the list. */
void removeRecentCampaign(const QString &p_path);
/** The local database number an entry names, by the reference the program opens it by:
 *  what is left once every "localdb:" is taken out reads as a whole number (as the command
 *  line gives one, "12", or the recent list, "localdb:12"). Nothing for a campaign file. */
std::optional<int> localDatabaseOf(const QString &p_entry);
/** How the recent lists show a local database entry: the campaign's name and the file it
 *  is stored in, "Spring fair (/data/database/0.db)", or "Local database 0 (...)" when
 *  no name is known. Nothing for a campaign file, which each list shows its own way. */
std::optional<QString> localDatabaseText(const QString &p_entry);
/** Adds each campaign file (name ending in ".kvl") of the folder, in name order, so that the
 *  last ones in that order lead the list. A missing folder adds nothing. */
void addExampleCampaigns(const QString &p_folder);
