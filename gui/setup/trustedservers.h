#pragma once
#include <QByteArray>
#include <QString>

/** The campaign-server certificates the user chose to trust, by their SHA-256 digests,
 *  kept in the settings store (Network/TrustedCertificates) and handed to the sharing
 *  client. A server whose certificate the system store vouches for needs none. */
class TrustedServers
{
public:
    /** Hands the stored digests to the sharing client; run before every connection. */
    static void apply();
    /** Stores the digest (once) and applies the list. */
    static void trust(const QByteArray &p_sha256);
    static bool isTrusted(const QByteArray &p_sha256);
    /** The digest as the user compares it: pairs of hex digits joined by ':'. */
    static QString fingerprintText(const QByteArray &p_sha256);
};
