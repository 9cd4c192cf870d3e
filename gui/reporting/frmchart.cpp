/*
 * Shows one chart in a window, saves and prints it, and replaces it by a newly read one when the
 * campaign changes. open builds the chart before the window, so a window exists only for a valid
 * chart, and ties the campaign's changes to redraw. redraw swaps m_chart for a fresh object, so no
 * pointer to the chart may be kept across an event loop unless the code runs inside whileInUse,
 * which puts the swap off. The type can be changed from the combo box and from the context menu;
 * both paths end in changeType, with the combo box holding the current type.
 */
#include "reporting/frmchart.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "foundation/campaignfollower.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/safeprinting.h"
#include "foundation/settingkeys.h"
#include "foundation/waitcursor.h"
#include "reporting/frmdatarowchooser.h"
#include "reporting/frmsizechooser.h"
#include "reporting/picturememory.h"
#include "reporting/reportingpaths.h"
#include "foundation/saveformats.h"
#include "reports/chart.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>

#include <utility>

using KELVOR::Chart;

namespace {

// In the order of the entries of chartFormats, since saveAs compares the chosen format's number
// with these values.
enum ChartFormat { Png, Pdf, Svg };

// The label is kept untranslated here and goes through tr when the combo box and the menu are
// filled.
struct DisplayTypeRow
{
    const char *label;
    const char *icon;
};

// In the order of Chart::DisplayType: a combo index and an action's data are the type.
const DisplayTypeRow DisplayTypes[] = {
    {QT_TRANSLATE_NOOP("frmChart", "Column Display"), "chart/col.png"},
    {QT_TRANSLATE_NOOP("frmChart", "Row Display"), "chart/row.png"},
    {QT_TRANSLATE_NOOP("frmChart", "Pie Display"), "chart/pie.png"},
    {QT_TRANSLATE_NOOP("frmChart", "Area Display"), "chart/area.png"},
    {QT_TRANSLATE_NOOP("frmChart", "Line Display"), "chart/lines.png"},
    {QT_TRANSLATE_NOOP("frmChart", "Dots Display"), "chart/points.png"},
};

// The width over the height of an SVG drawing, 500 high.
constexpr double SvgRatio = 1.333333;

SaveFormats chartFormats()
{
    return SaveFormats({{frmChart::tr("PNG"), QStringLiteral(".png")},
                        {frmChart::tr("PDF"), QStringLiteral(".pdf")},
                        {frmChart::tr("SVG"), QStringLiteral(".svg")}});
}

} // namespace

// Returns null, after telling the user why, when the chart cannot be made; otherwise a window that
// is not yet shown and that deletes itself when closed.
frmChart *frmChart::open(const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id, QWidget *p_parent)
{
    std::unique_ptr<Chart> chart;
    {
        WaitCursor wait;
        // Constructing the chart reads the file and can take time. The block ends the wait cursor
        // before a message may appear.
        chart = std::make_unique<Chart>(p_file, p_campaign, ReportingPaths::pictureFolder(), p_id);
    }
    if (!chart->isValid()) {
        qCInfo(lcReporting) << "chart not made, code" << int(chart->getLastErrorCode());
        Prompt::ask(p_parent, QMessageBox::Information, tr("Chart"),
                    tr("Impossible to display the chart : \n%1")
                        .arg(KELVOR::getLiteralZOVErrorCode(chart->getLastErrorCode(), chart->getLastXMLError(),
                                                            chart->getCodeError())),
                    QMessageBox::Ok);
        return nullptr;
    }
    // Taken before the release below, after which chart is null.
    const KELVOR::ReportInfos infos = chart->infos();
    auto *window = new frmChart(chart.release(), p_campaign, p_parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Replaces the chart's own title, which the constructor has set.
    window->setWindowTitle(infos.name);
    window->m_file = p_file;
    // Held by its id: the position may belong to another object after a removal.
    if (infos.multiple) {
        // When no object is found at the position, m_object stays empty and later redraws read the
        // chart for position 0.
        if (const KELVOR::CampaignObject *object = p_campaign->getObject(infos.objectType, p_id, KELVOR::TypeID::ByPosition))
            window->m_object = std::make_pair(infos.objectType, object->getId());
    }
    // Its code may read any of the campaign's objects.
    new CampaignFollower(p_campaign, window, CampaignFollower::everyType(), [window] { window->redraw(); });
    return window;
}

// Reads the file again into a second chart, carries the user's display choices over to it and only
// then swaps the two. Until the swap the old chart stays untouched, so each early return leaves
// the last good drawing on the screen.
void frmChart::redraw()
{
    // A menu or chooser is working on the present chart, and the swap would delete it. Only a mark
    // is left: however many changes arrive meanwhile, whileInUse makes one redraw of them.
    if (m_inUse) {
        m_redrawDue = true;
        return;
    }
    unsigned int position = 0;
    if (m_object) {
        const KELVOR::CampaignObject *object = m_campaign->getObject(m_object->first, m_object->second, KELVOR::TypeID::ById);
        // The object of the chart has been removed, so its last drawing stays as it is.
        if (!object)
            return;
        // The position is looked up for each redraw: an object opened at position 4 is read at 3
        // once one before it has been removed.
        position = object->getInternalId();
    }
    std::unique_ptr<Chart> fresh;
    {
        WaitCursor wait;
        fresh = std::make_unique<Chart>(m_file, m_campaign, ReportingPaths::pictureFolder(), position);
    }
    // Only logged, because the redraw was started by a change in the campaign and not by the user.
    if (!fresh->isValid()) {
        qCWarning(lcReporting) << "chart not read again, code" << int(fresh->getLastErrorCode());
        return;
    }
    // These settings live in the chart object alone and would fall back to those of the file if
    // they were not copied. An option added to otherOptions needs its line here too.
    fresh->setDisplayType(m_chart->displayType());
    fresh->setXGridVisible(m_chart->isXGridVisible());
    fresh->setYGridVisible(m_chart->isYGridVisible());
    fresh->setDataLabelsVisible(m_chart->isDataLabelsVisible());
    fresh->setLegendVisible(m_chart->isLegendVisible());
    fresh->setAverageVisible(m_chart->isAverageVisible());
    // Rows are matched by label, since new data can add or move them: if B was hidden at index 1
    // and the fresh rows are A, X, B, index 2 is hidden. Rows that share a hidden label are all
    // hidden.
    QSet<QString> hidden;
    for (unsigned int i = 0; i < m_chart->dataRowCount(); ++i) {
        if (!m_chart->getDataRow(i)->isVisible())
            hidden << m_chart->getDataRow(i)->label();
    }
    for (unsigned int i = 0; i < fresh->dataRowCount(); ++i) {
        if (hidden.contains(fresh->getDataRow(i)->label()))
            fresh->setDataRowVisible(false, i);
    }
    // The menu is a child of the old chart and would be deleted with it, so it moves first. The
    // window flags are passed along because a change of parent without them resets them, and the
    // menu would no longer be a popup.
    m_contextMenu->setParent(fresh.get(), m_contextMenu->windowFlags());
    // The connection made in setupUi ends with the old chart, so each new one needs its own.
    connect(fresh.get(), &Chart::showContextMenu, this, &frmChart::showContextMenu);
    // takeWidget gives up the scroll area's ownership, which makes the deletion ours. From here
    // until m_chart is set again, that pointer must not be used.
    delete m_scrollArea->takeWidget();
    m_chart = fresh.release();
    // The scroll area owns the chart from here on.
    m_scrollArea->setWidget(m_chart);
}

// Runs p_use with redraws put off, and makes one that fell due at the end. Calls may be nested:
// "Select Visible Data Rows" is triggered while the context menu's own call is still running. Only
// the outermost call, which found the flag false, clears it and redraws.
template <class Use> void frmChart::whileInUse(Use p_use)
{
    const bool outer = !std::exchange(m_inUse, true);
    p_use();
    if (!outer)
        return;
    // Cleared before the redraw, which would otherwise just mark itself as due again.
    m_inUse = false;
    if (std::exchange(m_redrawDue, false))
        redraw();
}

frmChart::frmChart(Chart *p_chart, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_chart(p_chart), m_campaign(p_campaign), m_printer(p_campaign)
{
    setMinimumSize(640, 480);
    setupUi();
    setWindowTitle(m_chart->title());
}

void frmChart::setupUi()
{
    hideHeader();
    const auto button = [this](const char *p_icon, const QString &p_text, const char *p_name) {
        auto *made = new QPushButton(InstallPaths::icon(QString::fromLatin1(p_icon)), p_text, this);
        made->setObjectName(QString::fromLatin1(p_name));
        return made;
    };
    m_btnSaveAs = button("save-as.png", tr("&Save As"), "m_btnSaveAs");
    m_btnPrint = button("print.png", tr("&Print"), "m_btnPrint");
    m_chartType = new QComboBox(this);
    m_chartType->setObjectName(QStringLiteral("m_chartType"));
    m_btnOptions = button("preferences.png", tr("&Options"), "m_btnOptions");

    // As a child of the chart the menu shares its lifetime, which is why redraw has to hand it on.
    m_contextMenu = new QMenu(m_chart);
    m_contextMenu->setObjectName(QStringLiteral("m_contextMenu"));
    QAction *saveAs = m_contextMenu->addAction(InstallPaths::icon(QStringLiteral("save-as.png")), tr("&Save As"));
    QAction *print = m_contextMenu->addAction(InstallPaths::icon(QStringLiteral("print.png")), tr("&Print"));
    print->setShortcut(QKeySequence::Print);
    m_contextMenu->addSeparator();
    QAction *options = m_contextMenu->addAction(InstallPaths::icon(QStringLiteral("preferences.png")), tr("&Options"));
    QAction *rows = m_contextMenu->addAction(InstallPaths::icon(QStringLiteral("chart.png")), tr("Select Visible &Data Rows"));
    m_typeMenu = m_contextMenu->addMenu(tr("Chart &Type"));
    m_typeMenu->setObjectName(QStringLiteral("m_typeMenu"));

    insertButton(m_chartType, 0);
    insertButton(m_btnOptions, 1);
    insertButton(m_btnSaveAs, 2);
    insertButton(m_btnPrint, 3);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("m_scrollArea"));
    // The scroll area takes ownership of the chart; m_chart is only a pointer to it.
    m_scrollArea->setWidget(m_chart);
    m_scrollArea->setWidgetResizable(true);
    setCentralWidget(m_scrollArea);

    fillChartTypes();

    connect(this, &KELVORDialog::btnCloseClicked, this, &frmChart::close);
    connect(m_btnPrint, &QPushButton::clicked, this, &frmChart::print);
    connect(m_btnSaveAs, &QPushButton::clicked, this, &frmChart::saveAs);
    connect(m_chartType, &QComboBox::currentIndexChanged, this, &frmChart::changeType);
    connect(m_btnOptions, &QPushButton::clicked, this, &frmChart::otherOptions);
    connect(saveAs, &QAction::triggered, this, &frmChart::saveAs);
    connect(print, &QAction::triggered, this, &frmChart::print);
    connect(options, &QAction::triggered, this, &frmChart::otherOptions);
    connect(rows, &QAction::triggered, this, &frmChart::selectVisible);
    connect(m_chart, &Chart::showContextMenu, this, &frmChart::showContextMenu);
}

void frmChart::fillChartTypes()
{
    // Adding the first entry to an empty combo box makes it current. Without the blocker that
    // would be announced as a change to type 0, and a connected changeType would apply it to the
    // chart.
    const QSignalBlocker quiet(m_chartType);
    m_chartType->clear();
    m_typeMenu->clear();
    for (int type = 0; type < int(std::size(DisplayTypes)); ++type) {
        const QIcon icon = InstallPaths::icon(QString::fromLatin1(DisplayTypes[type].icon));
        const QString label = tr(DisplayTypes[type].label);
        m_chartType->addItem(icon, label);
        QAction *action = m_typeMenu->addAction(icon, label);
        // Carries the type for changeType, which has no parameter and learns the choice from its
        // sender.
        action->setData(type);
        connect(action, &QAction::triggered, this, &frmChart::changeType);
    }
    m_chartType->setCurrentIndex(int(m_chart->displayType()));
}

// Serves the combo box and the menu actions alike and tells them apart by the sender. The action
// with data 2 sets the combo box to index 2, whose signal calls this slot again, and that second
// call sets the pie display. An action for the type already shown changes no index, so nothing
// follows.
void frmChart::changeType()
{
    if (const auto *action = qobject_cast<const QAction *>(sender())) {
        // The combo box announces the change, which comes back here once.
        m_chartType->setCurrentIndex(action->data().toInt());
        return;
    }
    m_chart->setDisplayType(Chart::DisplayType(m_chartType->currentIndex()));
}

void frmChart::otherOptions()
{
    KELVORDialog dialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, this);
    dialog.setObjectName(QStringLiteral("m_optionsDialog"));
    connect(&dialog, &KELVORDialog::btnOKClicked, &dialog, &QDialog::accept);
    connect(&dialog, &KELVORDialog::btnCancelClicked, &dialog, &QDialog::reject);
    dialog.setHeaderText(tr("Chart Options"));
    dialog.setWindowTitle(dialog.headerText());
    dialog.setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("preferences.png")));

    struct Option
    {
        const char *text;
        const char *name;
        // A getter and a setter as member pointers let one loop fill the boxes and another apply
        // them, with no code for a single option.
        bool (Chart::*get)() const;
        void (Chart::*set)(bool);
    };
    const Option options[] = {
        {QT_TR_NOOP("Show X Grid"), "m_xGrid", &Chart::isXGridVisible, &Chart::setXGridVisible},
        {QT_TR_NOOP("Show Y Grid"), "m_yGrid", &Chart::isYGridVisible, &Chart::setYGridVisible},
        {QT_TR_NOOP("Show Data Labels"), "m_dataLabels", &Chart::isDataLabelsVisible, &Chart::setDataLabelsVisible},
        {QT_TR_NOOP("Show Legend"), "m_legend", &Chart::isLegendVisible, &Chart::setLegendVisible},
        {QT_TR_NOOP("Show Average"), "m_average", &Chart::isAverageVisible, &Chart::setAverageVisible},
    };
    FormBuilder form(dialog.centralWidget());
    QList<QCheckBox *> boxes;
    for (const Option &option : options) {
        auto *box = form.add(new QCheckBox(tr(option.text)), option.name);
        // The boxes are added in the order of the table, so box i belongs to options[i] when the
        // choices are applied.
        box->setChecked((m_chart->*option.get)());
        boxes << box;
    }
    if (Prompt::execFitted(dialog) != QDialog::Accepted)
        return;
    // m_chart is read again after the dialog, so the choices reach the present chart even if a
    // redraw replaced it in the meantime.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        (m_chart->*options[i].set)(boxes.at(i)->isChecked());
}

void frmChart::selectVisible()
{
    // The chooser is given the chart itself, which therefore must not be replaced before it
    // closes.
    whileInUse([this] {
        frmDataRowChooser chooser(m_chart, this);
        Prompt::execFitted(chooser);
    });
}

void frmChart::showContextMenu()
{
    // The menu belongs to the chart, so a redraw waits until it has closed.
    whileInUse([this] { m_contextMenu->exec(QCursor::pos()); });
}

void frmChart::print()
{
    if (!m_printer.ask(this, tr("Print Chart")))
        return;
    // The lambda reports success once the chart has been printed, so a false result comes from
    // SafePrinting::print itself.
    const bool printed = SafePrinting::print(m_printer.printer(), [this](QPrinter *p_printer) {
        m_chart->print(p_printer);
        return true;
    });
    if (!printed)
        Prompt::ask(this, QMessageBox::Information, tr("Print Chart"), tr("Error : impossible to print the chart."),
                    QMessageBox::Ok);
}

// Asks for the size in pixels and writes the PNG. p_cancelled is only ever set to true, so the
// caller must start it at false. It means that no further message is due: the user gave up, or has
// already been told that the picture is too large.
bool frmChart::savePicture(const QString &p_file, bool *p_cancelled)
{
    // Proposed anew each time, whatever was chosen before.
    QSize size(800, 600);
    frmSizeChooser chooser(&size, this);
    if (Prompt::execFitted(chooser) != QDialog::Accepted) {
        *p_cancelled = true;
        return false;
    }
    // Checked before any drawing starts, since the chooser may return a size whose picture cannot
    // be held in memory.
    if (!PictureMemory::fits(size, PictureMemory::available())) {
        Prompt::ask(this, QMessageBox::Information, tr("Save Chart"),
                    tr("Error : a picture of %1 x %2 pixels needs more memory than this computer can give.")
                        .arg(size.width())
                        .arg(size.height()),
                    QMessageBox::Ok);
        *p_cancelled = true;
        return false;
    }
    WaitCursor wait;
    return m_chart->saveAsPNG(p_file, unsigned(size.width()), unsigned(size.height()));
}

// Asks for file and format together, then saves by the matching method. Only the PNG needs a
// further question, its size, and so only that path can set cancelled.
void frmChart::saveAs()
{
    const QString caption = tr("Save Chart");
    const auto choice = chartFormats().ask(this, caption, SettingKeys::ReportPath.value(),
                                           tr("%1 already exists.\nDo you want to overwrite it ?"));
    if (!choice)
        return;
    bool saved = false;
    bool cancelled = false;
    switch (choice->format) {
    case Png:
        saved = savePicture(choice->file, &cancelled);
        break;
    case Pdf:
        saved = m_chart->saveAsPDF(choice->file, QPageLayout::Landscape);
        break;
    case Svg:
        saved = m_chart->saveAsSVG(choice->file, SvgRatio);
        break;
    // A format without a case leaves saved false and is told as a failure.
    default:
        break;
    }
    if (cancelled)
        return;
    Prompt::ask(this, QMessageBox::Information, caption,
                saved ? tr("Chart succesfully saved as %1.").arg(choice->file) : tr("Error : impossible to save the chart."),
                QMessageBox::Ok);
}
