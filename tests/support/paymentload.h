#pragma once
#include "campaign/amount.h"
#include "people/customer.h"
#include "people/paymentmode.h"
#include "support/clientcrowd.h"

#include <QMutex>
#include <QSemaphore>
#include <QSet>

namespace KelvorTest {

/** Clients of a campaign server that add payments, as fast as the server answers, until
 *  it stops answering (a kill). Client k pays for the campaign's customer k with its first
 *  payment mode; each payment's informations are a tag of its own, and the tags of the
 *  payments the server confirmed are kept. */
class PaymentLoad
{
public:
    PaymentLoad(int p_clients, ClientCrowd::Open p_open, const QString &p_tag)
        : m_crowd(p_clients, std::move(p_open), [](const KELVOR::Campaign &) { return QString(); })
    {
        m_crowd.start([this, p_tag](int p_client, KELVOR::Campaign &p_campaign) {
            const KELVOR::Customer *customer = p_campaign.getCustomer(uint(p_client));
            const KELVOR::PaymentMode *cash = p_campaign.getPaymentMode(0);
            for (int n = 0;; ++n) {
                const QString tag = QStringLiteral("%1 client %2 payment %3").arg(p_tag).arg(p_client).arg(n);
                if (!p_campaign.addPayment(customer, cash, KELVOR::Amount(1), QDate::currentDate(), tag))
                    return true;
                QMutexLocker guard(&m_lock);
                m_confirmed.insert(tag);
                m_confirmations.release();
            }
        });
    }

    /** Blocks until the server confirmed p_count payments, at most p_ms. */
    bool waitConfirmed(int p_count, int p_ms = 60000) { return m_confirmations.tryAcquire(p_count, p_ms); }
    /** Once the server stopped answering: waits for the clients to end. */
    void finish() { m_crowd.settle(QString(), 0); }
    QSet<QString> confirmed() const
    {
        QMutexLocker guard(&m_lock);
        return m_confirmed;
    }

private:
    ClientCrowd m_crowd;
    mutable QMutex m_lock;
    QSet<QString> m_confirmed;
    QSemaphore m_confirmations;
};

} // namespace KelvorTest
