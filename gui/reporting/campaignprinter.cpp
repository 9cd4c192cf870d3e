/*
 * Chooses the printer at each call, so printing and the print dialog that prepares it work on the
 * same settings.
 */
#include "reporting/campaignprinter.h"

#include "campaign/campaign.h"
#include "foundation/prompt.h"

#include <QPrintDialog>
#include <QPrinter>

CampaignPrinter::CampaignPrinter(KELVOR::Campaign *p_campaign) : m_campaign(p_campaign) {}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs to delete it.
CampaignPrinter::~CampaignPrinter() = default;

QPrinter *CampaignPrinter::printer()
{
    if (m_campaign && m_campaign->getPrinter())
        return m_campaign->getPrinter();
    // Made at the first need and then kept.
    if (!m_own)
        m_own = std::make_unique<QPrinter>();
    return m_own.get();
}

bool CampaignPrinter::ask(QWidget *p_parent, const QString &p_title)
{
    QPrintDialog dialog(printer(), p_parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setWindowTitle(p_title);
    return Prompt::current().exec(dialog) == QDialog::Accepted;
}
