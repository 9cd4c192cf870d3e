#pragma once
#include <QLocale>
#include <QString>

#include <functional>

class QObject;
class QSplashScreen;
class QWidget;

// The steps of the program's start that stand on their own; main() runs them in order.

/** Names the application ("VAQ", version "2.2") and its organisation ("KELVORTech"), which
 *  locate the settings store, and makes settings be written whole or not at all. */
void setApplicationIdentity();
/** When settings of the previous major version are found, asks whether to convert or to
 *  delete them; Ignore leaves them, and the question comes back at the next start. */
void offerOldSettingsTakeover();
/** Installs the translators of the program, of the core library and of the toolkit for the
 *  language, in that order, as children of p_owner. The program and the core library read
 *  the English translation where the language has none of its own (the "C" locale too); a
 *  missing toolkit file leaves its texts as they are. */
void installTranslators(const QString &p_language, QObject *p_owner);
/** The welcome page of this release for the language, or the English one when the language
 *  has none (that one need not exist). */
QString welcomePagePath(const QString &p_language);
/** Shows the welcome page of this release; nothing when it cannot be read. While a
 *  campaign is open the page's paragraphs marked class="without-campaign" (how to open
 *  one) are left out. */
void showUpgradeWelcome(const QString &p_language, bool p_campaignOpen);
/** Shows the welcome page once after an upgrade: while General/AppVersion is below 260, then
 *  stores 260. */
void showUpgradeWelcomeOnce(const QString &p_language, bool p_campaignOpen);

/** The least time the splash screen stays up, in milliseconds. */
constexpr qint64 SplashMilliseconds = 3000;
/** Keeps the splash screen, up for p_upMilliseconds so far, up until SplashMilliseconds
 *  (no events run meanwhile), then shows p_window and closes the splash at once. */
void closeSplashOnto(QSplashScreen &p_splash, QWidget &p_window, qint64 p_upMilliseconds);

/** How a locale writes an amount with two decimals; by default its own formatting. */
using AmountFormat = std::function<QString(const QLocale &, double)>;
/** Whether amounts written in the locale (negative, large, small, with and without
 *  decimals) read back to the same values by the amount field's rule. */
bool numberFormatReadable(const QLocale &p_locale, const AmountFormat &p_format = AmountFormat());
/** Warns that amounts cannot be typed as the system writes them, only when the default
 *  locale's number format does not read back (numberFormatReadable). */
void warnAboutUnreadableNumberFormat(const AmountFormat &p_format = AmountFormat());
