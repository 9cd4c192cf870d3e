#include "network/sharedcampaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "network/campaignpayload.h"
#include "network/serverconsole.h"
#include "network/settingschange.h"
#include "people/invoicenumber.h"
#include "people/order.h"
#include "people/payment.h"
#include "storage/safefilewriter.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace KELVOR {

namespace {

using Removal = bool (Campaign::*)(unsigned int, TypeID);

/** The campaign's own removal of each type that travels: its rules decide. */
Removal removalOf(ObjectType p_type)
{
    static const std::pair<ObjectType, Removal> removals[] = {
        {ObjectType::Customer, &Campaign::removeCustomer},
        {ObjectType::Vendor, &Campaign::removeVendor},
        {ObjectType::Product, &Campaign::removeProduct},
        {ObjectType::CustomerCat, &Campaign::removeCustomerCat},
        {ObjectType::VendorCat, &Campaign::removeVendorCat},
        {ObjectType::ProductCat, &Campaign::removeProductCat},
        {ObjectType::Order, &Campaign::removeOrder},
        {ObjectType::Payment, &Campaign::removePayment},
        {ObjectType::PaymentMode, &Campaign::removePaymentMode},
        {ObjectType::Supplier, &Campaign::removeSupplier},
        {ObjectType::Tax, &Campaign::removeTax},
        {ObjectType::User, &Campaign::removeUser},
        {ObjectType::Delivery, &Campaign::removeDelivery},
        {ObjectType::StockAdjustment, &Campaign::removeStockAdjustment},
        {ObjectType::CashAdjustment, &Campaign::removeCashAdjustment},
        {ObjectType::PLU, &Campaign::removePLU},
        {ObjectType::PLUCat, &Campaign::removePLUCat},
        {ObjectType::Unit, &Campaign::removeUnit},
        {ObjectType::Discount, &Campaign::removeDiscount},
        {ObjectType::Service, &Campaign::removeService},
        {ObjectType::Donation, &Campaign::removeDonation},
        {ObjectType::Donator, &Campaign::removeDonator},
        {ObjectType::Expense, &Campaign::removeExpense},
    };
    for (const auto &[type, removal] : removals) {
        if (type == p_type)
            return removal;
    }
    return nullptr;
}

} // namespace

SharedCampaign::SharedCampaign(const QString &p_path, QObject *p_parent)
    : QObject(p_parent), m_path(p_path), m_campaign(Campaign::openCampaign_File(p_path)), m_journal(p_path)
{
    m_saveTimer.setSingleShot(true);
    connect(&m_saveTimer, &QTimer::timeout, this, &SharedCampaign::saveSoon);
    m_openError = m_campaign->getLastFileError();
    if (!isOpen())
        return;
    m_givenIds.follow(container());
    replayJournal();
    if (!isOpen())
        return;
    m_fileBytes = QFileInfo(p_path).size();
    // The mirror copies the file: one that lacks changes of the journal is saved first,
    // before any client waits.
    if (m_unsaved)
        saveNow();
    else
        makeMirror();
}

SharedCampaign::SharedCampaign(const QString &p_path, const ObjectRevisions &p_revisions, const GivenIds &p_givenIds)
    : m_path(p_path), m_campaign(Campaign::openCampaign_File(p_path)), m_journal(p_path), m_revisions(p_revisions),
      m_givenIds(p_givenIds), m_keepsBookkeeping(false)
{
    m_openError = m_campaign->getLastFileError();
}

SharedCampaign::~SharedCampaign()
{
    // The threads of the mirror and of the file's writing report to this object.
    m_mirror.reset();
    if (m_background.valid())
        m_background.wait();
}

AbstractDataContainer &SharedCampaign::container() const
{
    return *m_campaign->m_container;
}

QString SharedCampaign::name() const
{
    return m_campaign->getCampaignName();
}

void SharedCampaign::replayJournal()
{
    // The journal is read one record at a time, each applied as it comes, at its version.
    Replay replay;
    const auto take = [this, &replay](const CampaignJournal::Entry &p_entry) {
        bool taken = true;
        if (p_entry.kind == CampaignJournal::Entry::Kind::IdsGiven) {
            taken = takeKept(p_entry.bytes);
        } else if (p_entry.kind == CampaignJournal::Entry::Kind::Held) {
            takeHeld(p_entry.bytes);
        } else {
            const VAQNetworkError result = apply(p_entry.bytes, p_entry.version);
            replay.applied += result == VAQNetworkError::NoError ? 1 : 0;
            // A removal the campaign's rules keep was refused as well when it was sent.
            taken = result == VAQNetworkError::NoError || result == VAQNetworkError::RemovalRefused;
        }
        if (!taken && replay.failed++ == 0) {
            QDataStream in(p_entry.bytes);
            replay.firstCommand = qint32(SharingProtocol::readCommand(in));
            replay.firstVersion = p_entry.version;
        }
        return taken;
    };
    const bool opened = m_journal.open(CampaignJournal::fileDigest(m_path), take);
    const CampaignJournal::Reading &reading = m_journal.reading();
    if (!opened) {
        if (reading.worthKeeping() && reading.keptAs.isEmpty()) {
            // The journal stays where it is, and a new one would take its place.
            m_openError = FileErrorCode::FileNotAccessible;
            serverError(tr("Impossible to keep aside the journal of the campaign %1 : %2").arg(m_path, m_journal.errorText()));
            return;
        }
        serverError(tr("Impossible to use the journal of the campaign %1 : %2. Changes are refused until it can be written.")
                        .arg(m_path, m_journal.errorText()));
    }
    reportJournal(reading, replay);
    if (replay.applied > 0)
        changed();
    // A campaign served for the first time starts from its payments paid in the order they
    // came; from then on the bookkeeping travels with the journal.
    if (!m_bookkept)
        m_salePayments.seed(*m_campaign);
    // A journal that took the place of the old one left out the changes before its mark,
    // which carried part of the bookkeeping, and one seeded here has none: this record
    // holds it whole. A journal taken as it is holds it already.
    const bool keptWhole = m_bookkept && reading.keptInPlace;
    if (opened && !keptWhole && !(m_journal.appendIdsGiven(bookkeepingRecord()) && m_journal.sync()))
        serverError(tr("Impossible to store changes of the campaign %1 : %2").arg(m_path, m_journal.errorText()));
}

bool SharedCampaign::takeKept(const QByteArray &p_record)
{
    QDataStream in(p_record);
    QString name;
    const SharingCommand command = SharingProtocol::readCommand(in);
    in >> name;
    if (command == SharingCommand::IdsGiven)
        return m_givenIds.read(in);
    if (command != SharingCommand::Bookkeeping)
        return false;
    // Taken in beside what the journal gave before (a record checked whole by the journal).
    if (!m_settled.read(in) || !m_salePayments.read(in))
        return false;
    m_bookkept = true;
    return true;
}

QByteArray SharedCampaign::bookkeepingRecord() const
{
    return SharingProtocol::body(SharingCommand::Bookkeeping, [this](QDataStream &p_out) {
        p_out << name();
        m_settled.write(p_out);
        m_salePayments.write(p_out, *m_campaign);
    });
}

QList<QByteArray> SharedCampaign::keptRecords() const
{
    return {idsRecord(), bookkeepingRecord()};
}

void SharedCampaign::reportJournal(const CampaignJournal::Reading &p_reading, const Replay &p_replay) const
{
    const QString journal = m_journal.path();
    if (p_reading.damaged()) {
        QString what;
        if (p_reading.unreadable())
            what = tr("it cannot be read (%1)").arg(p_reading.readError);
        else if (p_reading.fileBytes == 0)
            what = tr("it is empty");
        else if (p_reading.unreadVersion != 0)
            what = tr("its changes from byte %1 on are of the data version %2, which this server does not read")
                       .arg(p_reading.readBytes)
                       .arg(p_reading.unreadVersion);
        else if (p_reading.headerDamaged && p_reading.unreadBytes > 0)
            what = tr("its header is damaged, and its %1 bytes from byte %2 on cannot be read")
                       .arg(p_reading.unreadBytes).arg(p_reading.readBytes);
        else if (p_reading.headerDamaged)
            what = tr("its header is damaged");
        else if (p_reading.unreadBytes > 0)
            what = tr("its %1 bytes from byte %2 on cannot be read").arg(p_reading.unreadBytes).arg(p_reading.readBytes);
        if (p_reading.missing > 0) {
            const QString cut = tr("it was cut short: its header counts %1 acknowledged changes, and %2 of them are "
                                   "missing")
                                    .arg(p_reading.counted)
                                    .arg(p_reading.missing);
            what = what.isEmpty() ? cut : what + QStringLiteral("; ") + cut;
        }
        serverError(tr("The journal %1 is damaged: %2. It is kept as %3.").arg(journal, what, p_reading.keptAs));
        if (p_reading.leftOut > 0)
            serverError(tr("The journal %1 does not name the campaign file as it is (a save after its changes, or a "
                           "damaged header): %2 of its changes were not applied. It is kept as %3.")
                            .arg(journal)
                            .arg(p_reading.leftOut)
                            .arg(p_reading.keptAs));
    } else if (p_reading.unmatched()) {
        serverError(tr("The journal %1 was written for another state of the campaign file (the file was replaced or "
                       "edited since, or saved after the journal's last mark was lost): its %2 changes were not "
                       "applied, as the file may hold them already. It is kept as %3.")
                        .arg(journal)
                        .arg(p_reading.leftOut)
                        .arg(p_reading.keptAs));
    }
    if (p_replay.failed > 0)
        serverError(tr("Records of the journal %1 could not be applied to the campaign %2: %3 of them, the first at "
                       "byte %4 (message %5 of the data version %6). It is kept as %7.")
                        .arg(journal, m_path)
                        .arg(p_replay.failed)
                        .arg(p_reading.untakenAt.value(0))
                        .arg(p_replay.firstCommand)
                        .arg(p_replay.firstVersion)
                        .arg(p_reading.keptAs));
    if (p_replay.applied > 0 || p_replay.failed > 0 || p_reading.damaged())
        serverConsole(tr("%1 changes of the journal were applied to the campaign %2.").arg(p_replay.applied).arg(m_path));
}

SharedCampaign::RuleRefusal SharedCampaign::refusedByRules(ObjectType p_type, const CampaignObject &p_received,
                                                          const CampaignObject *p_stored,
                                                          const QList<UniqueValues::Value> &p_claimed) const
{
    RuleRefusal refusal;
    if (const UniqueValues::Value taken = UniqueValues::clash(*m_campaign, p_type, p_received, p_stored, p_claimed)) {
        refusal.reason = SharingProtocol::takenReason(taken.kind);
        refusal.value = taken.text;
        return refusal;
    }
    if (p_type == ObjectType::Payment && !static_cast<const Payment &>(p_received).namesCustomer()) {
        refusal.reason = RefusalReason::PaymentWithoutCustomer;
    } else if (p_type == ObjectType::Order) {
        const quint32 number = static_cast<const Order &>(p_received).getInvoiceId();
        const quint32 kept = p_stored ? static_cast<const Order *>(p_stored)->getInvoiceId() : 0;
        if (!InvoiceNumber::isFree(*m_campaign, number, kept)) {
            refusal.reason = RefusalReason::InvoiceNumberTaken;
            refusal.number = number;
        }
    }
    return refusal;
}

VAQNetworkError SharedCampaign::commit(const QByteArray &p_record)
{
    if (!isServed())
        return VAQNetworkError::NotStored;
    if (!m_journal.append(p_record)) {
        serverError(tr("Impossible to store a change of the campaign %1 : %2").arg(m_path, m_journal.errorText()));
        // A save and a new journal are the way back.
        m_unsaved = true;
        if (!m_saveTimer.isActive())
            m_saveTimer.start(0);
        return VAQNetworkError::NotStored;
    }
    const VAQNetworkError result = apply(p_record);
    m_ownFrame.reset();
    if (m_mirror)
        m_mirror->take(p_record);
    changed();
    return result;
}

VAQNetworkError SharedCampaign::apply(const QByteArray &p_record, qint32 p_version)
{
    QDataStream in(p_record);
    const SharingCommand command = SharingProtocol::readCommand(in);
    QString name;
    in >> name;
    if (command == SharingCommand::Change)
        return applyChange(in, p_version);
    if (SettingsChange::carries(command)) {
        SettingsChange change;
        if (!change.read(command, in, p_version))
            return VAQNetworkError::OperationRefused;
        change.applyTo(container());
        return VAQNetworkError::NoError;
    }
    qint32 typeNumber = -1;
    in >> typeNumber;
    const ObjectType type = intToObjectType(uint(typeNumber));
    if (in.status() != QDataStream::Ok || typeNumber < 0 || !SharingProtocol::travels(type))
        return VAQNetworkError::OperationRefused;
    AbstractDataContainer &objects = container();

    if (command == SharingCommand::ObjectRemoved) {
        qint32 position = -1;
        quint32 id = 0;
        in >> position >> id;
        const Removal removal = removalOf(type);
        if (in.status() != QDataStream::Ok || !removal || !objects.findObjectById(type, id))
            return VAQNetworkError::OperationRefused;
        if (!(m_campaign.get()->*removal)(id, TypeID::ById))
            return VAQNetworkError::RemovalRefused;
        m_revisions.forget(type, id);
        m_salePayments.follow(type, id);
        return VAQNetworkError::NoError;
    }
    qint32 position = -1;
    if (command == SharingCommand::ObjectModified)
        in >> position;
    std::unique_ptr<CampaignObject> received(readObjectFromStream(in, type, m_campaign.get(), p_version));
    if (!received || in.status() != QDataStream::Ok)
        return VAQNetworkError::OperationRefused;
    CampaignObject *stored = objects.findObjectById(type, received->getId());
    if (command == SharingCommand::ObjectModified) {
        if (!stored)
            return VAQNetworkError::OperationRefused;
        assignObject(type, stored, received.get());
        // As a desktop's save does: totals and indexes of what the object names follow.
        stored->save();
        m_revisions.advance(type, stored->getId());
        m_salePayments.follow(type, stored->getId());
        return VAQNetworkError::NoError;
    }
    if (command != SharingCommand::ObjectAdded || stored || received->getId() == 0
        || !objects.addObject(type, received.get()))
        return VAQNetworkError::OperationRefused;
    m_givenIds.given(type, received->getId());
    m_salePayments.follow(type, received->getId());
    m_revisions.advance(type, received.release()->getId());
    return VAQNetworkError::NoError;
}

namespace {

/** A change (400) as the journal holds it, after its campaign name. */
struct ChangeRecord
{
    ChangeId id;
    QList<QByteArray> parts;
    QList<SalePayments::Allocation> allocations;
    SettledChanges::Outcome outcome;

    bool read(QDataStream &p_in)
    {
        qint32 count = -1;
        p_in >> id >> count;
        if (p_in.status() != QDataStream::Ok || count < 0 || count > p_in.device()->bytesAvailable() / 4)
            return false;
        for (qint32 i = 0; i < count && p_in.status() == QDataStream::Ok; ++i) {
            QByteArray part;
            p_in >> part;
            parts.append(part);
        }
        if (!SalePayments::readList(p_in, allocations))
            return false;
        return SettledChanges::readOutcome(p_in, outcome);
    }
};

} // namespace

VAQNetworkError SharedCampaign::applyChange(QDataStream &p_in, qint32 p_version)
{
    ChangeRecord change;
    if (!change.read(p_in))
        return VAQNetworkError::OperationRefused;
    // The server checked the parts together: only a removal the campaign's rules keep, a
    // change alone, is refused here.
    for (const QByteArray &part : std::as_const(change.parts)) {
        const VAQNetworkError result = apply(part, p_version);
        if (result != VAQNetworkError::NoError)
            return result;
    }
    // The mirror's copy writes the campaign alone: the bookkeeping is the server's.
    if (m_keepsBookkeeping) {
        m_salePayments.add(change.allocations);
        m_settled.applied(change.id, change.outcome);
    }
    return VAQNetworkError::NoError;
}

void SharedCampaign::takeHeld(const QByteArray &p_record)
{
    QDataStream in(p_record);
    if (SharingProtocol::readCommand(in) != SharingCommand::Change)
        return;
    QString name;
    in >> name;
    ChangeRecord change;
    if (!change.read(in))
        return;
    for (const SettledChanges::Part &part : std::as_const(change.outcome)) {
        if (part.command == SharingCommand::ObjectRemoved && container().findObjectById(part.type, part.id))
            return;
    }
    m_salePayments.add(change.allocations);
    m_settled.applied(change.id, change.outcome);
}

QByteArray SharedCampaign::idsRecord() const
{
    return m_givenIds.record(container());
}

bool SharedCampaign::markIds()
{
    const QByteArray record = idsRecord();
    return record.isEmpty() || m_journal.appendIdsGiven(record);
}

void SharedCampaign::changed()
{
    m_unsaved = true;
    // A failed save is tried again after its own delay.
    if (m_failedSaves > 0 && m_saveTimer.isActive())
        return;
    // The journal keeps the changes until changes pause, unless it grows larger than the file.
    m_saveTimer.start(journalOutgrew(m_fileBytes) ? 0 : SaveDelay);
}

void SharedCampaign::makeMirror()
{
    m_mirror = std::make_unique<CampaignMirror>(m_path, m_revisions, m_givenIds);
}

void SharedCampaign::wholeCampaign(QObject *p_receiver, std::function<void(const CampaignMirror::Frame &)> p_done)
{
    if (m_mirror && m_mirror->isLoaded()) {
        // The logins that came while the mirror read the file share their message with the
        // next: twenty logins of a large campaign hold it once.
        if (const CampaignMirror::Frame own = m_ownFrame.lock())
            m_mirror->adopt(own);
        m_ownFrame.reset();
        m_mirror->wholeCampaign(p_receiver, std::move(p_done));
        return;
    }
    CampaignMirror::Frame frame = m_ownFrame.lock();
    if (!frame) {
        frame = std::make_shared<const QByteArray>(CampaignPayload::wholeCampaignFrame(container(), m_revisions));
        m_ownFrame = frame;
    }
    p_done(frame);
}

bool SharedCampaign::sync()
{
    if (m_journal.sync()) {
        startMarkedSave();
        return true;
    }
    // Without its mark on the disk, the marked save may not go ahead.
    if (!m_markedBytes.isEmpty()) {
        m_markedBytes.clear();
        m_unsaved = true;
    }
    serverError(tr("Impossible to store changes of the campaign %1 : %2").arg(m_path, m_journal.errorText()));
    if (saveNow())
        return true;
    m_suspended = true;
    serverError(tr("The campaign %1 is not served until it can be saved.").arg(m_path));
    return false;
}

bool SharedCampaign::journalOutgrew(qint64 p_fileBytes, qint64 p_factor) const
{
    // What the journal started with (the bookkeeping, however many clients the table of
    // identities holds) is no growth: a new journal starts with it again, so that one is
    // started only once the changes outweigh it, and a change alone never makes a save.
    return m_journal.grownBytes() > p_factor * std::max({CompactBytes, p_fileBytes, m_journal.keptBytes()});
}

void SharedCampaign::saveSoon()
{
    // The end of the save under way starts the timer again when changes wait.
    if (!isOpen() || m_awaitingMirror || m_background.valid() || !m_markedBytes.isEmpty())
        return;
    if (!m_mirror || m_journal.isBroken() || journalOutgrew(m_fileBytes, JournalGrowth)) {
        saveNow();
        return;
    }
    if (!m_unsaved)
        return;
    // The mirror takes the bytes after every change committed so far, none later.
    m_unsaved = false;
    m_awaitingMirror = true;
    m_savedAt = m_journal.position();
    const quint64 request = ++m_saveRequests;
    m_mirror->save([this, request](const CampaignMirror::Save &p_save) { marked(request, p_save); });
}

void SharedCampaign::marked(quint64 p_request, const CampaignMirror::Save &p_save)
{
    if (!m_awaitingMirror || p_request != m_saveRequests)
        return;
    m_awaitingMirror = false;
    // The ids given that the file does not tell follow its mark: a restart replays them.
    if (p_save.bytes.isEmpty() || !m_journal.mark(p_save.digest, m_savedAt)
        || (!p_save.idsGiven.isEmpty() && !m_journal.appendIdsGiven(p_save.idsGiven))) {
        m_unsaved = true;
        saveNow();
        return;
    }
    // The mark reaches the disk with the next sync, before the new file can: whichever
    // file a crash leaves in place, the journal replays what that file lacks.
    m_markedBytes = p_save.bytes;
    m_markedIds = p_save.idsGiven;
    m_backgroundDigest = p_save.digest;
    Q_EMIT syncWanted();
}

void SharedCampaign::startMarkedSave()
{
    if (m_markedBytes.isEmpty() || m_journal.hasUnsynced())
        return;
    m_backgroundBytes = m_markedBytes.size();
    m_background = std::async(std::launch::async, [this, path = m_path, bytes = std::exchange(m_markedBytes, {})] {
        const bool written = SafeFileWriter::writeFile(path, bytes);
        QMetaObject::invokeMethod(this, &SharedCampaign::finishBackgroundSave, Qt::QueuedConnection);
        return written ? QString() : getLiteralFileErrorCode(FileErrorCode::FileNotAccessible);
    });
}

void SharedCampaign::finishBackgroundSave()
{
    if (!m_background.valid())
        return;
    const QString error = m_background.get();
    if (!error.isEmpty()) {
        m_unsaved = true;
        retryLater(tr("Impossible to save the campaign %1 : %2").arg(m_path, error));
        return;
    }
    m_fileBytes = m_backgroundBytes;
    // The new journal holds the changes made since the save's bytes were taken.
    if (journalOutgrew(m_backgroundBytes) && !m_journal.startAfter(m_backgroundDigest, m_savedAt, {m_markedIds, bookkeepingRecord()})) {
        retryLater(tr("Impossible to write the journal of the campaign %1 : %2").arg(m_path, m_journal.errorText()));
        return;
    }
    saved();
    if (m_unsaved && !m_saveTimer.isActive())
        m_saveTimer.start(SaveDelay);
}

void SharedCampaign::closeCleanly()
{
    // With every change in the file, a journal of no change names it (with the ids given
    // that the file does not tell): a later start has nothing to replay, even when the
    // file is edited or replaced meanwhile.
    if (!isOpen() || !saveNow())
        return;
    const QByteArray digest = CampaignJournal::fileDigest(m_path);
    if (digest.isEmpty() || !m_journal.start(digest, keptRecords()))
        serverError(tr("Impossible to empty the journal of the campaign %1 : %2. Its last mark names the saved file: "
                       "nothing of it will be applied again.")
                        .arg(m_path, m_journal.errorText()));
}

bool SharedCampaign::saveNow()
{
    finishBackgroundSave();
    // This save takes the place of one the mirror writes or whose mark waits for its sync.
    if (m_awaitingMirror || !m_markedBytes.isEmpty()) {
        m_awaitingMirror = false;
        m_markedBytes.clear();
        m_unsaved = true;
    }
    if (!isOpen() || (!m_unsaved && !m_journal.isBroken()))
        return true;
    m_saveTimer.stop();
    // The mirror reads the file it copies before anything replaces it.
    if (m_mirror && !m_mirror->waitLoaded())
        m_mirror.reset();
    if (m_unsaved) {
        if (!m_campaign->saveData()) {
            retryLater(tr("Impossible to save the campaign %1 : %2")
                           .arg(m_path, getLiteralFileErrorCode(m_campaign->getLastFileError())));
            return false;
        }
        m_unsaved = false;
    }
    // A mark is one append; a new journal costs syncs of the folder, so it comes only when
    // the journal outgrew the campaign or broke.
    const QByteArray digest = CampaignJournal::fileDigest(m_path);
    const bool fresh = m_journal.isBroken() || journalOutgrew(QFileInfo(m_path).size());
    if (digest.isEmpty() || !(fresh ? m_journal.start(digest, keptRecords()) : m_journal.mark(digest) && markIds())) {
        retryLater(tr("Impossible to write the journal of the campaign %1 : %2").arg(m_path, m_journal.errorText()));
        return false;
    }
    m_fileBytes = QFileInfo(m_path).size();
    saved();
    if (!m_mirror)
        makeMirror();
    return true;
}

void SharedCampaign::saved()
{
    if (m_failedSaves > 0)
        serverConsole(tr("The campaign %1 is saved.").arg(m_path));
    m_failedSaves = 0;
    m_suspended = false;
}

void SharedCampaign::retryLater(const QString &p_reason)
{
    const int delay = std::min(SaveDelay << std::min(m_failedSaves, 8), MaxRetryDelay);
    ++m_failedSaves;
    serverError(p_reason + tr(" Another attempt in %1 s.").arg(delay / 1000.0));
    m_saveTimer.start(delay);
}

} // namespace KELVOR
