/*
 * Builds two income statements as tables whose rows are described by static lists, each row
 * pairing a label with a function that asks the campaign for its figure. The tables are laid out
 * once from these lists; every reload then walks the same lists and rewrites only the value cells,
 * so row numbers tie a list to its table. The chosen dates reach the first statement, while the
 * second is asked with null dates. A reload follows campaign notices and a new range, and ends by
 * deciding whether the statements fit side by side. That decision is taken again whenever the page
 * is resized.
 */
#include "pages/frmoverview.h"

#include "foundation/campaignfollower.h"
#include "foundation/elidedlabel.h"
#include "foundation/formbuilder.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/programfont.h"
#include "foundation/wrapfit.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <limits>

using namespace KELVOR;

namespace {

using Figure = QString (*)(const Campaign &, const QDate &, const QDate &);

// Turns a getter that takes two dates and a flag into a plain function of type Figure. The getter
// is a template argument, so nothing has to be captured and the function's address can be stored
// in a Line. The flag is passed as false for every figure built this way.
template <Amount (Campaign::*Get)(QDate, QDate, bool) const>
QString cached(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to)
{
    return p_campaign.formatCurrency((p_campaign.*Get)(p_from, p_to, false));
}

// The same adapter for getters that take only the two dates. The type of the template parameter
// decides which overload is meant if the campaign has several of one name.
template <Amount (Campaign::*Get)(QDate, QDate) const>
QString ranged(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to)
{
    return p_campaign.formatCurrency((p_campaign.*Get)(p_from, p_to));
}

/** A margin over the revenue; with no revenue there is none, and the page says "NA". */
QString margin(const Amount &p_revenue, float p_margin)
{
    // The test is for a revenue of exactly zero. The margin passed in is then dropped and a NaN is
    // formatted in its place, so no percentage is shown for a division that has no meaning.
    return formatPercentage(p_revenue == Amount() ? std::numeric_limits<float>::quiet_NaN() : p_margin, 2);
}

// The revenue is asked for the same two dates as the margin, so a range without revenue says "NA"
// even if the campaign has revenue on other days.
template <float (Campaign::*Get)(QDate, QDate) const>
QString rangedMargin(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to)
{
    return margin(p_campaign.getTotalRevenue(p_from, p_to), (p_campaign.*Get)(p_from, p_to));
}

// For getters without dates. The dates are accepted only to match Figure and are ignored, so such
// a line shows the same figure whatever range is passed. It belongs in the expected statement.
template <Amount (Campaign::*Get)() const> QString whole(const Campaign &p_campaign, const QDate &, const QDate &)
{
    return p_campaign.formatCurrency((p_campaign.*Get)());
}

// Here the expected revenue decides whether there is a margin, as the margin is one over expected
// figures.
template <float (Campaign::*Get)() const>
QString wholeMargin(const Campaign &p_campaign, const QDate &, const QDate &)
{
    return margin(p_campaign.getTotalExpectedRevenue(), (p_campaign.*Get)());
}

// The expense type is fixed at compile time, which gives each kind of expense its own function and
// lets it sit in a Line like the other figures.
template <ExpenseType Type> QString expenses(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to)
{
    return p_campaign.formatCurrency(p_campaign.getExpensesOfType(Type, p_from, p_to, false));
}

// Written out because this getter takes a flag, and its type therefore does not match the
// parameter of whole().
QString expectedDeliveryCosts(const Campaign &p_campaign, const QDate &, const QDate &)
{
    return p_campaign.formatCurrency(p_campaign.getTotalExpectedDeliveryCosts(false));
}

/** One line of a statement: a sign put before the label as it stands, the label, whether
 *  the line is a result (bold), and its figure. */
struct Line
{
    // The sign is only text. No row is computed from the rows above it, so changing a sign or
    // removing a line does not change any total.
    const char *sign;
    // The source text, marked for translation in the lists and translated in layOut() under the
    // context "frmOverview". A new label needs the same context, or its translation is not found.
    const char *label;
    bool bold;
    // Called again at each fill with the dates of the statement, so the line itself holds no
    // amount.
    Figure figure;
};

// Figures used by both statements. The same function gives the amount of the range in one and of
// the whole campaign in the other, depending only on the dates passed by fill().
const Figure kGrossSales = cached<&Campaign::getTotalGrossSales>;
const Figure kSalesTax = cached<&Campaign::getTotalSalesTax>;
const Figure kDonations = cached<&Campaign::getTotalDonations>;
const Figure kServices = cached<&Campaign::getTotalServicesCosts>;
const Figure kOperatingExpenses = ranged<&Campaign::getTotalOperatingExpenses>;
const Figure kCashAdjustments = cached<&Campaign::getTotalCashAdjustments>;

/** The four kinds of expenses, then their total. */
QList<Line> expenseLines()
{
    // Returned by value, as both statements join these five rows into the middle of their own
    // list.
    return {{"", QT_TRANSLATE_NOOP("frmOverview", "Selling/Gen./Admin. Expenses"), false,
             expenses<ExpenseType::SellingGeneralAdministrative>},
            {"+ ", QT_TRANSLATE_NOOP("frmOverview", "R&D Expenses"), false, expenses<ExpenseType::ResearchDevelopment>},
            {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Extraordinary Expenses"), false,
             expenses<ExpenseType::Extraordinary>},
            {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Other Expenses"), false, expenses<ExpenseType::Other>},
            {"= ", QT_TRANSLATE_NOOP("frmOverview", "Total Operating Expenses"), true, kOperatingExpenses}};
}

// The rows of the statement for the chosen range: 12 down to the gross margin, 5 of expenses and 5
// down to the operating margin, 22 in all. A result such as the total revenue comes back as the
// first line of a later block, and is asked of the campaign again there.
const QList<Line> &currentLines()
{
    // Built at the first call and kept. layOut() and fill() thus see the same rows in the same
    // order, and the labels stay untranslated in it.
    static const QList<Line> lines =
        QList<Line>{{"", QT_TRANSLATE_NOOP("frmOverview", "Total Gross Sales"), false, kGrossSales},
                    {"- ", QT_TRANSLATE_NOOP("frmOverview", "Total Sales Tax"), false, kSalesTax},
                    {"- ", QT_TRANSLATE_NOOP("frmOverview", "Accounts Receivables"), false,
                     ranged<&Campaign::getTotalAmountDue>},
                    {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Total Donations"), false, kDonations},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Total Revenue"), true, ranged<&Campaign::getTotalRevenue>},
                    {"", QT_TRANSLATE_NOOP("frmOverview", "Total Delivery Costs"), false,
                     cached<&Campaign::getTotalDeliveryCosts>},
                    {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Total Services Costs"), false, kServices},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Cost of Goods Sold"), true,
                     ranged<&Campaign::getCostOfGoodsSold>},
                    {"", QT_TRANSLATE_NOOP("frmOverview", "Total Revenue"), false, ranged<&Campaign::getTotalRevenue>},
                    {"- ", QT_TRANSLATE_NOOP("frmOverview", "Cost of Goods Sold"), false,
                     ranged<&Campaign::getCostOfGoodsSold>},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Gross Profit"), true, ranged<&Campaign::getGrossProfit>},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Gross Margin"), true,
                     rangedMargin<&Campaign::getGrossMargin>}}
        + expenseLines()
        + QList<Line>{{"", QT_TRANSLATE_NOOP("frmOverview", "Gross Profit"), false, ranged<&Campaign::getGrossProfit>},
                      {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Total Cash Adjustments"), false, kCashAdjustments},
                      {"- ", QT_TRANSLATE_NOOP("frmOverview", "Total Operating Expenses"), false, kOperatingExpenses},
                      {"= ", QT_TRANSLATE_NOOP("frmOverview", "Operating Income"), true,
                       ranged<&Campaign::getOperatingIncome>},
                      {"= ", QT_TRANSLATE_NOOP("frmOverview", "Operating Margin"), true,
                       rangedMargin<&Campaign::getOperatingMargin>}};
    return lines;
}

/** Asked with null dates: the whole campaign. */
const QList<Line> &expectedLines()
{
    // This statement has no line for receivables, so it has 11 rows before the expenses against 12
    // in the other, and 21 in all. Lines that share a figure with the other statement cover the
    // whole campaign only because fill() is given null dates.
    static const QList<Line> lines =
        QList<Line>{{"", QT_TRANSLATE_NOOP("frmOverview", "Total Gross Sales"), false, kGrossSales},
                    {"- ", QT_TRANSLATE_NOOP("frmOverview", "Total Sales Tax"), false, kSalesTax},
                    {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Total Donations"), false, kDonations},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Total Expected Revenue"), true,
                     whole<&Campaign::getTotalExpectedRevenue>},
                    {"", QT_TRANSLATE_NOOP("frmOverview", "Total Expected Delivery Costs"), false,
                     expectedDeliveryCosts},
                    {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Total Services Costs"), false, kServices},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Expected Cost of Goods Sold"), true,
                     whole<&Campaign::getExpectedCostOfGoodsSold>},
                    {"", QT_TRANSLATE_NOOP("frmOverview", "Total Expected Revenue"), false,
                     whole<&Campaign::getTotalExpectedRevenue>},
                    {"- ", QT_TRANSLATE_NOOP("frmOverview", "Expected Cost of Goods Sold"), false,
                     whole<&Campaign::getExpectedCostOfGoodsSold>},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Expected Gross Profit"), true,
                     whole<&Campaign::getExpectedGrossProfit>},
                    {"= ", QT_TRANSLATE_NOOP("frmOverview", "Expected Gross Margin"), true,
                     wholeMargin<&Campaign::getExpectedGrossMargin>}}
        + expenseLines()
        + QList<Line>{
            {"", QT_TRANSLATE_NOOP("frmOverview", "Expected Gross Profit"), false,
             whole<&Campaign::getExpectedGrossProfit>},
            {"+ ", QT_TRANSLATE_NOOP("frmOverview", "Total Cash Adjustments"), false, kCashAdjustments},
            {"- ", QT_TRANSLATE_NOOP("frmOverview", "Total Operating Expenses"), false, kOperatingExpenses},
            {"= ", QT_TRANSLATE_NOOP("frmOverview", "Expected Operating Income"), true,
             whole<&Campaign::getExpectedOperatingIncome>},
            {"= ", QT_TRANSLATE_NOOP("frmOverview", "Expected Operating Margin"), true,
             wholeMargin<&Campaign::getExpectedOperatingMargin>}};
    return lines;
}

/** The label column and empty value cells of a statement. */
void layOut(QTableWidget *p_table, const QList<Line> &p_lines)
{
    p_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    p_table->setSelectionMode(QAbstractItemView::SingleSelection);
    p_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p_table->verticalHeader()->hide();
    p_table->horizontalHeader()->hide();
    // The columns and rows must be there before the loop, as setItem() needs an existing cell.
    p_table->setColumnCount(2);
    p_table->setRowCount(int(p_lines.size()));
    // Rows as high as a line of the page's font and a little room.
    p_table->verticalHeader()->setMinimumSectionSize(1);
    // A font 16 pixels high gives rows of 24. The minimum section size is lowered first so that a
    // style's larger minimum cannot raise that height.
    p_table->verticalHeader()->setDefaultSectionSize(p_table->fontMetrics().height() + 8);
    QFont bold = p_table->font();
    bold.setBold(true);
    for (int row = 0; row < p_lines.size(); ++row) {
        const Line &line = p_lines.at(row);
        // The sign stays outside the translated text, so translators see the bare label and one
        // translation serves every line with that label, whatever its sign.
        auto *label = new QTableWidgetItem(QString::fromLatin1(line.sign)
                                           + QCoreApplication::translate("frmOverview", line.label));
        // Created empty here so that fill() finds an item in every value cell. Alignment and bold
        // are set once and outlast each later change of the text.
        auto *value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (line.bold) {
            label->setFont(bold);
            value->setFont(bold);
        }
        // The table takes ownership of both items.
        p_table->setItem(row, 0, label);
        p_table->setItem(row, 1, value);
    }
}

// Needs a table that layOut() has prepared from the same list: the items are used without a null
// check, and a list with more rows would reach cells that have none.
void fill(QTableWidget *p_table, const QList<Line> &p_lines, const Campaign &p_campaign, const QDate &p_from,
          const QDate &p_to)
{
    for (int row = 0; row < p_lines.size(); ++row)
        p_table->item(row, 1)->setText(p_lines.at(row).figure(p_campaign, p_from, p_to));
    // The labels and the figures read whole in any font: each column as wide as its widest
    // text, at least the 200 and 90 pixels it has in the program's usual one.
    const QAbstractItemView *view = p_table;
    // Asked through the base class, where sizeHintForColumn() is public, while QTableView declares
    // it protected. A widest label of 260 pixels gives a column of 260, one of 150 gives 200. This
    // comes after the texts are set, as the hint depends on them.
    p_table->setColumnWidth(0, std::max(200, view->sizeHintForColumn(0)));
    p_table->setColumnWidth(1, std::max(90, view->sizeHintForColumn(1)));
}

} // namespace

frmOverview::frmOverview(Campaign *p_campaign, QWidget *p_parent) : QWidget(p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmOverview"));
    // The order matters: the tables must exist before reloadUI() writes into them, and the
    // follower comes last so that its reloads find a finished page.
    createUI();
    reloadUI();
    // Every operation, and what the figures price them with: taxes, products, units, the
    // vendors' pay among the expenses.
    using T = ObjectType;
    // A figure that comes to depend on another kind of object needs that kind in this list, or the
    // page keeps showing the old amount until something else reloads it.
    new CampaignFollower(m_campaign, this,
                         {T::Order, T::Order2, T::Payment, T::Delivery, T::Delivery2, T::StockAdjustment,
                          T::CashAdjustment, T::Donation, T::Expense, T::Service, T::Unit, T::Vendor, T::Tax,
                          T::Product},
                         [this] { reloadUI(); });
}

void frmOverview::createUI()
{
    const QFont titleFont = ProgramFont::sized(font(), 25, true);
    QFont captionFont = font();
    captionFont.setBold(true);

    FormBuilder form(this);
    m_title = form.add(new ElidedLabel, "m_title");
    m_title->setFont(titleFont);
    m_title->setText(tr("Operations Overview\t\t(%1)").arg(m_campaign->getCampaignName()), m_campaign->getCampaignName());
    // No taller than its line, which 38 pixels were at 25 points; it grows with the font.
    m_title->setMaximumHeight(std::max(38, m_title->minimumSizeHint().height()));
    // The name and the order of the panes are used later: arrangeStatements() finds the splitter
    // by this name and takes pane 0 as the current statement and pane 1 as the expected one. The
    // nested functions have to run before this call returns, since they hold captionFont by
    // reference and layOut() below needs the tables they create.
    form.splitter("m_splitter", Qt::Horizontal,
                  {{"m_currentPane",
                    [this, &captionFont](FormBuilder &p_pane) {
                        p_pane.group(tr("Current"), "m_currentGroup", [this, &captionFont](FormBuilder &p_group) {
                            m_current = p_group.add(new QTableWidget, "m_current", 1);
                            p_group.beside([this, &captionFont](FormBuilder &p_row) {
                                m_range = p_row.add(new QLabel, "m_range", 1);
                                m_range->setFont(captionFont);
                                // A range of two dates takes the width the row leaves and
                                // wraps there, rather than widen the main window past a small
                                // screen.
                                QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
                                // Lets the layout ask the label how high it is at the width it
                                // gets, so a text that wraps onto two lines is given room for
                                // both. The flag is set before the policy is handed over because
                                // the label keeps its own copy.
                                wraps.setHeightForWidth(true);
                                m_range->setSizePolicy(wraps);
                                new WrapFit(m_range);
                                m_btnRange = p_row.button(tr("&Select Range"), QStringLiteral("daterange.png"),
                                                          "m_btnRange");
                            });
                        });
                    }},
                   {"m_expectedPane", [this](FormBuilder &p_pane) {
                        p_pane.group(tr("Expected"), "m_expectedGroup", [this](FormBuilder &p_group) {
                            m_expected = p_group.add(new QTableWidget, "m_expected", 1);
                        });
                    }}});
    // Each table must get the list that reloadUI() later fills it with.
    layOut(m_current, currentLines());
    layOut(m_expected, expectedLines());
    connect(m_btnRange, &QPushButton::clicked, this, &frmOverview::selectDateRange);
}

void frmOverview::resizeEvent(QResizeEvent *p_event)
{
    // The base class handles the event first, then the statements are arranged for the page's new
    // width.
    QWidget::resizeEvent(p_event);
    arrangeStatements();
}

void frmOverview::arrangeStatements()
{
    // Without the splitter there are no panes to measure, so a call before the page is built does
    // nothing.
    auto *splitter = findChild<QSplitter *>(QStringLiteral("m_splitter"));
    if (!splitter)
        return;
    // What a statement needs to show its labels and figures whole, with what its pane puts
    // around it.
    const auto needed = [splitter](int p_pane, const QTableWidget *p_table) {
        const QWidget *pane = splitter->widget(p_pane);
        // The difference between the two minimum widths is what margins and group frame add: a
        // pane of 100 around a table of 76 gives 24. It is held at zero or more so that it cannot
        // make the need smaller than the table's own.
        const int around = std::max(0, pane->minimumSizeHint().width() - p_table->minimumSizeHint().width());
        // The frame counts on both sides, and the width of a vertical scroll bar is always
        // reserved, so one that appears does not cover the figures. Columns of 200 and 90, a frame
        // of 1, a bar of 16 and 24 around make 332.
        return p_table->columnWidth(0) + p_table->columnWidth(1) + 2 * p_table->frameWidth()
               + p_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, p_table) + around;
    };
    // Side by side while the page holds both whole; one below the other, each as wide as
    // the page, where a large font or a small screen leaves it too narrow.
    const int sideBySide = needed(0, m_current) + splitter->handleWidth() + needed(1, m_expected);
    // The splitter lies inside the page's layout, so the layout's margins are not available to it.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int room = width() - margins.left() - margins.right();
    const Qt::Orientation wanted = room >= sideBySide ? Qt::Horizontal : Qt::Vertical;
    // Changed only when the answer differs, so a resize that does not cross the limit leaves the
    // splitter alone.
    if (splitter->orientation() != wanted)
        splitter->setOrientation(wanted);
}

void frmOverview::reloadUI()
{
    // Both statements are refilled at every reload, but the range reaches only the first. The
    // expected one always gets null dates and so does not move with the range.
    fill(m_current, currentLines(), *m_campaign, m_start, m_end);
    fill(m_expected, expectedLines(), *m_campaign, QDate(), QDate());
    const auto shown = [](const QDate &p_date) { return QLocale().toString(p_date, QLocale::ShortFormat); };
    // A null date means an open side, which gives four cases. Each has a whole sentence of its
    // own, so translators can order the words and dates freely. With only an end date the caption
    // reads "until" that day.
    if (m_start.isNull() && m_end.isNull())
        m_range->setText(tr("Showing all operations"));
    else if (m_start.isNull())
        m_range->setText(tr("Showing all operations until %1").arg(shown(m_end)));
    else if (m_end.isNull())
        m_range->setText(tr("Showing all operations since %1").arg(shown(m_start)));
    else
        m_range->setText(tr("Showing operations from %1 to %2").arg(shown(m_start), shown(m_end)));
    // Wider figures may need the statements one below the other.
    arrangeStatements();
}

void frmOverview::setDateRange(const QDate &p_start, const QDate &p_end)
{
    // Both dates are stored before the reload, as reloadUI() reads them for the figures and for
    // the caption. Two null dates bring back all operations.
    m_start = p_start;
    m_end = p_end;
    reloadUI();
}

void frmOverview::selectDateRange()
{
    // Without a launcher the window cannot be opened, and the range stays as it is.
    Launcher *launcher = Launcher::of(this);
    if (!launcher)
        return;
    // The window is handed the present range to start from. The result begins as Rejected, so a
    // launch that reports nothing counts as a cancelled choice.
    LaunchArgs args{{{QStringLiteral("from"), m_start}, {QStringLiteral("to"), m_end}}, {}, QDialog::Rejected};
    // The arguments are a local object passed by address and read right after the call, so the
    // launch has to be finished when it returns.
    launcher->launch(QString::fromLatin1(LaunchId::DateRange), m_campaign, this, &args);
    // A date missing from the answer reads as a null date, which leaves that side of the range
    // open. The page's dates are touched only here, after acceptance.
    if (args.result == QDialog::Accepted)
        setDateRange(args.out.value(QStringLiteral("from")).toDate(), args.out.value(QStringLiteral("to")).toDate());
}
