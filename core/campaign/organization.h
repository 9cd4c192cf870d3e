#pragma once
#include "kelvor2_export.h"

#include "campaign/location.h"

#include <QImage>
#include <QString>

class QDataStream;

namespace KELVOR {

/** The organisation running the campaign: its name, address, web site and the logo
 *  shown on reports. */
class KELVOR2_EXPORT Organization
{
public:
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    Location getLocation() const { return m_location; }
    void setLocation(const Location &location) { m_location = location; }

    QString getWebSite() const { return m_webSite; }
    void setWebSite(const QString &webSite) { m_webSite = webSite; }

    /** Null when the organisation has no logo. */
    QImage getLogo() const { return m_logo; }
    void setLogo(const QImage &logo) { m_logo = logo; }

private:
    QString m_name;
    Location m_location;
    QString m_webSite;
    QImage m_logo;
};

/** Record: QString name, Location record, QString web site, then the logo in the
 *  toolkit's picture form for the stream's version (at version 11: qint32 0 for no logo,
 *  or 1 followed by PNG data). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &out, const Organization &organization);
/** Leaves the record as it was when the stream fails before the record is complete or
 *  the logo cannot be decoded. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &in, Organization &organization);

} // namespace KELVOR
