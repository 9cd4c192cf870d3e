/*
 * Shows the campaign's login lines in a text browser, joined by logText() and set once, in the
 * constructor.
 */
#include "pages/frmlogs.h"

#include "foundation/installpaths.h"

#include "campaign/campaign.h"

#include <QTextBrowser>

frmLogs::frmLogs(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign),
      m_text(new QTextBrowser)
{
    setObjectName(QStringLiteral("frmLogs"));
    setHeaderText(tr("Login Logs"));
    setWindowTitle(headerText() + QStringLiteral(" - ") + m_campaign->getCampaignName());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("logs.png")).pixmap(48, 48));
    m_text->setObjectName(QStringLiteral("m_text"));
    // A copy of the browser's own font with only the family changed, so that its size stays.
    QFont mono = m_text->font();
    mono.setFamily(QStringLiteral("mono"));
    m_text->setFont(mono);
    setCentralWidget(m_text);
    setMinimumWidth(600);
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    // The lines are the campaign's: never read as markup.
    m_text->setPlainText(logText(m_campaign->getLoginLogs()));
}

// The lines "a" and "b" give "a\nb\n", the last one ended like the others; an empty list gives an
// empty text.
QString frmLogs::logText(const QStringList &p_lines)
{
    QString text;
    for (const QString &line : p_lines)
        text += line + QLatin1Char('\n');
    return text;
}
