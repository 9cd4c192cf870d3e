#pragma once
#include "kelvor2_export.h"
#include "network/givenids.h"
#include "network/objectrevisions.h"

#include <QByteArray>
#include <QObject>
#include <QThread>
#include <functional>
#include <future>
#include <memory>

namespace KELVOR {

class SharedCampaign;

/** A copy of a campaign the server shares, in a thread of its own, that takes every change
 *  committed to the campaign in the same order, so that what walks the whole campaign is
 *  done there while the server's thread answers changes: the bytes of a save with their
 *  digest, and the frame of the whole campaign that a login loads. Each is of the campaign
 *  as it stood when it was asked for: with every change handed before, none handed after.
 *
 *  The copy starts from the campaign file as it is on the disk, which must hold the
 *  campaign whole when the mirror is made, with the campaign's revisions and ids given of
 *  that moment; the file may be replaced once waitLoaded() returned. A file that does not
 *  open is reported and leaves the mirror without a copy: isLoaded() says so, and a save
 *  comes back empty. Answers run in the thread that made the mirror, through its event
 *  loop; none runs once the mirror is gone, nor for a receiver gone meanwhile. The copy
 *  takes as much memory as the campaign. */
class KELVOR2_EXPORT CampaignMirror
{
public:
    /** What a save writes: the campaign file's bytes, their SHA-256 and the record of the
     *  ids given that they do not tell (empty when there is none); all empty when there is
     *  no copy. */
    struct Save
    {
        QByteArray bytes;
        QByteArray digest;
        QByteArray idsGiven;
    };

    /** The message of the whole campaign, shared by the logins that send it. */
    using Frame = std::shared_ptr<const QByteArray>;

    CampaignMirror(const QString &p_path, const ObjectRevisions &p_revisions, const GivenIds &p_givenIds);
    /** Ends the thread once it did what it was asked before. */
    ~CampaignMirror();
    CampaignMirror(const CampaignMirror &) = delete;
    CampaignMirror &operator=(const CampaignMirror &) = delete;

    /** Applies a change committed to the campaign (a record as the journal holds it). */
    void take(const QByteArray &p_record);
    /** Hands p_done the campaign's save. */
    void save(std::function<void(const Save &)> p_done);
    /** Hands p_done, while p_receiver lives, the message of the whole campaign (500) with
     *  the revisions of its objects (null when there is no copy). Those that ask with no
     *  change in between, while one of them still holds it, share the same frame; once the
     *  last lets it go, it is given back, and the next login has it written again. */
    void wholeCampaign(QObject *p_receiver, std::function<void(const Frame &)> p_done);
    /** Takes p_frame, written of the campaign as the copy stands now (before the copy was
     *  read, and with no change since), as the message the next logins share, unless one is
     *  held already. */
    void adopt(const Frame &p_frame);
    /** Blocks until the copy read the file; true when it opened. */
    bool waitLoaded() const;
    /** The copy opened the file (false while it is read). */
    bool isLoaded() const;

private:
    /** Runs the task in the mirror's thread, after those posted before. */
    void post(std::function<void()> p_task);
    /** Runs the task in the thread that made the mirror. */
    void reply(std::function<void()> p_task);

    QThread m_thread;
    /** Lives in the mirror's thread: the tasks run on it. */
    std::unique_ptr<QObject> m_worker;
    /** Lives in the thread that made the mirror: the answers run on it. */
    QObject m_replies;
    /** Made, used and deleted in the mirror's thread. */
    std::unique_ptr<SharedCampaign> m_copy;
    /** The last whole campaign written, while a login holds it and until the next change. */
    std::weak_ptr<const QByteArray> m_wholeCampaign;
    std::promise<bool> m_opened;
    std::shared_future<bool> m_loaded;
};

} // namespace KELVOR
