#include "catalogue/tax.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/salesfigures.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "storage/sqlstatement.h"

#include <QChar>
#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

namespace {

// The letter a QChar stands for: Latin-1 codes keep their byte, anything beyond gives 0.
char letterOf(QChar p_char)
{
    return p_char.unicode() > 0xff ? char(0) : char(quint8(p_char.unicode()));
}

QChar charOf(char p_letter)
{
    return QChar(ushort(quint8(p_letter)));
}

} // namespace

Tax::Tax() = default;

Tax::Tax(unsigned int p_id, const QString &p_name, float p_rate, Campaign *p_campaign,
         const QString &p_informations)
    : Tax(p_id, p_name, p_rate, false, p_campaign, p_informations)
{
}

Tax::Tax(unsigned int p_id, const QString &p_name, float p_rate, bool p_defaultSelected,
         Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_rate(p_rate),
      m_defaultSelected(p_defaultSelected)
{
    // A nameless tax keeps the default letter.
    if (!p_name.isEmpty())
        m_abbreviation = letterOf(p_name.at(0).toUpper());
}

Tax::Tax(const Tax &p_other) = default;

Tax &Tax::operator=(const Tax &p_other) = default;

bool Tax::operator==(const Tax &p_other) const
{
    return CampaignObject::operator==(p_other) && m_rate == p_other.m_rate
        && m_defaultSelected == p_other.m_defaultSelected;
}

void Tax::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
}

void Tax::repairObject()
{
    repairName();
}

QString Tax::getFullName() const
{
    return m_name;
}

Amount Tax::getTotalAmount() const
{
    return m_campaign ? m_campaign->getSalesFigures().taxCollected(m_id) : Amount();
}

bool Tax::setSingleLetterAbbreviation(char p_letter)
{
    if (p_letter == ' ' || (m_campaign && m_campaign->taxAbbreviationExists(p_letter)))
        return false;
    m_abbreviation = p_letter;
    return true;
}

QList<PLU *> Tax::getPLUs() const
{
    QList<PLU *> plus;
    if (!m_campaign)
        return plus;
    for (unsigned int i = 0; i < m_campaign->getNumberOfPLUs(); ++i) {
        PLU *plu = m_campaign->getPLU(i);
        if (plu->taxIsApplicable(m_id))
            plus.append(plu);
    }
    return plus;
}

uint Tax::getNumberOfPLUs() const
{
    return uint(getPLUs().size());
}

QList<Product *> Tax::getProducts() const
{
    QList<Product *> products;
    if (!m_campaign)
        return products;
    for (unsigned int i = 0; i < m_campaign->getNumberOfProducts(); ++i) {
        Product *product = m_campaign->getProduct(i);
        if (product->taxIsApplicable(m_id))
            products.append(product);
    }
    return products;
}

uint Tax::getNumberOfProducts() const
{
    return uint(getProducts().size());
}

uint Tax::getNumberOfObjects() const
{
    // Services join the count with their class.
    return getNumberOfPLUs() + getNumberOfProducts();
}

void Tax::bindFields(SqlStatement &p_statement) const
{
    p_statement.bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":abb"), QString(charOf(m_abbreviation)))
        .bind(QStringLiteral(":rate"), double(m_rate))
        .bind(QStringLiteral(":selected"), m_defaultSelected)
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":status"), m_status);
}

bool Tax::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        SqlStatement update(QStringLiteral(
            "UPDATE TTax SET Name=:name, Abbreviation=:abb, Rate=:rate, DefaultSelected=:selected, "
            "Informations=:infos, Status=:status WHERE ID=:id"));
        bindFields(update);
        update.bind(QStringLiteral(":id"), m_id);
        result = update.exec();
    }
    notifyModified();
    return result;
}

bool Tax::insertIntoDatabase()
{
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TTax(ID, Name, Abbreviation, Rate, DefaultSelected, Informations, Status) "
        "VALUES(:id, :name, :abb, :rate, :selected, :infos, :status)"));
    insert.bind(QStringLiteral(":id"), m_id);
    bindFields(insert);
    return insert.exec();
}

bool Tax::loadFromDatabase(uint p_id)
{
    SqlStatement select(QStringLiteral(
        "SELECT ID, Name, Abbreviation, Rate, DefaultSelected, Informations, Status FROM TTax "
        "WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    if (!select.exec() || !select.next())
        return false;
    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    const QString abbreviation = select.value(2).toString();
    m_abbreviation = abbreviation.isEmpty() ? char(0) : letterOf(abbreviation.at(0));
    m_rate = float(select.value(3).toDouble());
    m_defaultSelected = select.value(4).toBool();
    m_informations = select.value(5).toString();
    m_status = select.value(6).toBool();
    return true;
}

bool Tax::deleteFromDatabase()
{
    SqlStatement remove(QStringLiteral("DELETE FROM TTax WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return remove.exec();
}

QDataStream &operator<<(QDataStream &p_stream, const Tax &p_tax)
{
    writeCommonRecord(p_stream, p_tax);
    p_stream << p_tax.getRate() << p_tax.isDefaultSelected() << p_tax.isActive()
             << charOf(p_tax.getSingleLetterAbbreviation());
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Tax &p_tax)
{
    readCommonRecord(p_stream, p_tax);
    p_stream >> p_tax.m_rate >> p_tax.m_defaultSelected >> p_tax.m_status;
    if (p_tax.getDataVersion() >= 201) {
        QChar abbreviation;
        p_stream >> abbreviation;
        p_tax.m_abbreviation = letterOf(abbreviation);
    }
    return p_stream;
}

} // namespace KELVOR
