#pragma once
#include <QDate>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QTime>

namespace KELVOR {
class Amount;
class Campaign;
class Location;
class LoginInfos;
class POSButtonContent;
class Quantity;
} // namespace KELVOR

namespace KelvorTest {

/** Fills an empty campaign of any storage format with random objects of every type and
 *  random settings, the same for the same seed: for round trips through the storages.
 *
 *  Every object is placed through the campaign's container, as a reader places it (a
 *  database campaign writes it at once), after the objects it names, and holds what every
 *  storage keeps: texts with quotes, commas, line breaks, accents and characters beyond the
 *  basic plane, whole seconds, amounts and quantities in ten-thousandths, pictures, and
 *  every list of its record (taxes, lines, conditions, touches). Ids are unique per type.
 *
 *  At scale 1 the campaign holds about 3,500 objects; the counts grow with the scale. */
class RandomCampaign
{
public:
    /** How amounts and percentages are typed: any ten-thousandths and two decimals (what
     *  storages keep), or as the program's fields take them, amounts in cents and
     *  percentages with three decimals (what a user's campaign holds). */
    enum class Typing { Storable, AsFieldsTakeThem };

    explicit RandomCampaign(quint32 p_seed, double p_scale = 1.0, Typing p_typing = Typing::Storable);

    /** Fills the campaign; false with the reason in `p_error` when it refused an object. */
    bool fill(KELVOR::Campaign &p_campaign, QString &p_error);

    /** Objects placed by the last `fill`. */
    int placedObjects() const { return m_placed; }

private:
    int count(int p_atScaleOne) const;
    int between(int p_low, int p_high);
    bool chance(int p_percent);
    QString text(int p_maxLength = 12);
    QString word();
    KELVOR::Amount amount(double p_max);
    KELVOR::Quantity quantity(double p_max);
    float rate();
    QDate date();
    QTime time();
    QImage picture();
    KELVOR::Location location();
    KELVOR::LoginInfos login();
    KELVOR::POSButtonContent button();

    void fillSettings(KELVOR::Campaign &p_campaign);
    bool fillObjects(KELVOR::Campaign &p_campaign, QString &p_error);

    QRandomGenerator m_random;
    double m_scale;
    Typing m_typing;
    int m_placed = 0;
};

} // namespace KelvorTest
