#include "network/networkcampaignclient.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/logging.h"
#include "network/campaignpayload.h"
#include "network/networkdatacontainer.h"
#include "network/settingschange.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <algorithm>
#include <memory>

namespace KELVOR {

namespace {

QList<QByteArray> &trustedDigests()
{
    static QList<QByteArray> digests;
    return digests;
}

/** The errors that only say the certificate is not vouched for by the system store; a
 *  certificate the user trusts by its fingerprint is accepted despite them. */
bool onlyUnvouched(const QList<QSslError> &p_errors)
{
    for (const QSslError &error : p_errors) {
        switch (error.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::HostNameMismatch:
            break;
        default:
            return false;
        }
    }
    return true;
}

QString fingerprintText(const QByteArray &p_digest)
{
    return QString::fromLatin1(p_digest.toHex(':').toUpper());
}

/** The key of a change of one object, and of one setting: a forwarded change of the same
 *  key that arrives while this client's own awaits its answer is the older one. */
QString objectKey(ObjectType p_type, quint32 p_id)
{
    return QStringLiteral("%1/%2").arg(int(p_type)).arg(p_id);
}

QString settingKey(SharingCommand p_command)
{
    return QString::number(qint32(p_command));
}

/** The stream of a frame body, placed after its command. */
struct FrameIn
{
    explicit FrameIn(const QByteArray &p_body) : stream(p_body), command(SharingProtocol::readCommand(stream)) {}
    QDataStream stream;
    SharingCommand command;
};

} // namespace

NetworkCampaignClient::NetworkCampaignClient(const QString &p_campaignName,
                                             NetworkDataContainer *p_container)
    : QSslSocket(p_container), m_campaignName(p_campaignName), m_container(p_container)
{
    setProtocol(QSsl::TlsV1_2OrLater);
    setPeerVerifyMode(QSslSocket::VerifyPeer);
    connect(this, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &p_errors) {
        const QSslCertificate certificate = peerCertificate();
        const QByteArray digest = certificate.digest(QCryptographicHash::Sha256);
        if (!certificate.isNull() && trustedDigests().contains(digest) && onlyUnvouched(p_errors)) {
            ignoreSslErrors(p_errors);
            return;
        }
        m_untrustedFingerprint = certificate.isNull() ? QString() : fingerprintText(digest);
        m_unvouchedDigest = !certificate.isNull() && onlyUnvouched(p_errors) ? digest : QByteArray();
    });
}

NetworkCampaignClient::~NetworkCampaignClient() = default;

void NetworkCampaignClient::setTrustedCertificates(const QList<QByteArray> &p_sha256Digests)
{
    trustedDigests() = p_sha256Digests;
}

QList<QByteArray> NetworkCampaignClient::trustedCertificates()
{
    return trustedDigests();
}

bool NetworkCampaignClient::connectEncrypted(const QString &p_host, unsigned int p_port)
{
    if (p_port > 65535) {
        setErrorString(tr("Invalid port %1").arg(p_port));
        return false;
    }
    connectToHostEncrypted(p_host, quint16(p_port));
    if (waitForEncrypted(TIMEOUT)) {
        // Changes are small frames, each awaited: none may wait for the one before it to be acknowledged.
        setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }
    if (!m_untrustedFingerprint.isEmpty())
        setErrorString(tr("The server's certificate is not trusted (SHA-256 fingerprint %1).")
                           .arg(m_untrustedFingerprint));
    abort();
    return false;
}

void NetworkCampaignClient::setCommunicationFailure(const QString &p_text)
{
    setErrorString(p_text);
}

bool NetworkCampaignClient::waitForFrame(QByteArray &p_body)
{
    for (;;) {
        switch (m_reader.next(p_body)) {
        case FrameReader::Result::Frame:
            return true;
        case FrameReader::Result::Oversized:
            abort();
            setCommunicationFailure(tr("Communication error"));
            return false;
        case FrameReader::Result::Incomplete:
            break;
        }
        if (bytesAvailable() == 0 && !waitForReadyRead(TIMEOUT))
            return false;
        m_reader.append(readAll());
    }
}

bool NetworkCampaignClient::request(const QByteArray &p_frame, QByteArray &p_answer,
                                    SharingCommand &p_command)
{
    write(p_frame);
    flush();
    if (!waitForFrame(p_answer))
        return false;
    p_command = FrameIn(p_answer).command;
    return true;
}

bool NetworkCampaignClient::connectAndCheckVersion(const QString &p_host, unsigned int p_port)
{
    if (!connectEncrypted(p_host, p_port))
        return false;
    QByteArray answer;
    SharingCommand command{};
    const QByteArray version = SharingProtocol::frame(
        SharingCommand::Version, [](QDataStream &p_out) { p_out << SharingProtocol::version(); });
    if (!request(version, answer, command))
        return false;
    FrameIn in(answer);
    bool equal = false;
    QString serverVersion;
    in.stream >> equal >> serverVersion;
    if (command != SharingCommand::Version || in.stream.status() != QDataStream::Ok) {
        setCommunicationFailure(tr("Communication error"));
        return false;
    }
    if (!equal) {
        setCommunicationFailure(
            QStringLiteral("Server version does not match client version (Server version %1).")
                .arg(serverVersion));
        return false;
    }
    return true;
}

QStringList NetworkCampaignClient::getServerCampaignList(const QString &p_host, unsigned int p_port,
                                                         bool &p_ok, QString &p_error)
{
    return getServerCampaignList(p_host, p_port, p_ok, p_error, nullptr);
}

QStringList NetworkCampaignClient::getServerCampaignList(const QString &p_host, unsigned int p_port,
                                                         bool &p_ok, QString &p_error, QByteArray *p_unvouched)
{
    p_ok = false;
    if (p_unvouched)
        p_unvouched->clear();
    NetworkCampaignClient client(QString(), nullptr);
    QByteArray answer;
    SharingCommand command{};
    if (!client.connectAndCheckVersion(p_host, p_port)
        || !client.request(SharingProtocol::frame(SharingCommand::ListCampaigns), answer, command)) {
        p_error = client.errorString();
        if (p_unvouched)
            *p_unvouched = client.m_unvouchedDigest;
        return {};
    }
    FrameIn list(answer);
    if (command == SharingCommand::Error) {
        p_error = tr("Unknown Error");
        return {};
    }
    qint32 count = 0;
    list.stream >> count;
    QStringList names;
    for (qint32 i = 0; i < count && list.stream.status() == QDataStream::Ok; ++i) {
        QString name;
        list.stream >> name;
        names << name;
    }
    if (command != SharingCommand::CampaignList || list.stream.status() != QDataStream::Ok) {
        p_error = tr("Communication error");
        return {};
    }
    client.disconnectFromHost();
    p_ok = true;
    return names;
}

bool NetworkCampaignClient::connectToServer(const QString &p_host, unsigned int p_port,
                                            const QString &p_login, const QString &p_password)
{
    if (!connectAndCheckVersion(p_host, p_port))
        return false;
    QByteArray answer;
    SharingCommand command{};

    // Opening, then the login: both are answered 100, or 110 with a code.
    const auto accepted = [&](const QByteArray &p_frame) {
        if (!request(p_frame, answer, command))
            return false;
        FrameIn reply(answer);
        if (command == SharingCommand::Error) {
            qint32 code = 0;
            reply.stream >> code;
            m_lastCommunicationError = code;
            return false;
        }
        if (command != SharingCommand::Done) {
            setCommunicationFailure(tr("Communication error"));
            return false;
        }
        return true;
    };
    if (!accepted(SharingProtocol::frame(SharingCommand::OpenCampaign,
                                         [&](QDataStream &p_out) { p_out << m_campaignName; })))
        return false;
    if (p_login.isEmpty())
        return true;
    return accepted(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
        p_out << m_campaignName << p_login << p_password;
    }));
}

bool NetworkCampaignClient::loadData()
{
    if (!m_container)
        return false;
    QByteArray answer;
    SharingCommand command{};
    if (!request(SharingProtocol::frame(SharingCommand::SendCampaign,
                                        [&](QDataStream &p_out) { p_out << m_campaignName; }),
                 answer, command))
        return false;
    FrameIn in(answer);
    if (command == SharingCommand::Error) {
        qint32 code = 0;
        in.stream >> code;
        m_lastCommunicationError = code;
        return false;
    }
    auto payload = std::make_unique<CampaignPayload>();
    if (command != SharingCommand::WholeCampaign || !payload->read(in.stream, m_container->getCampaign())) {
        setCommunicationFailure(tr("Communication error"));
        return false;
    }

    NetworkDataContainer &c = *m_container;
    c.m_campaignName = payload->name;
    c.m_reportStyle = payload->reportStyle;
    c.copyCurrency(&payload->currency);
    c.m_allowModifIfDelivered = payload->allowModifIfDelivered;
    c.m_allowVendorLogin = payload->allowVendorLogin;
    c.m_allowNameModification = payload->allowNameModification;
    c.m_allowIDModification = payload->allowIDModification;
    // The web interface of a shared campaign stays off.
    c.m_organization = payload->organization;
    c.m_permissions = payload->permissions;
    c.m_customIDs = payload->customIDs;
    c.m_barcodeTypes = payload->barcodeTypes;
    c.m_posLayout = payload->posLayout;
    c.m_loginLogs = payload->loginLogs;
    c.m_creationDate = payload->creationDate;
    c.m_startIDs = payload->startIDs;
    for (int index = 0; index < NumberOfObjectTypes; ++index) {
        const ObjectType type = intToObjectType(uint(index));
        if (!SharingProtocol::travels(type))
            continue;
        for (auto &object : payload->takeObjects(type)) {
            c.listOf(type).append(object.release());
            Q_EMIT c.objectAdded(type);
        }
    }
    Q_EMIT c.currencyChanged();
    Q_EMIT c.customIDsChanged();

    m_live = true;
    connect(this, &QIODevice::readyRead, this, &NetworkCampaignClient::processIncomingData);
    processIncomingData();
    return true;
}

void NetworkCampaignClient::processIncomingData()
{
    if (!m_live)
        return;
    m_reader.append(readAll());
    QByteArray body;
    for (;;) {
        switch (m_reader.next(body)) {
        case FrameReader::Result::Incomplete:
            return;
        case FrameReader::Result::Oversized:
            qCWarning(lcNetwork) << "oversized frame from the server: connection closed";
            m_live = false;
            abort();
            return;
        case FrameReader::Result::Frame:
            // Taken off the reader first: a listener of the signals it raises may send a
            // change and wait, which reads the frames after it.
            handleLiveFrame(body);
            break;
        }
    }
}

void NetworkCampaignClient::handleLiveFrame(const QByteArray &p_body)
{
    FrameIn in(p_body);
    if (in.command == SharingCommand::Done || in.command == SharingCommand::Error) {
        qint32 code = 0;
        if (in.command == SharingCommand::Error)
            in.stream >> code;
        // An answer nobody waits for any more (its wait timed out) still takes its turn.
        if (m_answersReceived >= m_changesSent)
            return;
        const quint64 sequence = m_answersReceived++;
        m_answers[sequence] = code;
        // The change is kept or taken back here, at its place among the others' changes.
        const auto pending = m_pending.find(sequence);
        if (pending != m_pending.end()) {
            const Pending request = std::move(pending->second);
            m_pending.erase(pending);
            if (code == 0 && request.accepted)
                request.accepted(in.stream);
            else if (code != 0 && request.refused)
                request.refused();
        }
        return;
    }
    QString name;
    in.stream >> name;
    if (in.stream.status() == QDataStream::Ok && name == m_campaignName)
        applyForwarded(in.command, in.stream);
}

// Another client's change moves the campaign's cached money totals as a local one does.
// Refreshing walks the whole campaign, so it is skipped for the kinds that carry no money.
void NetworkCampaignClient::refreshCampaignTotals(ObjectType p_type)
{
    static constexpr ObjectType moneyless[] = {
        ObjectType::Customer,  ObjectType::CustomerCat, ObjectType::VendorCat,   ObjectType::ProductCat,
        ObjectType::PLUCat,    ObjectType::PaymentMode, ObjectType::Supplier,    ObjectType::User,
        ObjectType::Donator};
    if (std::find(std::begin(moneyless), std::end(moneyless), p_type) != std::end(moneyless))
        return;
    if (Campaign *campaign = m_container->getCampaign())
        campaign->recalculateAmounts();
}

void NetworkCampaignClient::applyForwarded(SharingCommand p_command, QDataStream &p_in)
{
    NetworkDataContainer &c = *m_container;
    const auto whole = [&] { return p_in.status() == QDataStream::Ok; };
    if (SettingsChange::carries(p_command) && awaited(settingKey(p_command)))
        return;
    switch (p_command) {
    case SharingCommand::ObjectModified: {
        qint32 typeNumber = 0;
        qint32 position = 0;
        p_in >> typeNumber >> position;
        const ObjectType type = intToObjectType(uint(typeNumber));
        if (!whole() || !SharingProtocol::travels(type))
            return;
        std::unique_ptr<CampaignObject> received(readObjectFromStream(p_in, type, c.getCampaign()));
        CampaignObject *stored = received ? c.findObjectById(type, received->getId()) : nullptr;
        // Older than this client's own change of the object, which the server applies after it.
        if (!stored || awaited(objectKey(type, received->getId())))
            return;
        assignObject(type, stored, received.get());
        refreshCampaignTotals(type);
        Q_EMIT objectModified(type);
        return;
    }
    case SharingCommand::ObjectAdded: {
        qint32 typeNumber = 0;
        p_in >> typeNumber;
        const ObjectType type = intToObjectType(uint(typeNumber));
        if (!whole() || !SharingProtocol::travels(type))
            return;
        std::unique_ptr<CampaignObject> received(readObjectFromStream(p_in, type, c.getCampaign()));
        if (!received)
            return;
        c.listOf(type).append(received.release());
        refreshCampaignTotals(type);
        Q_EMIT objectAdded(type);
        return;
    }
    case SharingCommand::ObjectRemoved: {
        qint32 typeNumber = 0;
        qint32 position = 0;
        quint32 id = 0;
        p_in >> typeNumber >> position >> id;
        const ObjectType type = intToObjectType(uint(typeNumber));
        if (!whole() || !SharingProtocol::travels(type))
            return;
        // Found by id: positions may differ while this client's own changes are answered.
        const CampaignObject *stored = c.findObjectById(type, id);
        if (stored)
            c.keepRemoved(c.listOf(type).takeAt(c.positionOf(type, stored)));
        refreshCampaignTotals(type);
        Q_EMIT objectRemoved(type);
        return;
    }
    case SharingCommand::ReportStyleChanged: {
        QString style;
        p_in >> style;
        if (whole())
            c.m_reportStyle = style;
        return;
    }
    case SharingCommand::OrganizationChanged: {
        Organization organization;
        p_in >> organization;
        if (whole())
            c.m_organization = organization;
        return;
    }
    case SharingCommand::CustomIDsChanged: {
        CustomIDs ids;
        p_in >> ids;
        if (!whole())
            return;
        c.m_customIDs = ids;
        Q_EMIT customIDsChanged();
        return;
    }
    case SharingCommand::PermissionsChanged: {
        Permissions permissions;
        p_in >> permissions;
        if (whole())
            c.m_permissions = permissions;
        return;
    }
    case SharingCommand::BarcodeTypesChanged: {
        BarcodeTypes types;
        p_in >> types;
        if (whole())
            c.m_barcodeTypes = types;
        return;
    }
    case SharingCommand::POSLayoutChanged: {
        POSLayout layout;
        layout.setDataVersion(CurrentDataVersion);
        p_in >> layout;
        if (whole())
            c.m_posLayout = layout;
        return;
    }
    case SharingCommand::CurrencyChanged: {
        Currency currency;
        p_in >> currency;
        if (!whole())
            return;
        currency.setCampaign(c.getCampaign());
        c.copyCurrency(&currency);
        Q_EMIT currencyChanged();
        return;
    }
    case SharingCommand::StartIDsChanged:
        CampaignPayload::readStartIDs(p_in, c.m_startIDs);
        return;
    case SharingCommand::AllowsChanged: {
        bool flags[4] = {};
        p_in >> flags[0] >> flags[1] >> flags[2] >> flags[3];
        if (!whole())
            return;
        c.m_allowVendorLogin = flags[0];
        c.m_allowModifIfDelivered = flags[1];
        c.m_allowNameModification = flags[2];
        c.m_allowIDModification = flags[3];
        return;
    }
    default:
        return;
    }
}

bool NetworkCampaignClient::awaitAnswer(quint64 p_sequence)
{
    processIncomingData();
    while (m_answersReceived <= p_sequence && state() == QAbstractSocket::ConnectedState) {
        if (!waitForReadyRead(TIMEOUT))
            break;
        processIncomingData();
    }
    const auto answer = m_answers.find(p_sequence);
    if (answer == m_answers.end()) {
        // A late acceptance must not store what its caller now takes back.
        const auto pending = m_pending.find(p_sequence);
        if (pending != m_pending.end()) {
            const std::function<void()> refused = std::move(pending->second.refused);
            m_pending.erase(pending);
            if (refused)
                refused();
        }
        qCWarning(lcNetwork) << "no answer from the server to a change:" << errorString();
        return false;
    }
    const qint32 code = answer->second;
    m_answers.erase(answer);
    if (code == 0)
        return true;
    m_lastCommunicationError = code;
    qCDebug(lcNetwork) << "the server refused a change with code" << code;
    return false;
}

bool NetworkCampaignClient::awaited(const QString &p_key) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&](const auto &p_entry) { return p_entry.second.key == p_key; });
}

template <class Write>
bool NetworkCampaignClient::sendChange(SharingCommand p_command, Write p_write, Pending p_pending)
{
    // Without a live connection a change cannot be shared, so it is not made.
    if (!m_live || state() != QAbstractSocket::ConnectedState) {
        if (p_pending.refused)
            p_pending.refused();
        ++m_changesRefused;
        return false;
    }
    const quint64 sequence = m_changesSent++;
    m_pending[sequence] = std::move(p_pending);
    write(SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
        p_out << m_campaignName;
        p_write(p_out);
    }));
    flush();
    if (awaitAnswer(sequence))
        return true;
    ++m_changesRefused;
    return false;
}

bool NetworkCampaignClient::notifyServer_ObjectModified(ObjectType p_type, const CampaignObject *p_object)
{
    if (!p_object || !SharingProtocol::travels(p_type))
        return false;
    const qsizetype position = m_container->positionOf(p_type, p_object);
    if (position < 0)
        return false;
    Pending pending;
    pending.key = objectKey(p_type, p_object->getId());
    return sendChange(
        SharingCommand::ObjectModified,
        [&](QDataStream &p_out) {
            p_out << qint32(p_type) << qint32(position);
            writeObjectToStream(p_out, p_type, p_object);
        },
        std::move(pending));
}

bool NetworkCampaignClient::notifyServer_ObjectAdded(ObjectType p_type, CampaignObject *p_object,
                                                     std::function<void()> p_store)
{
    if (!p_object || !SharingProtocol::travels(p_type))
        return false;
    Pending pending;
    pending.accepted = [this, p_type, p_object, store = std::move(p_store)](QDataStream &p_answer) {
        quint32 id = 0;
        p_answer >> id;
        if (p_answer.status() == QDataStream::Ok && id != p_object->getId())
            m_container->giveId(p_type, p_object, id);
        if (store)
            store();
    };
    return sendChange(
        SharingCommand::ObjectAdded,
        [&](QDataStream &p_out) {
            p_out << qint32(p_type);
            writeObjectToStream(p_out, p_type, p_object);
        },
        std::move(pending));
}

bool NetworkCampaignClient::notifyServer_ObjectRemoved(ObjectType p_type, unsigned int p_position,
                                                       quint32 p_id, std::function<void()> p_store)
{
    Pending pending;
    if (p_store)
        pending.accepted = [store = std::move(p_store)](QDataStream &) { store(); };
    return sendChange(
        SharingCommand::ObjectRemoved,
        [&](QDataStream &p_out) { p_out << qint32(p_type) << qint32(p_position) << p_id; },
        std::move(pending));
}

bool NetworkCampaignClient::notifyServer_SettingChanged(SharingCommand p_command, std::function<void()> p_takeBack)
{
    if (!SettingsChange::carries(p_command))
        return false;
    Pending pending;
    pending.refused = std::move(p_takeBack);
    pending.key = settingKey(p_command);
    return sendChange(
        p_command, [&](QDataStream &p_out) { SettingsChange::writeCurrent(p_out, p_command, *m_container); },
        std::move(pending));
}

bool NetworkCampaignClient::login(const QString &p_login, const QString &p_password)
{
    return sendChange(SharingCommand::Login, [&](QDataStream &p_out) { p_out << p_login << p_password; });
}

QString NetworkCampaignClient::lastErrorText() const
{
    if (m_lastCommunicationError != 0)
        return SharingProtocol::errorText(VAQNetworkError(m_lastCommunicationError));
    return state() == QAbstractSocket::ConnectedState ? QString() : errorString();
}

} // namespace KELVOR
