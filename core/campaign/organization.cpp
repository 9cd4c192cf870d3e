#include "campaign/organization.h"

#include <QDataStream>

namespace KELVOR {

QDataStream &operator<<(QDataStream &out, const Organization &organization)
{
    out << organization.getName() << organization.getLocation() << organization.getWebSite()
        << organization.getLogo();
    return out;
}

QDataStream &operator>>(QDataStream &in, Organization &organization)
{
    QString name, webSite;
    // The location record keeps the numbers its text does not mention, so it is read
    // over the current one.
    Location location = organization.getLocation();
    QImage logo;
    in >> name >> location >> webSite >> logo;
    if (in.status() != QDataStream::Ok)
        return in;
    organization.setName(name);
    organization.setLocation(location);
    organization.setWebSite(webSite);
    organization.setLogo(logo);
    return in;
}

} // namespace KELVOR
