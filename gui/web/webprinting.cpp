/*
 * Lets the user adjust the campaign's printer, prints through SafePrinting and reports a failure;
 * without a printer or a document it returns silently.
 */
#include "web/webprinting.h"

#include "campaign/campaign.h"
#include "foundation/prompt.h"
#include "foundation/safeprinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

void printOnCampaignPrinter(QWidget *p_parent, KELVOR::Campaign *p_campaign, QTextDocument *p_document)
{
    QPrinter *printer = p_campaign ? p_campaign->getPrinter() : nullptr;
    if (!printer || !p_document)
        return;
    // The dialog works on the campaign's own printer object, so accepted settings stay on it.
    QPrintDialog dialog(printer, p_parent);
    if (Prompt::current().exec(dialog) != QDialog::Accepted)
        return;
    const bool printed = SafePrinting::print(printer, [p_document](QPrinter *p_target) {
        // QTextDocument::print() returns nothing, so true only says that the drawing was done.
        p_document->print(p_target);
        return true;
    });
    if (!printed)
        Prompt::ask(p_parent, QMessageBox::Information, QObject::tr("Print"),
                    QObject::tr("Error : impossible to print the document."), QMessageBox::Ok);
}
