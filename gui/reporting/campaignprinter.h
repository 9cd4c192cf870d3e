#pragma once
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace KELVOR {
class Campaign;
}

/** The printer documents print on: the campaign's own, shared by all its printing so that
 *  the settings chosen in a print dialog stay for the next print; a printer of its own
 *  where there is no campaign. */
class CampaignPrinter
{
public:
    explicit CampaignPrinter(KELVOR::Campaign *p_campaign);
    ~CampaignPrinter();

    QPrinter *printer();
    /** Runs the print dialog (through the prompt) on the printer; true when accepted. */
    bool ask(QWidget *p_parent, const QString &p_title);

private:
    KELVOR::Campaign *m_campaign;
    std::unique_ptr<QPrinter> m_own;
};
