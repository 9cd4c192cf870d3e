/*
 * Builds the bytes of a campaign file as a given older version laid them out, for tests that read
 * old files. A test sets the header fields, puts callbacks into lists and calls bytes(), which
 * writes the header, then each list through writeList(). The static record writers are meant to be
 * called from those callbacks, which receive the stream and the version. One version number steers
 * it all: the header, the choice of lists and the fields of each record. Because the format has no
 * field names, the order of the writes is the format itself.
 */
#pragma once
#include "campaign/amount.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "people/permissions.h"

#include <QByteArray>
#include <QDataStream>
#include <QDate>
#include <QImage>
#include <QStringList>
#include <QTime>
#include <functional>
#include <map>

namespace KelvorTest {

/** Writes campaign files in the layout of an older file version, record by record as the
 *  writers of that version did, so that tests read every version the program ever wrote
 *  without any file of those versions. Lists are given by filling callbacks; a list left
 *  out is written empty. */
class OldCampaignFile
{
public:
    using Records = std::function<int(QDataStream &, qint32 version)>;

    // The version is fixed for the object's life, while header fields and lists may change until
    // bytes() is called. The number is not checked: it just decides which comparisons below hold.
    explicit OldCampaignFile(qint32 p_version) : m_version(p_version) {}

    // Header values (each written only by the versions that hold it).
    QString name = QStringLiteral("Old fair");
    // Written up to version 240 only; from 241 the currency takes its place. Version 212 writes
    // the sign alone, 240 the sign and signBefore, 241 just the currency.
    QString sign = QStringLiteral("$");
    bool signBefore = false;
    KELVOR::Currency currency{120, QStringLiteral("Pound"), QStringLiteral("GBP"),
                              QStringLiteral("£"), KELVOR::Currency::SignBefore};
    bool allowModifIfDelivered = true;
    bool allowVendorLogin = false;
    bool allowNameModification = false;
    bool allowIDModification = true;
    bool allowSellingProducts = true;
    KELVOR::Permissions permissions;
    QStringList loginLogs{QStringLiteral("Admin ann has logged in")};
    QDate creationDate{2009, 5, 17};

    /** Lists by their ObjectType number; 2 before 210 is the old product list. Each
     *  callback writes its records and returns their count. */
    std::map<int, Records> lists;

    // Each call builds the whole file anew and calls the list callbacks again, so a callback that
    // counts or captures state runs once per call.
    QByteArray bytes() const
    {
        using namespace KELVOR;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(204119) << m_version;
        // Fixes how Qt encodes its types: with this setting a float takes four bytes and a QDate a
        // 32-bit day number, where newer settings write both wider. The two integers above are
        // encoded alike under every setting, so they may stand before it. writeList() must use the
        // same setting for its records.
        out.setVersion(QDataStream::Qt_4_5);
        const qint32 v = m_version;
        out << name << QStringLiteral("style.css");
        if (v >= 241)
            out << currency;
        else
            out << sign;
        if (v >= 213 && v <= 240)
            out << signBefore;
        if (v >= 221)
            out << allowModifIfDelivered << allowVendorLogin;
        if (v >= 223)
            out << allowNameModification << allowIDModification;
        if (v >= 266)
            out << allowSellingProducts;
        // These parts are written by the program's own stream operators, so a change to one of
        // those operators changes the bytes made here too.
        out << true << Organization() << permissions << CustomIDs();
        if (v >= 230)
            out << BarcodeTypes();
        // Version 234 alone has this block of plain values; from 235 a default POSLayout stands in
        // its place, and up to 233 nothing does.
        if (v == 234)
            out << qint32(4) << qint32(5) << QStringLiteral("Till") << qint32(0);
        else if (v > 234)
            out << POSLayout();
        if (v >= 222)
            out << loginLogs;
        if (v >= 225)
            out << creationDate;
        if (v >= 242) {
            // The count must equal the loop's bound, since a reader takes that many numbers. The
            // values run from 200 to 227, all different, so a shifted read shows.
            out << qint32(28);
            for (int i = 0; i < 28; ++i)
                out << qint32(200 + i);
        }
        // The lists in the order of the file, as each version held them.
        QList<int> order{0, 1, 2};
        // Later lists are slotted in between the old ones, not just added at the end. Version 205
        // gives 0 to 6, 8 to 11, 13, 15, 16, 12; version 210 puts 18 after 2, 19 and 21 after 5,
        // and 20 after 12. A callback under a number that is not in the order for its version is
        // never called.
        if (v >= 210)
            order << 18;
        order << 3 << 4 << 5;
        if (v >= 210)
            order << 19 << 21;
        order << 6 << 8 << 9 << 10 << 11 << 13 << 15 << 16 << 12;
        if (v >= 210)
            order << 20;
        if (v >= 220)
            order << 22 << 23 << 24;
        if (v >= 250)
            order << 26;
        if (v >= 260)
            order << 27;
        // Every list in the order gets at least its count, even without a callback, because a
        // reader finds the next list only by its position.
        for (int type : order)
            writeList(out, type);
        return bytes;
    }

    // Records of the old layouts ------------------------------------------------------------

    static void common(QDataStream &p_out, quint32 p_id, const QString &p_name,
                       const QString &p_informations = QString())
    {
        // The common start of all the records below. The null image is written too, since its
        // place in the record must be filled.
        p_out << qint32(p_id) << p_name << p_informations << QImage();
    }

    /** The product record of files before 210: a product and its PLU in one. */
    static void oldProduct(QDataStream &p_out, qint32 p_version, quint32 p_id, const QString &p_name,
                           quint32 p_category, double p_base, double p_sold, QList<quint32> p_taxes)
    {
        common(p_out, p_id, p_name, QStringLiteral("about ") + p_name);
        p_out << qint32(p_category) << qint32(5);
        // Before 202 prices are four-byte floats, so 1.20 is stored as about 1.20000005; from 202
        // they are Amounts. A test that compares prices of both layouts must allow for that.
        if (p_version >= 202)
            p_out << KELVOR::Amount(p_base) << KELVOR::Amount(p_sold);
        else
            p_out << float(p_base) << float(p_sold);
        p_out << quint32(p_taxes.size());
        for (quint32 tax : p_taxes)
            p_out << tax;
        // The last text is derived from the id, so product 7 gets "P-7" and a test can tell which
        // record it read.
        p_out << true << QStringLiteral("P-") + QString::number(p_id);
    }

    // The product record from 210 on. Fields of later versions follow at the end in rising order
    // of version, so a new one belongs after the last condition. Only id, name and the two prices
    // vary between products.
    static void product(QDataStream &p_out, qint32 p_version, quint32 p_id, const QString &p_name,
                        double p_base, double p_sold)
    {
        common(p_out, p_id, p_name);
        p_out << qint32(1) << qint32(5) << qint32(1000) << KELVOR::Amount(p_base)
              << KELVOR::Amount(p_sold) << true << QString();
        if (p_version >= 212)
            p_out << KELVOR::Quantity(1);
        if (p_version >= 221)
            p_out << KELVOR::Quantity(0);
        if (p_version >= 225)
            p_out << QString();
        if (p_version >= 266)
            p_out << false << KELVOR::Quantity(1) << quint32(0);
        if (p_version >= 269)
            p_out << KELVOR::Quantity(0);
    }

    static void plu(QDataStream &p_out, qint32 p_version, quint32 p_id, const QString &p_name,
                    double p_price, QList<quint32> p_taxes, quint32 p_productId)
    {
        common(p_out, p_id, p_name);
        p_out << qint32(1) << KELVOR::Amount(p_price) << quint32(p_taxes.size());
        for (quint32 tax : p_taxes)
            p_out << tax;
        p_out << true << QString();
        if (p_version >= 224)
            p_out << true;
        if (p_version >= 225)
            p_out << KELVOR::Amount();
        // Every PLU refers to one product, p_productId, with a quantity of 1, whatever the
        // version.
        p_out << qint32(1) << qint32(p_productId) << KELVOR::Quantity(1);
        if (p_version >= 232)
            p_out << KELVOR::POSButtonContent();
    }

    static void category(QDataStream &p_out, qint32 p_version, quint32 p_id, const QString &p_name)
    {
        common(p_out, p_id, p_name, QStringLiteral("shelf ") + p_name);
        p_out << true;
        if (p_version >= 243)
            p_out << QString();
        if (p_version >= 262)
            p_out << qint32(0);
    }

    static void tax(QDataStream &p_out, qint32 p_version, quint32 p_id, const QString &p_name,
                    float p_rate)
    {
        common(p_out, p_id, p_name);
        // The parameter's type sets the width: a rate passed as a double is narrowed to float
        // before it is written, as the record holds four bytes here.
        p_out << p_rate << false << true;
        if (p_version >= 201)
            p_out << QChar(u'T');
    }

    /** An order of one PLU line; from 231 the line stores p_storedRates. */
    static void order(QDataStream &p_out, qint32 p_version, quint32 p_id, quint32 p_pluId,
                      quint32 p_quantity, QList<QPair<quint32, float>> p_storedRates)
    {
        common(p_out, p_id, QString());
        p_out << qint32(100) << qint32(100) << QTime(10, 0) << QDate(2009, 5, 18) << QString()
              << qint32(0) << qint32(1);
        p_out << qint32(p_pluId);
        // A plain integer before 266, a Quantity from then on; both stand for the same p_quantity.
        if (p_version >= 266)
            p_out << KELVOR::Quantity(p_quantity);
        else
            p_out << qint32(p_quantity);
        p_out << false;
        if (p_version >= 210)
            p_out << KELVOR::Amount() << qint32(0) << KELVOR::Amount(9.99);
        else
            p_out << 0.0f;
        if (p_version >= 220)
            p_out << qint32(0);
        if (p_version >= 231) {
            // The count comes first, then id and rate in turn: one pair of 100 and 7.5 makes 12
            // bytes, four each for the count, the id and the rate. Before 231 p_storedRates is
            // ignored.
            p_out << quint32(p_storedRates.size());
            for (const auto &rate : p_storedRates)
                p_out << rate.first << rate.second;
        }
        // The versions stop rising here, because the values that follow are the end of the order
        // and came earlier than this one. Sorting the conditions by version would break the
        // layout.
        if (p_version >= 266)
            p_out << qint32(0);
        // The same tail that withWholeOrderDiscount() patches in a current record: discount id and
        // amount, then delivery address, then invoice id.
        if (p_version >= 210)
            p_out << qint32(0) << KELVOR::Amount();
        if (p_version >= 225)
            p_out << KELVOR::Location();
        if (p_version >= 269)
            p_out << quint32(0);
    }

    static void paymentMode(QDataStream &p_out, quint32 p_id, const QString &p_name)
    {
        common(p_out, p_id, p_name);
        p_out << true;
    }

    static void cashAdjustment(QDataStream &p_out, qint32 p_version, quint32 p_id,
                               quint32 p_paymentModeId)
    {
        common(p_out, p_id, QString());
        // 2.5 has an exact float form, so both layouts give the same value when read.
        if (p_version >= 202)
            p_out << KELVOR::Amount(2.5);
        else
            p_out << 2.5f;
        p_out << QDate(2009, 5, 19);
        // Before 225 the record holds no payment mode and p_paymentModeId is ignored.
        if (p_version >= 225)
            p_out << qint32(p_paymentModeId);
    }

    /** A user; from 220 with p_permissions of its own. */
    static void user(QDataStream &p_out, qint32 p_version, quint32 p_id,
                     const KELVOR::Permissions &p_permissions)
    {
        common(p_out, p_id, QStringLiteral("Ames"));
        KELVOR::LoginInfos login;
        login.setLogin(QStringLiteral("ann"));
        p_out << QStringLiteral("Ann") << login << qint32(1);
        if (p_version >= 220)
            p_out << p_permissions;
    }

private:
    void writeList(QDataStream &p_out, int p_type) const
    {
        const auto found = lists.find(p_type);
        if (found == lists.end()) {
            // A missing list is a zero count and nothing more.
            p_out << quint32(0);
            return;
        }
        // The count stands before the records: write them aside first.
        QByteArray records;
        QDataStream recordStream(&records, QIODevice::WriteOnly);
        recordStream.setVersion(QDataStream::Qt_4_5);
        // The callback's return value is taken as it is. It must equal the number of records
        // written, or a reader would take the bytes of one list for another.
        const int count = found->second(recordStream, m_version);
        p_out << quint32(count);
        // Raw, because streaming the QByteArray with << would put its length between the count and
        // the first record.
        p_out.writeRawData(records.constData(), int(records.size()));
    }

    // Goes into the header and to every callback, which keeps the records in step with the version
    // the file declares.
    qint32 m_version;
};

} // namespace KelvorTest
