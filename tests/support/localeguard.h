#pragma once
#include <QLocale>

namespace KelvorTest {

/** Sets the default locale for the guard's lifetime and puts the previous one back,
 *  even when a QCOMPARE returns early. */
class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale m_saved;
};

} // namespace KelvorTest
