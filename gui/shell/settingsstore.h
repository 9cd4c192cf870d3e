#pragma once
#include <QRect>
#include <QString>

// The application settings store: the toolkit's per-user store of organisation "KELVORTech",
// application "VAQ" (set by setApplicationIdentity() before the first use). Every reader
// makes its own short-lived QSettings; none of these reports an error, and a key that
// cannot be read counts as missing.

/** Gives every missing key its default (a key is missing when its value reads as an empty
 *  text), for the running system: its primary screen, its locale, the example folder beside
 *  the program. When RecentCampaigns/MaxCount was missing the example campaigns join the
 *  recent list. */
void initDefaultSettings();
/** The same for the given primary screen geometry, system locale name ("de_DE") and folder
 *  of example campaigns. */
void initDefaultSettings(const QRect &p_primaryScreen, const QString &p_systemLocaleName,
                         const QString &p_examplesFolder);

/** True when the store of the previous major version (organisation "Orvin Dask Melloway",
 *  application "KELVOR") holds a language, that is, holds settings to take over. */
bool oldSettingsFound();
/** Takes the language, report path, currency and recent campaigns of the previous major
 *  version's store over into the store, then empties the old store. */
void convertOldSettings();
/** Empties the previous major version's store. */
void deleteOldSettings();

/** Removes every key of the store and writes it at once. */
void clearAllSettings();
