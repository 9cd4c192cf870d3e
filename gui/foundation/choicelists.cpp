#include "foundation/choicelists.h"

#include "foundation/choiceentries.h"
#include "foundation/icons.h"
#include "foundation/objecttypes.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "foundation/settingkeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

using namespace KELVOR;

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

// The icons of unit types and user levels; the icon helpers of the foundation will give
// them once they are in.
QIcon pictureOf(const CampaignObject *p_object)
{
    const QImage picture = p_object->getPicture();
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

/** How an object kind fills its entries. */
struct ObjectChoice
{
    ObjectType type;
    bool activeOnly;
    bool fullName;
    bool picture;
};

void fillObjects(QComboBox *p_box, QList<unsigned int> *p_ids, const ObjectChoice &p_choice,
                 const Campaign *p_campaign)
{
    const unsigned int count = p_campaign->getNumberOfObjects(p_choice.type);
    for (unsigned int i = 0; i < count; ++i) {
        const CampaignObject *object = p_campaign->getObject(p_choice.type, i, TypeID::ByPosition);
        if (!object || (p_choice.activeOnly && !ObjectTypes::active(p_choice.type, object).value_or(true)))
            continue;
        const QString text = p_choice.fullName ? object->getFullName() : object->getName();
        QIcon icon;
        if (p_choice.type == ObjectType::Unit)
            icon = QIcon(unitTypeIcon(static_cast<const Unit *>(object)->getType()));
        else if (p_choice.picture)
            icon = pictureOf(object);
        ChoiceEntries::add(p_box, *object, text, icon);
        p_ids->append(object->getInternalId());
    }
    ChoiceEntries::tellApart(p_box);
}

void selectSetting(QComboBox *p_box, const SettingKey<uint> &p_key)
{
    p_box->setCurrentIndex(int(p_key.value()));
}

} // namespace

void fillChoiceComboBox(QComboBox *p_box, QList<unsigned int> *p_ids, unsigned int p_kind, Campaign *p_campaign)
{
    p_box->clear();
    if (p_ids)
        p_ids->clear();
    switch (p_kind) {
    case 0:
        for (Sex sex : {Sex::Unknown, Sex::Male, Sex::Female})
            p_box->addItem(getLiteralSex(sex));
        selectSetting(p_box, SettingKeys::DefaultSex);
        return;
    case 1:
        for (TypeUser level : {TypeUser::Admin, TypeUser::User, TypeUser::Visitor})
            p_box->addItem(QIcon(userLevelIcon(userTypeToInt(level))), getLiteralUserType(level));
        p_box->setCurrentIndex(1);
        return;
    case 2:
        p_box->addItem(getLiteralStatus(true));
        p_box->addItem(getLiteralStatus(false));
        selectSetting(p_box, SettingKeys::DefaultActivityStatus);
        return;
    case 3: p_box->addItems({Text::tr("All"), Text::tr("Active Only"), Text::tr("Inactive Only")}); return;
    case 4:
        p_box->addItem(getLiteralDeliveryStatus(DeliveryStatus::Delivered));
        p_box->addItem(getLiteralDeliveryStatus(DeliveryStatus::NonDelivered));
        return;
    case 5: p_box->addItems({Text::tr("All"), Text::tr("Delivered Only"), Text::tr("Non Delivered Only")}); return;
    case 6:
        p_box->addItem(Service::getLiteralQuantityFormat(Service::ByHour));
        p_box->addItem(Service::getLiteralQuantityFormat(Service::Each));
        return;
    case 7:
        for (unsigned int code = 0; code <= 9; ++code)
            p_box->addItem(getLiteralCodeType(intToCodeType(code)));
        return;
    case 8: p_box->addItems({Text::tr("Sign Before Amount"), Text::tr("Sign After Amount")}); return;
    case 15:
        for (unsigned int type = 0; type <= 4; ++type)
            p_box->addItem(QIcon(unitTypeIcon(intToUnitType(type))), getLiteralUnitType(intToUnitType(type)));
        return;
    case 18:
        for (const Currency *currency : Currency::getAllISOCurrencies())
            p_box->addItem(currency->getName() + QStringLiteral(" - ") + currency->getSign());
        return;
    case 19:
        for (ExpenseType type : {ExpenseType::SellingGeneralAdministrative, ExpenseType::ResearchDevelopment,
                                 ExpenseType::Extraordinary, ExpenseType::Other})
            p_box->addItem(getLiteralExpenseType(type));
        return;
    default: break;
    }

    static const QList<std::pair<unsigned int, ObjectChoice>> objectKinds{
        {9, {ObjectType::CustomerCat, true, false, false}},
        {10, {ObjectType::VendorCat, true, false, false}},
        {11, {ObjectType::ProductCat, true, false, false}},
        {12, {ObjectType::PLUCat, true, false, false}},
        {13, {ObjectType::Supplier, true, false, true}},
        {14, {ObjectType::PaymentMode, true, false, true}},
        {16, {ObjectType::Unit, false, false, false}},
        {17, {ObjectType::PLU, true, false, true}},
        {20, {ObjectType::Customer, true, true, false}},
        {21, {ObjectType::Vendor, true, true, false}},
        {22, {ObjectType::Product, true, false, true}},
        {23, {ObjectType::Service, true, false, true}},
    };
    for (const auto &[kind, choice] : objectKinds)
        if (kind == p_kind && p_ids && p_campaign)
            fillObjects(p_box, p_ids, choice, p_campaign);
}

void fillUnitComboBox(QComboBox *p_box, QList<unsigned int> *p_ids, UnitType p_type, Campaign *p_campaign)
{
    p_box->clear();
    p_ids->clear();
    // A unit typed into the box is found among the campaign's, never added to the list.
    p_box->setInsertPolicy(QComboBox::NoInsert);
    const QIcon icon(unitTypeIcon(p_type));
    for (const Unit *unit : p_campaign->getAllUnitsOfType(p_type)) {
        ChoiceEntries::add(p_box, *unit, unit->getAbbreviation(), icon);
        p_ids->append(unit->getInternalId());
    }
    ChoiceEntries::tellApart(p_box);
}

const Unit *chosenUnit(const QComboBox &p_box, const Campaign &p_campaign)
{
    const QString text = p_box.currentText();
    int entry = p_box.currentIndex();
    if (entry < 0 || p_box.itemText(entry) != text)
        entry = ChoiceEntries::entryShowing(p_box, text);
    if (entry >= 0)
        return p_campaign.getUnit(ChoiceEntries::id(p_box, entry), TypeID::ById);
    // A typed abbreviation: the one unit of the list it names, else the one of the campaign
    // (a unit of another type, which cannot be counted here); two it names are none.
    const auto named = [&text](const Unit *p_unit) { return p_unit && p_unit->getAbbreviation() == text; };
    QList<const Unit *> listed;
    for (int i = 0; i < p_box.count(); ++i) {
        const Unit *unit = p_campaign.getUnit(ChoiceEntries::id(p_box, i), TypeID::ById);
        if (named(unit))
            listed << unit;
    }
    if (listed.isEmpty()) {
        for (unsigned int i = 0; i < p_campaign.getNumberOfUnits(); ++i) {
            const Unit *unit = p_campaign.getUnit(i, TypeID::ByPosition);
            if (named(unit))
                listed << unit;
        }
    }
    return listed.size() == 1 ? listed.first() : nullptr;
}

void fillTaxList(QListWidget *p_list, QList<unsigned int> *p_ids, Campaign *p_campaign)
{
    p_list->clear();
    p_ids->clear();
    for (unsigned int i = 0; i < p_campaign->getNumberOfTaxes(ActivityFilter::All); ++i) {
        const Tax *tax = p_campaign->getTax(i, TypeID::ByPosition);
        if (!tax || !tax->isActive())
            continue;
        p_ids->append(tax->getInternalId());
        QListWidgetItem *entry = ChoiceEntries::add(p_list, *tax, tax->getName());
        entry->setData(Qt::CheckStateRole, tax->isDefaultSelected() ? Qt::Checked : Qt::Unchecked);
    }
    ChoiceEntries::tellApart(p_list);
    // The list would like the width of its longest name, which its window gives it where
    // the screen has the room; where it has not, the list scrolls rather than the window
    // run past the screen's edge.
    p_list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

namespace {

/** Marks a box fitted to its entries, with the width it keeps at most in pixels: 0 while its
 *  window holds its longest entry whole, less once the window is too wide for the screen. */
constexpr char NarrowChoice[] = "narrowChoice";

/** The width a box keeps at least, in characters: a name's start tells it apart. */
constexpr int LeastCharacters = 12;

void fitChoiceWidth(QComboBox *p_box)
{
    const int least = p_box->fontMetrics().averageCharWidth() * LeastCharacters;
    // The longest entry whole, as far as the screen lets its window be wide.
    const int whole = choiceWidth(*p_box, p_box->count(), least);
    const int most = p_box->property(NarrowChoice).toInt();
    p_box->setMinimumWidth(most > 0 ? std::max(least, std::min(whole, most)) : whole);
    // The drop-down list shows every entry whole, however narrow the box.
    QAbstractItemView *list = p_box->view();
    int longest = 0;
    for (int entry = 0; entry < p_box->count(); ++entry)
        longest = std::max(longest, list->sizeHintForIndex(p_box->model()->index(entry, p_box->modelColumn())).width());
    list->setMinimumWidth(longest + 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace

int choiceWidth(const QComboBox &p_box, int p_entries, int p_least)
{
    const QFontMetrics metrics = p_box.fontMetrics();
    int widest = p_least;
    for (int entry = 0; entry < std::min(p_entries, p_box.count()); ++entry) {
        const int icon = p_box.itemIcon(entry).isNull() ? 0 : p_box.iconSize().width() + 4;
        widest = std::max(widest, metrics.horizontalAdvance(p_box.itemText(entry)) + icon);
    }
    QStyleOptionComboBox option;
    option.initFrom(&p_box);
    return p_box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), &p_box).width();
}

namespace {

/** Keeps a box as wide as its entries whole need as its font or style changes. */
class EntriesWhole : public QObject
{
public:
    explicit EntriesWhole(QComboBox *p_box) : QObject(p_box), m_box(p_box)
    {
        p_box->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_watched == m_box && (p_event->type() == QEvent::FontChange || p_event->type() == QEvent::StyleChange))
            fit();
        return QObject::eventFilter(p_watched, p_event);
    }

private:
    void fit() { m_box->setMinimumWidth(choiceWidth(*m_box, m_box->count())); }

    QComboBox *m_box;
};

} // namespace

void keepEntriesWhole(QComboBox *p_box)
{
    new EntriesWhole(p_box);
}

void fitChoiceToEntries(QComboBox *p_box)
{
    // The box measures its entries here: one that adjusts to its contents also resizes
    // itself to them, narrower than its form gives it.
    p_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    p_box->setSizePolicy(QSizePolicy::Expanding, p_box->sizePolicy().verticalPolicy());
    p_box->setProperty(NarrowChoice, 0);
    const auto follow = [p_box] { fitChoiceWidth(p_box); };
    QAbstractItemModel *entries = p_box->model();
    QObject::connect(entries, &QAbstractItemModel::rowsInserted, p_box, follow);
    QObject::connect(entries, &QAbstractItemModel::rowsRemoved, p_box, follow);
    QObject::connect(entries, &QAbstractItemModel::modelReset, p_box, follow);
    QObject::connect(entries, &QAbstractItemModel::dataChanged, p_box, follow);
    follow();
}

void narrowChoices(QWidget *p_window, int p_excess)
{
    const QList<QComboBox *> boxes = p_window->findChildren<QComboBox *>();
    // The boxes fitted to their entries give back the width the window has too much, the
    // widest first: in a column of boxes only the widest sets the width. Boxes side by side
    // give back more as the window comes to be measured again.
    int widest = 0;
    for (const QComboBox *box : boxes) {
        if (box->property(NarrowChoice).isValid())
            widest = std::max(widest, box->minimumWidth());
    }
    const int most = widest - p_excess;
    for (QComboBox *box : boxes) {
        if (box->property(NarrowChoice).isValid()) {
            if (box->minimumWidth() > most) {
                box->setProperty(NarrowChoice, std::max(1, most));
                fitChoiceWidth(box);
            }
        } else if (box->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon
                   && box->minimumSizeHint().width() > box->fontMetrics().averageCharWidth() * 2 * LeastCharacters) {
            // A box sized to an entry of over two dozen characters: now a dozen, and what its
            // form gives (the box would keep the minimum it measured first: it is set).
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(LeastCharacters);
            box->setMinimumWidth(box->sizeHint().width());
            box->setSizePolicy(QSizePolicy::Expanding, box->sizePolicy().verticalPolicy());
        }
    }
}
