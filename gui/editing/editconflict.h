#pragma once
#include "campaign/enumerations.h"

#include <QCoreApplication>
#include <QString>
#include <functional>

class QWidget;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** What a window asks when the campaign refused its change because another user changed
 *  the object first (a shared campaign): it shows the values stored now and lets the user
 *  load them into the window or store the entries over them. */
class EditConflict
{
    Q_DECLARE_TR_FUNCTIONS(EditConflict)

public:
    enum class Choice {
        Reload,    // the window shows the stored values
        Overwrite, // the entries are stored over them
        Keep       // nothing: the window keeps the entries
    };

    /** The question over p_window, for the object as the campaign now holds it. */
    static Choice ask(QWidget *p_window, const KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type,
                      const KELVOR::CampaignObject &p_stored);
    /** The same news for a removal, which is not made: the box has OK alone. */
    static void tellRemovalRefused(QWidget *p_window, const QString &p_title, const KELVOR::Campaign &p_campaign,
                                   KELVOR::ObjectType p_type, const KELVOR::CampaignObject &p_stored);
    /** storedValues() of the campaign's objects, for StoreCheck::showStoredWith. */
    static std::function<QString(const KELVOR::CampaignObject &)> describer(const KELVOR::Campaign &p_campaign);
    /** The object's title and labelled values as its information panel shows them, one a
     *  line. */
    static QString storedValues(const KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type,
                                const KELVOR::CampaignObject &p_stored);
};
