#include "web/webprinting.h"

#include "campaign/campaign.h"
#include "foundation/prompt.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

void printOnCampaignPrinter(QWidget *p_parent, KELVOR::Campaign *p_campaign, QTextDocument *p_document)
{
    QPrinter *printer = p_campaign ? p_campaign->getPrinter() : nullptr;
    if (!printer || !p_document)
        return;
    QPrintDialog dialog(printer, p_parent);
    if (Prompt::current().exec(dialog) == QDialog::Accepted)
        p_document->print(printer);
}
