/*
 * Shows campaign statistics as rich text, one label per tab, and keeps them current. The texts are
 * computed together as a list and matched to the labels by position, so the tab table, the labels
 * and the list must share one order. The labels have to exist before the first computation; after
 * that a follower of the campaign triggers the same refresh.
 */
#include "reporting/frmstats.h"

#include "foundation/campaignfollower.h"
#include "foundation/installpaths.h"
#include "foundation/waitcursor.h"
#include "reporting/statspages.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace {

// What sets one tab apart: its untranslated title, its icon file and the object name of its label.
struct StatsTab
{
    const char *text;
    const char *icon;
    const char *name;
};

// The titles are only marked for translation here, since the table is static; createUI()
// translates them with tr() when the tabs are made. The context given, frmStats, must match the
// class for the lookup to succeed.
const StatsTab Tabs[StatsPages::TabCount] = {
    {QT_TRANSLATE_NOOP("frmStats", "General"), "campaign48.png", "m_general"},
    {QT_TRANSLATE_NOOP("frmStats", "Customers"), "clients48.png", "m_customers"},
    {QT_TRANSLATE_NOOP("frmStats", "Vendors"), "manage_vendor48.png", "m_vendors"},
    {QT_TRANSLATE_NOOP("frmStats", "PLUs"), "plu48.png", "m_plus"},
    {QT_TRANSLATE_NOOP("frmStats", "Orders"), "order.png", "m_orders"},
    {QT_TRANSLATE_NOOP("frmStats", "Deliveries"), "delivery48.png", "m_deliveries"},
};

} // namespace

frmStats::frmStats(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign)
{
    setHeaderText(tr("Campaign Stats"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("infos48.png")));
    createUI();
    showFigures();
    // The window is kept while its campaign is open: a figure it showed once would stay
    // wrong after the next change.
    new CampaignFollower(m_campaign, this, CampaignFollower::everyType(), [this] {
        WaitCursor wait;
        showFigures();
    });
}

// Replaces all texts at once. The loop runs over the labels, so the list must hold at least one
// text for each of them.
void frmStats::showFigures()
{
    const QStringList texts = StatsPages::make(*m_campaign);
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(texts.at(i));
}

// The index must be that of an existing tab, from 0 to one less than the number of labels; it is
// not checked here.
QString frmStats::tabText(int p_tab) const
{
    return m_labels.at(p_tab)->text();
}

void frmStats::createUI()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("m_tabs"));
    // Every tab in view: the window is as wide as its tabs.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    for (const StatsTab &tab : Tabs) {
        auto *label = new QLabel;
        label->setObjectName(QString::fromLatin1(tab.name));
        // The format is fixed rather than left to Qt's guess, so each text is read as markup
        // whatever it begins with.
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        label->setMargin(5);
        auto *area = new QScrollArea;
        area->setWidget(label);
        area->setWidgetResizable(true);
        m_tabs->addTab(area, InstallPaths::icon(QString::fromLatin1(tab.icon)), tr(tab.text));
        m_labels << label;
    }
    setCentralWidget(m_tabs);
    setMinimumSize(500, 450);
    connect(this, &KELVORDialog::btnCloseClicked, this, &frmStats::close);
}
