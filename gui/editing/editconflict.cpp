/*
 * Builds the boxes shown when a change or a removal meets an object that was changed in between.
 * Both boxes take their text from storedValues(), which reads the object through the layout of its
 * type. Nothing is stored or reloaded here: ask() only returns the answer, and acting on it is
 * left to the caller.
 */
#include "editing/editconflict.h"

#include "editing/objectinfolayout.h"

#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

using namespace KELVOR;

QString EditConflict::storedValues(const Campaign &p_campaign, ObjectType p_type, const CampaignObject &p_stored)
{
    const ObjectInfoLayout &layout = ObjectInfoLayout::of(p_type);
    // Without a title getter, or when the layout shows an owner, the rows are skipped and one line
    // with the formatted id and the name stands for the object.
    if (layout.showsOwner || !layout.title)
        return p_stored.getFormattedId() + QLatin1Char(' ') + p_stored.getName();
    QStringList lines{layout.title(&p_stored)};
    // The labels are looked up in the KELVORObjectInfos context; tr() would search under
    // EditConflict instead.
    for (const ObjectInfoLayout::Row &row : layout.rows)
        lines << QCoreApplication::translate("KELVORObjectInfos", row.label) + QLatin1Char(' ')
                     + row.value(&p_stored, &p_campaign);
    return lines.join(QLatin1Char('\n'));
}

std::function<QString(const CampaignObject &)> EditConflict::describer(const Campaign &p_campaign)
{
    // The campaign is captured by reference, so it must outlive the returned function. The type is
    // read from each object passed in, so one function serves objects of several types.
    return [&p_campaign](const CampaignObject &p_stored) {
        return storedValues(p_campaign, p_stored.getObjectType(), p_stored);
    };
}

EditConflict::Choice EditConflict::ask(QWidget *p_window, const Campaign &p_campaign, ObjectType p_type,
                                       const CampaignObject &p_stored)
{
    PromptMessage message;
    message.icon = QMessageBox::Warning;
    message.title = tr("Changed Meanwhile");
    message.text = tr("Someone else changed this while you were editing it, so your change was not stored: it would "
                      "have undone theirs unseen.\n\nStored now:\n%1\n\nReload shows the stored values in this window; "
                      "Overwrite stores what you entered over them.")
                       .arg(storedValues(p_campaign, p_type, p_stored));
    message.buttons = {PromptButton{QMessageBox::NoButton, tr("Reload"), QMessageBox::ResetRole},
                       PromptButton{QMessageBox::NoButton, tr("Overwrite"), QMessageBox::AcceptRole},
                       PromptButton{QMessageBox::Cancel, QString(), QMessageBox::RejectRole}};
    // These numbers are positions in buttons: 0 is Reload, 1 Overwrite, 2 Cancel. Reordering the
    // buttons means changing the default, the escape button and the cases below too.
    message.defaultButton = 0;
    message.escapeButton = 2;
    switch (Prompt::current().message(p_window, message)) {
    case 0: return Choice::Reload;
    case 1: return Choice::Overwrite;
    // Cancel and any unexpected result end here, so entries are replaced or stored only after an
    // explicit press.
    default: return Choice::Keep;
    }
}

void EditConflict::tellRemovalRefused(QWidget *p_window, const QString &p_title, const Campaign &p_campaign,
                                      ObjectType p_type, const CampaignObject &p_stored)
{
    Prompt::ask(p_window, QMessageBox::Warning, p_title,
                tr("Someone else changed this while you were deciding, so it was not removed.\n\nStored now:\n%1\n\n"
                   "Remove it again if it is still to go.")
                    .arg(storedValues(p_campaign, p_type, p_stored)),
                QMessageBox::Ok);
}
