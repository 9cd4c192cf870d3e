/*
 * Shows the units of the chosen type in a table and sends adding, modifying and removing to the
 * shared object actions. Each fill of the table also rebuilds a list of stored ids in the same row
 * order, and a selected row is turned back into a unit only through that list. Modify and delete
 * first pass a check that lets through the campaign's own units alone. Whenever an action reports
 * success, the table is filled again for the type still selected in the combo box.
 */
#include "pages/frmmanageunits.h"

#include "foundation/choicelists.h"
#include "foundation/columnfit.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/nametablewidget.h"

#include "campaign/campaign.h"
#include "campaign/decimaltext.h"
#include "campaign/floatdecimal.h"
#include "campaign/quantity.h"
#include "campaign/unit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace KELVOR;

// The campaign pointer has to be set before the body runs, because createUI() already asks it for
// the unit types and the first list.
frmManageUnits::frmManageUnits(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign),
      m_actions(ObjectType::Unit, p_campaign, this)
{
    setObjectName(QStringLiteral("frmManageUnits"));
    createUI();
    setHeaderText(tr("Units"));
    setWindowTitle(tr("Manage Units"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("units48.png")).pixmap(48, 48));
}

void frmManageUnits::createUI()
{
    setMinimumSize(480, 480);
    FormBuilder form(centralWidget());
    m_unitType = form.field<QComboBox>(tr("Unit Type :"), "m_unitType");
    m_table = form.add(new NameTableWidget(0, 3), "m_table", 1);
    m_btnAdd = form.button(tr("&Add"), QStringLiteral("list-add.png"), "m_btnAdd");
    m_btnModify = form.button(tr("&Modify"), QStringLiteral("modify.png"), "m_btnModify");
    m_btnDelete = form.button(tr("&Delete"), QStringLiteral("list-remove.png"), "m_btnDelete");

    // Filled before the signals are connected below, so filling the box does not start
    // updateUnits(). The first list comes from the explicit call at the end.
    fillChoiceComboBox(m_unitType, nullptr, 15, m_campaign);
    m_table->setHorizontalHeaderLabels({tr("ID"), tr("Name"), tr("Conversion")});
    // One width for each column. The column count given to the table, the header labels, this
    // array and the loop bound have to change together.
    const int widths[] = {45, 170, 150};
    for (int column = 0; column < 3; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    // The window opens wide enough for every column of its units, as the screen holds it.
    ColumnFit::withFreeColumn(m_table, 1)->askWidthForAllColumns();

    connect(m_table, &QTableWidget::doubleClicked, this, &frmManageUnits::modifyUnit);
    connect(m_btnAdd, &QPushButton::clicked, this, &frmManageUnits::addUnit);
    connect(m_btnModify, &QPushButton::clicked, this, &frmManageUnits::modifyUnit);
    connect(m_btnDelete, &QPushButton::clicked, this, &frmManageUnits::deleteUnit);
    // updateUnits() has two overloads, so the one taking the new index has to be picked by its
    // type.
    connect(m_unitType, &QComboBox::currentIndexChanged, this, qOverload<int>(&frmManageUnits::updateUnits));
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    updateUnits(0);
}

void frmManageUnits::updateUnits()
{
    updateUnits(m_unitType->currentIndex());
}

void frmManageUnits::updateUnits(int p_unitType)
{
    const UnitType type = intToUnitType(p_unitType);
    const QList<Unit *> units = m_campaign->getAllUnitsOfType(type);
    const Unit *base = m_campaign->getBaseUnit(type);
    QFont bold = m_table->font();
    bold.setBold(true);
    // Emptied together with the refill, so that entry n of m_units always belongs to table row n.
    // ownUnit() relies on this match.
    m_units.clear();
    // The rows must exist before setItem() is called on them. A shorter list also drops the
    // surplus rows here, and a type without units leaves the table empty.
    m_table->setRowCount(int(units.size()));
    for (int row = 0; row < units.size(); ++row) {
        const Unit *unit = units.at(row);
        m_units.append(unit->getId());
        auto *id = new QTableWidgetItem(unit->getFormattedId());
        id->setFont(bold);
        m_table->setItem(row, 0, id);
        m_table->setItem(row, 1, new QTableWidgetItem(unit->getName()));
        // Both texts go into a single arg() call, so a percent sign inside an abbreviation is not
        // taken for a placeholder. A gram reads "1 g = 0.0010 kg".
        m_table->setItem(row, 2, new QTableWidgetItem(tr("1 %1 = %2").arg(unit->getAbbreviation(), baseText(*unit, base))));
    }
}

QString frmManageUnits::baseText(const Unit &p_unit, const Unit *p_base)
{
    // A type without a base unit has nothing to convert to, so the cell ends after the equals
    // sign.
    if (!p_base)
        return QString();
    const UnitConversion one = p_unit.conversionTo(Quantity(1), p_base);
    if (one.ok())
        return p_base->formatQuantity(one.quantity());
    // One of a unit far smaller than the base counts as no ten-thousandth of it: its factor,
    // every digit of it, says what it is worth (1 mg = 0.000001 kg).
    const std::optional<FloatDecimal> factor = p_unit.getConversionFactorDecimal();
    // A unit without a factor gives an empty text rather than an invented figure.
    return factor ? DecimalText().write(factor->number(), true) + QLatin1Char(' ') + p_base->getAbbreviation() : QString();
}

std::optional<quint32> frmManageUnits::ownUnit(const QString &p_refusal) const
{
    const int row = m_table->currentRow();
    // With no current row currentRow() is -1, and the caller then does nothing, without a message.
    if (row < 0 || row >= m_units.size())
        return std::nullopt;
    const quint32 id = m_units.at(row);
    // The id alone decides: 999 is still one of the campaign's own units, 1000 is the first
    // standard one. Only this case informs the user.
    if (id >= Unit::FirstDefaultUnitId) {
        m_actions.inform(headerText(), p_refusal);
        return std::nullopt;
    }
    return id;
}

void frmManageUnits::addUnit()
{
    if (m_actions.add())
        updateUnits();
}

void frmManageUnits::modifyUnit()
{
    const std::optional<quint32> id = ownUnit(tr("You cannot modify a Standart Unit"));
    // The first test asks whether there is an id at all, not whether it is nonzero, and it keeps
    // the action from starting after a refusal. The table is refilled only if the action reports a
    // change.
    if (id && m_actions.modify(*id, headerText()))
        updateUnits();
}

void frmManageUnits::deleteUnit()
{
    const std::optional<quint32> id = ownUnit(tr("You cannot remove a Standart Unit"));
    if (id && m_actions.remove(*id))
        updateUnits();
}
