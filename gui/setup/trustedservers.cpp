/*
 * Keeps certificate digests as hex texts in the settings and passes them to the network client as
 * bytes. trust() adds to the stored list and then calls apply(), so the client's list follows.
 */
#include "setup/trustedservers.h"

#include "foundation/settingkeys.h"

#include "network/networkcampaignclient.h"

#include <QList>

namespace {

QList<QByteArray> storedDigests()
{
    QList<QByteArray> digests;
    for (const QString &text : SettingKeys::TrustedCertificates.value()) {
        const QByteArray digest = QByteArray::fromHex(text.toLatin1());
        // A SHA-256 digest has 32 bytes; entries of another length are passed over.
        if (digest.size() == 32)
            digests << digest;
    }
    return digests;
}

} // namespace

void TrustedServers::apply()
{
    KELVOR::NetworkCampaignClient::setTrustedCertificates(storedDigests());
}

void TrustedServers::trust(const QByteArray &p_sha256)
{
    if (p_sha256.size() == 32 && !isTrusted(p_sha256)) {
        // Extends the stored texts themselves, so entries that storedDigests() passes over are
        // kept.
        QStringList texts = SettingKeys::TrustedCertificates.value();
        texts << QString::fromLatin1(p_sha256.toHex());
        SettingKeys::TrustedCertificates.setValue(texts);
    }
    apply();
}

bool TrustedServers::isTrusted(const QByteArray &p_sha256)
{
    return storedDigests().contains(p_sha256);
}

QString TrustedServers::fingerprintText(const QByteArray &p_sha256)
{
    // The bytes 0x0a and 0xff become "0A:FF".
    return QString::fromLatin1(p_sha256.toHex(':').toUpper());
}
