/*
 * Shows a campaign's closed periods as a table of formatted figures, one column for a period and
 * one line for an entry of the constant kRows, whose function pointers turn a period into text.
 * The constructor builds the widgets, then fills the table and the list of periods in one pass
 * through fillSummary. The period chosen in the list, found again by its stored id, drives the two
 * date labels and the two buttons. Those buttons open reports or charts as further tabs, on the
 * campaign the period itself supplies. The window's geometry is restored at the end of
 * construction and saved on closing.
 */
#include "catalogue/frmbrowsepreviousperiods.h"

#include "catalogue/cataloguecells.h"

#include "foundation/choiceentries.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/logging.h"
#include "foundation/pageids.h"
#include "foundation/settingkeys.h"
#include "foundation/textlines.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include "catalogue/timeperiod.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace KELVOR;

namespace {

// Built at the first call and shared from then on, so the restore in the constructor and the save
// in closeEvent work under the same key.
const WindowGeometry &savedGeometry()
{
    static const WindowGeometry stored(QStringLiteral("frmBrowsePreviousPeriods"));
    return stored;
}

/** One row of the summary: its label (the prefix stays untranslated), what it shows of a
 *  period, whether it is a total (bold) and whether it is a percentage. */
struct SummaryRow
{
    // Joined to the translated label at display time. "Total Revenue" appears once with "= " and
    // once with no sign, and one translation serves both.
    const char *prefix;
    // Only marked for translation here; fillSummary translates it with tr(). The context given in
    // kRows must stay equal to the class name, or tr() finds no translation.
    const char *label;
    bool total;
    // A plain function pointer, which lets kRows be a constant array. It takes the campaign too,
    // because amounts are formatted by the campaign.
    QString (*value)(const TimePeriod &, const Campaign &);
};

// The getter is a template argument, not a call argument: each getter yields a separate function
// with exactly the signature SummaryRow::value needs. It must be a const member without parameters
// that returns an Amount.
template <Amount (TimePeriod::*Getter)() const> QString money(const TimePeriod &p_period, const Campaign &p_campaign)
{
    return p_campaign.formatCurrency((p_period.*Getter)());
}

// The campaign stays unnamed because a percentage does not need it; the parameter is there to
// match SummaryRow::value.
template <float (TimePeriod::*Getter)() const> QString percent(const TimePeriod &p_period, const Campaign &)
{
    return formatPercentage((p_period.*Getter)(), 2);
}

// Serves the expense lines, whose getter takes the expense type as an argument and so does not fit
// money().
template <ExpenseType Type> QString expenses(const TimePeriod &p_period, const Campaign &p_campaign)
{
    return p_campaign.formatCurrency(p_period.getExpensesOfType(Type));
}

// The order here is the order on screen, and the signs make each block read as a sum: sales 1000,
// tax 100, receivables 50 and donations 20 would read as a revenue of 870. Nothing is added up
// here, though: each figure comes from its own getter, so a line added or moved changes no total.
// Some totals return as plain lines that open or continue a later block.
const SummaryRow kRows[] = {
    {"", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Gross Sales"), false,
     &money<&TimePeriod::getTotalGrossSales>},
    {"- ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Sales Tax"), false,
     &money<&TimePeriod::getTotalSalesTax>},
    {"- ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Accounts Receivables"), false,
     &money<&TimePeriod::getTotalAmountDue>},
    {"+ ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Donations"), false,
     &money<&TimePeriod::getTotalDonations>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Revenue"), true, &money<&TimePeriod::getTotalRevenue>},
    {"", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Delivery Costs"), false,
     &money<&TimePeriod::getTotalDeliveryCosts>},
    {"+ ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Services Costs"), false,
     &money<&TimePeriod::getTotalServicesCosts>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Cost of Goods Sold"), true,
     &money<&TimePeriod::getCostOfGoodsSold>},
    {"", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Revenue"), false, &money<&TimePeriod::getTotalRevenue>},
    {"- ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Cost of Goods Sold"), false,
     &money<&TimePeriod::getCostOfGoodsSold>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Gross Profit"), true, &money<&TimePeriod::getGrossProfit>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Gross Margin"), true, &percent<&TimePeriod::getGrossMargin>},
    {"", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Selling/Gen./Admin. Expenses"), false,
     &expenses<ExpenseType(0)>},
    {"+ ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "R&&D Expenses"), false, &expenses<ExpenseType(1)>},
    {"+ ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Extraordinary Expenses"), false, &expenses<ExpenseType(2)>},
    {"+ ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Other Expenses"), false, &expenses<ExpenseType(3)>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Operating Expenses"), true,
     &money<&TimePeriod::getTotalOperatingExpenses>},
    {"", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Gross Profit"), false, &money<&TimePeriod::getGrossProfit>},
    {"+ ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Cash Adjustments"), false,
     &money<&TimePeriod::getTotalCashAdjustments>},
    {"- ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Total Operating Expenses"), false,
     &money<&TimePeriod::getTotalOperatingExpenses>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Operating Income"), true,
     &money<&TimePeriod::getOperatingIncome>},
    {"= ", QT_TRANSLATE_NOOP("frmBrowsePreviousPeriods", "Operating Margin"), true,
     &percent<&TimePeriod::getOperatingMargin>},
};

/** The name broken between its words (inside a word only where it alone is wider) into
 *  lines no wider than p_width in that font: a period's name over its column of figures. */
QString inLines(const QString &p_name, const QFont &p_font, int p_width)
{
    return TextLines::broken(p_name, p_font, p_width).join(QLatin1Char('\n'));
}

} // namespace

frmBrowsePreviousPeriods::frmBrowsePreviousPeriods(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmBrowsePreviousPeriods"));
    createUI();
    fillSummary();
    // The available area of the screen is handed over as the default place and size, with 1024 by
    // 768 standing in when the widget has no screen.
    const QRect desktop = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    savedGeometry().restore(this, desktop.topLeft(), desktop.size());
    // Closing through close() sends a close event, so the button also passes through closeEvent,
    // where the geometry is saved.
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
}

void frmBrowsePreviousPeriods::createUI()
{
    setHeaderText(tr("Browse Previous Periods"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("browse_previous_periods.png")).pixmap(48, 48));
    setMinimumSize(800, 600);
    m_tabs = FormBuilder(centralWidget()).add(new QTabWidget, "m_tabs", 1);
    m_tabs->setTabsClosable(true);
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("m_splitter"));
    // The splitter as parent makes the table its left pane, and the group box created next the
    // right one. fillSummary finds the splitter again through the table's parent, so the table
    // must stay its direct child.
    m_summary = new QTableWidget(splitter);
    m_summary->setObjectName(QStringLiteral("m_summary"));
    m_infoBox = new QGroupBox(tr("Period Informations"), splitter);
    m_infoBox->setObjectName(QStringLiteral("m_infoBox"));
    FormBuilder box(m_infoBox);
    // A long period name is shortened in the box (whole in its list) rather than widen it.
    m_periods = box.field<QComboBox>(tr("Period :"), "m_periods");
    m_periods->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the width asked for follows these 16 characters instead of the
    // longest period name.
    m_periods->setMinimumContentsLength(16);
    m_startDate = box.field<QLabel>(tr("Start Date :"), "m_startDate");
    m_endDate = box.field<QLabel>(tr("End Date :"), "m_endDate");
    // A narrow box stands its values below their labels rather than take the table's width.
    if (auto *form = m_infoBox->findChild<QFormLayout *>())
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    box.stretch(2);
    m_btnReports = box.add(new QPushButton(InstallPaths::icon(QStringLiteral("invoice48.png")), tr("Show &Reports")),
                           "m_btnReports");
    m_btnCharts = box.add(new QPushButton(InstallPaths::icon(QStringLiteral("chart48.png")), tr("Show C&harts")),
                          "m_btnCharts");
    connect(m_btnReports, &QPushButton::clicked, this, &frmBrowsePreviousPeriods::openReportsForPeriod);
    connect(m_btnCharts, &QPushButton::clicked, this, &frmBrowsePreviousPeriods::openChartsForPeriod);
    // Starting widths only; fillSummary replaces them once the columns have been measured.
    splitter->setSizes({500, 150});
    // A window wider than that gives the width to the period's box, whose names it shows
    // whole, not to the table beyond its columns (see fillSummary).
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Added first, this tab has index 0, the one closeTab refuses to close. Both sides of it are
    // cleared below because the style decides which side carries the close button.
    m_tabs->addTab(splitter, InstallPaths::icon(QStringLiteral("sales.png")), tr("Global View"));
    // The first tab stays: it shows no close button that would do nothing.
    for (const QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
        m_tabs->tabBar()->setTabButton(0, side, nullptr);
    // Connected before fillSummary fills the list, so a change of the current entry during the
    // filling already reaches changeShownPeriod; the date labels must exist by then.
    connect(m_periods, &QComboBox::currentIndexChanged, this, &frmBrowsePreviousPeriods::changeShownPeriod);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &frmBrowsePreviousPeriods::closeTab);
}

// Works in passes that depend on each other: the cells are filled first, the columns are then
// measured from those cells and their titles broken to fit, and the splitter is set from the
// resulting widths. The list of periods and the state of the buttons come last.
void frmBrowsePreviousPeriods::fillSummary()
{
    const int count = int(m_campaign->getNumberOfPreviousPeriods());
    const int rows = int(std::size(kRows));
    m_summary->setSelectionMode(QAbstractItemView::NoSelection);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setRowCount(rows);
    m_summary->setColumnCount(count);
    QFont bold = m_summary->font();
    bold.setBold(true);
    for (int row = 0; row < rows; ++row) {
        auto *header = new QTableWidgetItem(QString::fromLatin1(kRows[row].prefix) + tr(kRows[row].label));
        if (kRows[row].total)
            header->setFont(bold);
        m_summary->setVerticalHeaderItem(row, header);
    }
    for (int column = 0; column < count; ++column) {
        // Reverses the positions: with three periods, columns 0, 1 and 2 show positions 2, 1 and
        // 0.
        const TimePeriod *period = m_campaign->getPreviousPeriod(unsigned(count - 1 - column), TypeID::ByPosition);
        // The column keeps its place but gets no title, and the measuring loop below skips it by
        // that sign.
        if (!period)
            continue;
        m_summary->setHorizontalHeaderItem(column, new QTableWidgetItem(period->getFullName()));
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem *cell = kRows[row].total ? CatalogueCells::bold(m_summary, QString())
                                                      : CatalogueCells::text(QString());
            cell->setText(kRows[row].value(*period, *m_campaign));
            m_summary->setItem(row, column, cell);
        }
    }
    // Each period's figures whole in the program's font, however large (a column of the
    // default width elides an amount), and its name over them on as many lines as it takes:
    // a long name does not widen its column past the table.
    const QFont titleFont = m_summary->horizontalHeader()->font();
    for (int column = 0; column < count; ++column) {
        QTableWidgetItem *title = m_summary->horizontalHeaderItem(column);
        if (!title)
            continue;
        // A lower limit for the column, which the cells can only raise. If twelve "x" take 84
        // pixels and the widest cell asks for 96, the title is broken at 96; if no cell asks for
        // more than 70, it is broken at 84.
        int figures = QFontMetrics(titleFont).horizontalAdvance(QString(12, QLatin1Char('x')));
        for (int row = 0; row < rows; ++row)
            figures = std::max(figures, m_summary->sizeHintForIndex(m_summary->model()->index(row, column)).width());
        // Must come before the text is broken, so that the tooltip keeps the name without the
        // inserted line breaks.
        title->setToolTip(title->text());
        title->setText(inLines(title->text(), titleFont, figures));
    }
    // Only now, with the titles already broken: a long name still on one line would set the width
    // of its column.
    m_summary->resizeColumnsToContents();
    // The table as wide as its columns where the window holds it, the box the rest.
    if (auto *splitter = qobject_cast<QSplitter *>(m_summary->parentWidget())) {
        // Row labels, columns, the frame on both sides and room for a vertical scroll bar. Labels
        // of 200, three columns of 90, a frame of 1 and a bar of 16 give 200 + 270 + 2 + 16 = 488.
        const int columns = m_summary->verticalHeader()->sizeHint().width() + m_summary->horizontalHeader()->length()
                            + 2 * m_summary->frameWidth()
                            + m_summary->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_summary);
        // The two values need not add up to the splitter's width; QSplitter shares out the
        // difference between the panes.
        splitter->setSizes({columns, splitter->sizes().value(1)});
    }
    // The list runs by rising position, opposite to the table: its first entry is the period in
    // the table's last column.
    for (int position = 0; position < count; ++position) {
        const TimePeriod *period = m_campaign->getPreviousPeriod(unsigned(position), TypeID::ByPosition);
        if (period)
            ChoiceEntries::add(m_periods, *period, period->getFullName());
    }
    ChoiceEntries::tellApart(m_periods);
    // Sets the dates whether or not filling the list has reported a change of entry. Without a
    // period they stay blank.
    if (count > 0)
        changeShownPeriod();
    // Without a period, or without the reporting area's pages, there is nothing to open.
    m_btnReports->setEnabled(count > 0 && offersPage(PageId::Reports));
    m_btnCharts->setEnabled(count > 0 && offersPage(PageId::Charts));
}

// A window without a launcher counts as one whose page is not offered, which leaves the buttons
// disabled instead of failing on a click.
bool frmBrowsePreviousPeriods::offersPage(const char *p_pageId) const
{
    const Launcher *launcher = Launcher::of(this);
    return launcher && launcher->pages().has(QString::fromLatin1(p_pageId));
}

void frmBrowsePreviousPeriods::openReportsForPeriod()
{
    openPeriodPage(PageId::Reports, "invoice48.png", tr("%1 - Reports"));
}

void frmBrowsePreviousPeriods::openChartsForPeriod()
{
    openPeriodPage(PageId::Charts, "chart48.png", tr("%1 - Charts"));
}

// Common path of both buttons; p_title carries a %1 that takes the period's full name. Each
// successful call adds a new tab, even when the same page of that period is already open. If the
// chosen period or the launcher is not found, nothing happens.
void frmBrowsePreviousPeriods::openPeriodPage(const char *p_pageId, const char *p_icon, const QString &p_title)
{
    const TimePeriod *period = m_campaign->getPreviousPeriod(ChoiceEntries::chosenId(*m_periods), TypeID::ById);
    const Launcher *launcher = Launcher::of(this);
    if (!period || !launcher)
        return;
    // The page gets the campaign of the closed period, not m_campaign, which is the one this
    // window browses.
    QWidget *page = launcher->pages().make(QString::fromLatin1(p_pageId), period->getCampaignForTimePeriod());
    if (!page) {
        qCWarning(lcStock) << "no page" << p_pageId << "for a closed period";
        return;
    }
    // The tab widget becomes the page's parent here; closeTab is where a page is deleted before
    // the window goes.
    const int tab = m_tabs->addTab(page, InstallPaths::icon(QString::fromLatin1(p_icon)), p_title.arg(period->getFullName()));
    m_tabs->setCurrentIndex(tab);
}

// Runs on a change in the list and once from fillSummary. The entry is resolved by stored id, not
// by its index, and when no period matches, the dates already shown remain.
void frmBrowsePreviousPeriods::changeShownPeriod()
{
    const TimePeriod *period = m_campaign->getPreviousPeriod(ChoiceEntries::chosenId(*m_periods), TypeID::ById);
    if (!period)
        return;
    m_startDate->setText(QLocale().toString(period->getStartDate(), QLocale::LongFormat));
    m_endDate->setText(QLocale().toString(period->getEndDate(), QLocale::LongFormat));
}

void frmBrowsePreviousPeriods::closeTab(int p_idTab)
{
    // Index 0 is the global view, and a negative index stands for no tab.
    if (p_idTab <= 0)
        return;
    // Fetched before removeTab, which shifts the later tabs down: after tab 1 of 0, 1 and 2 is
    // removed, index 1 names the former tab 2. removeTab does not delete the page, hence the
    // explicit delete.
    QWidget *window = m_tabs->widget(p_idTab);
    m_tabs->removeTab(p_idTab);
    delete window;
}

void frmBrowsePreviousPeriods::closeEvent(QCloseEvent *p_event)
{
    savedGeometry().save(this);
    p_event->accept();
}
