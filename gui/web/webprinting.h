#pragma once

class QTextDocument;
class QWidget;

namespace KELVOR {
class Campaign;
}

/** Asks for the campaign's printer's settings (the print dialog, through the prompt) and,
 *  when accepted, prints the document on it; a print that failed (a file that could not be
 *  written whole) is told in a message. */
void printOnCampaignPrinter(QWidget *p_parent, KELVOR::Campaign *p_campaign, QTextDocument *p_document);
