#include "pages/frmunitconverter.h"

#include "foundation/campaignfollower.h"
#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/textroom.h"

#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "campaign/unit.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <utility>

using namespace KELVOR;

namespace {

constexpr unsigned int kUnitTypes = 15;

} // namespace

frmUnitConverter::frmUnitConverter(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmUnitConverter"));
    createUI();
    m_amount->setFocus();
}

void frmUnitConverter::createUI()
{
    setHeaderText(tr("Unit Converter"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("units48.png")).pixmap(48, 48));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);

    FormBuilder form(centralWidget());
    m_type = form.field<QComboBox>(tr("Type :"), "m_type");
    m_from = form.field<QComboBox>(tr("From :"), "m_from");
    m_to = form.field<QComboBox>(tr("To :"), "m_to");
    form.beside([this](FormBuilder &p_row) {
        m_amount = p_row.add(new QLineEdit(QStringLiteral("1.0")), "m_amount");
        m_result = p_row.add(new QLabel, "m_result", 10);
    });
    m_refusal = form.add(new QLabel, "m_refusal");
    m_from->setEditable(true);
    m_to->setEditable(true);
    // Wide enough for the largest amount it takes, with the decimals of a quantity: the
    // line edit's own size hint is seventeen x's and its margins.
    const QFontMetrics metrics = m_amount->fontMetrics();
    const int margins = m_amount->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    m_amount->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("100000000.0000")) + margins);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *validator = new QDoubleValidator(0, 100000000, 20, m_amount);
    validator->setLocale(QLocale::c());
    m_amount->setValidator(validator);
    m_result->setTextFormat(Qt::RichText);
    // A refusal is a sentence: it takes the window's width and wraps.
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->hide();

    fillChoiceComboBox(m_type, nullptr, kUnitTypes, m_campaign);
    changeType();
    updateConversion();
    reserveResultRoom();

    connect(m_type, &QComboBox::currentIndexChanged, this, &frmUnitConverter::changeType);
    connect(m_amount, &QLineEdit::textChanged, this, &frmUnitConverter::updateConversion);
    for (QComboBox *units : {m_from, m_to}) {
        connect(units, &QComboBox::currentIndexChanged, this, &frmUnitConverter::updateConversion);
        connect(units, &QComboBox::editTextChanged, this, &frmUnitConverter::updateConversion);
    }
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    // Kept while the campaign is open: units added, changed or removed meanwhile show in
    // the lists and in the result.
    new CampaignFollower(m_campaign, this, {ObjectType::Unit}, [this] { followUnits(); });
}

void frmUnitConverter::reserveResultRoom()
{
    // The result names the units chosen: it keeps the room of the widest abbreviation with
    // the largest amount taken, as far as half the screen, so that choosing another unit
    // moves nothing.
    const QString largest = QStringLiteral("100000000.0000");
    QStringList results;
    for (unsigned int i = 0; i < m_campaign->getNumberOfUnits(); ++i) {
        if (const Unit *unit = m_campaign->getUnit(i, TypeID::ByPosition))
            results << resultText(unit->getAbbreviation(), largest, unit->getAbbreviation());
    }
    TextRoom::reserve(*m_result, results, screen()->availableGeometry().width() / 2);
}

QString frmUnitConverter::resultText(const QString &p_from, const QString &p_quantity, const QString &p_to)
{
    // The abbreviations are the campaign's: escaped inside the markup.
    return QStringLiteral("<b>%1 = %2 %3</b>").arg(p_from.toHtmlEscaped(), p_quantity, p_to.toHtmlEscaped());
}

void frmUnitConverter::followUnits()
{
    // The units chosen are kept by their stored ids; a text typed that names no listed unit
    // is kept as typed.
    const auto chosen = [](const QComboBox *p_units) {
        const int entry = ChoiceEntries::entryShowing(*p_units, p_units->currentText());
        return std::pair{ChoiceEntries::id(*p_units, entry), p_units->currentText()};
    };
    const std::pair from = chosen(m_from);
    const std::pair to = chosen(m_to);
    changeType();
    for (const auto &[units, before] : {std::pair{m_from, from}, std::pair{m_to, to}}) {
        if (!ChoiceEntries::select(units, before.first))
            units->setEditText(before.second);
    }
    updateConversion();
}

void frmUnitConverter::changeType()
{
    const UnitType type = UnitType(m_type->currentIndex() < 0 ? 0 : m_type->currentIndex());
    fillUnitComboBox(m_from, &m_unitIds, type, m_campaign);
    fillUnitComboBox(m_to, &m_unitIds, type, m_campaign);
}

void frmUnitConverter::updateConversion()
{
    const Unit *from = chosenUnit(*m_from, *m_campaign);
    const Unit *to = chosenUnit(*m_to, *m_campaign);
    if (!from || !to)
        return;
    const UnitConversion converted = from->conversionTo(Quantity(m_amount->text().toDouble()), to);
    if (converted.quantityAtFault()) {
        m_result->clear();
        m_refusal->setText(converted.faultText());
        m_refusal->show();
        return;
    }
    if (!converted.ok())
        return;
    m_refusal->hide();
    m_result->setText(resultText(from->getAbbreviation(), converted.quantity().toString(), to->getAbbreviation()));
}
