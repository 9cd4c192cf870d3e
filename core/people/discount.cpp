/*
 * Keeps the rebate rules of a campaign: builds, checks, stores and applies them. A discount owns
 * three lists of parts, which the templates at the top copy, append to, fetch from and shorten.
 * The adders filter what enters the lists, while the check and the repair share one test for
 * broken parts. Both order series go through applyTo, which settles its refusals before it sets a
 * price or a discount id. A new stored field has to be followed through copyFields, the table
 * descriptions and both stream operators.
 */
#include "people/discount.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/countedlist.h"
#include "campaign/recordlines.h"
#include "campaign/utilities.h"
#include "catalogue/barcodegenerator.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>

namespace KELVOR {

namespace {

// Deep copy of a list, so that two discounts never share a part. Whether clone() or the copy
// constructor is used is settled at compile time for each part type.
template <class Part>
std::vector<std::unique_ptr<Part>> copiesOf(const std::vector<std::unique_ptr<Part>> &p_parts)
{
    std::vector<std::unique_ptr<Part>> copies;
    copies.reserve(p_parts.size());
    for (const auto &part : p_parts) {
        if constexpr (requires { part->clone(); })
            copies.push_back(part->clone());
        else
            copies.push_back(std::make_unique<Part>(*part));
    }
    return copies;
}

// Where a row read from a list table goes: a new part of the campaign at the end of the list.
template <class Part>
std::function<Part &()> appendingTo(std::vector<std::unique_ptr<Part>> &p_parts, Campaign *p_campaign)
{
    // The list is captured by reference, so the function may only be called while that list
    // exists. The reference it returns stays good while the list grows, because the vector moves
    // the unique_ptrs and not the parts.
    return [&p_parts, p_campaign]() -> Part & {
        p_parts.push_back(newRecordLine<Part>(p_campaign));
        return *p_parts.back();
    };
}

template <class Part>
Part *partAt(const std::vector<std::unique_ptr<Part>> &p_parts, uint p_position)
{
    return p_position < p_parts.size() ? p_parts[p_position].get() : nullptr;
}

// Erasing destroys the part, so a pointer got earlier for that position dangles afterwards;
// pointers to the other parts stay good.
template <class Part>
bool removePartAt(std::vector<std::unique_ptr<Part>> &p_parts, uint p_position)
{
    if (p_position >= p_parts.size())
        return false;
    p_parts.erase(p_parts.begin() + p_position);
    return true;
}

// The line of the order that an action of a by-item discount reduces: the first of
// quantity exactly 1, without discount, not taken by an earlier action, that it matches.
OrderItem *lineFor(const DiscountAction &p_action, std::vector<OrderItem> &p_lines,
                   const std::vector<OrderItem *> &p_taken)
{
    // The taken list matters because applyTo changes no line until all actions have one. Two
    // actions on the same PLU need two lines of it: with only one, the second action gets null
    // here and the whole discount is refused.
    for (OrderItem &line : p_lines) {
        if (line.getQuantity() == Quantity(1) && !line.hasDiscount()
            && std::find(p_taken.begin(), p_taken.end(), &line) == p_taken.end()
            && p_action.matches(line))
            return &line;
    }
    return nullptr;
}

} // namespace

Discount::Discount() = default;

Discount::Discount(unsigned int p_id, const QString &p_name, DiscountApplicationType p_type,
                   Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign), m_applicationType(p_type)
{
    m_posButton.textLine1 = p_name;
    m_posButton.backgroundColor = QColor(Qt::lightGray);
    m_posButton.buttonStyle = POSButtonContent::TextStyle;
}

Discount::Discount(const Discount &p_other) : CampaignObject(p_other)
{
    copyFields(p_other);
}

Discount &Discount::operator=(const Discount &p_other)
{
    if (this != &p_other) {
        CampaignObject::operator=(p_other);
        copyFields(p_other);
    }
    return *this;
}

Discount::~Discount() = default;

void Discount::copyFields(const Discount &p_other)
{
    m_applicationType = p_other.m_applicationType;
    m_passwordDigest = p_other.m_passwordDigest;
    m_hasPassword = p_other.m_hasPassword;
    m_status = p_other.m_status;
    m_specificID = p_other.m_specificID;
    m_posButton = p_other.m_posButton;
    m_expirationDate = p_other.m_expirationDate;
    m_conditions = copiesOf(p_other.m_conditions);
    m_actions = copiesOf(p_other.m_actions);
    m_triggers = copiesOf(p_other.m_triggers);
    // The copy names the same button row as its source, so save() on either of them writes to that
    // one row.
    m_posButtonRowId = p_other.m_posButtonRowId;
}

// Parts hold a campaign pointer of their own, and the actions look their targets up through it;
// attaching the discount alone would leave them searching the previous campaign.
void Discount::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    for (const auto &condition : m_conditions)
        condition->setCampaign(p_campaign);
    for (const auto &action : m_actions)
        action->setCampaign(p_campaign);
    for (const auto &trigger : m_triggers)
        trigger->setCampaign(p_campaign);
}

bool Discount::isBroken(const DiscountCondition &p_condition) const
{
    return p_condition.getType() == DiscountConditionType::RequiredPLU
        && (!p_condition.getCampaign() || !p_condition.getPLU());
}

// PLU id 0 means that the action names no PLU, and passes. Only a nonzero id that no longer
// resolves counts as broken; categories, products and services are not looked at.
bool Discount::isBroken(const DiscountAction &p_action) const
{
    return !p_action.getCampaign() || (p_action.getPLUId() != 0 && !p_action.getPLU());
}

void Discount::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
    // A part that is reported has lost its campaign or names a PLU that is gone.
    const auto report = [this](const Campaign *p_partCampaign) {
        if (!p_partCampaign)
            throw CampaignException(CampaignException::NullCampaign, CampaignException::Major,
                                    QObject::tr("NULL Campaign Pointer"), ObjectType::Discount, this);
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QObject::tr("PLU does not exists"), ObjectType::Discount, this);
    };
    // The report throws on both of its paths, so the first broken part ends the check. If the part
    // has a campaign, the PLU must be what is missing, since isBroken knows no other reason.
    for (const auto &condition : m_conditions) {
        if (isBroken(*condition))
            report(condition->getCampaign());
    }
    // The action of a whole-order discount can be built from a type alone and then has no
    // campaign, which isBroken would report.
    if (m_applicationType != DiscountApplicationType::ByItem)
        return;
    for (const auto &action : m_actions) {
        if (isBroken(*action))
            report(action->getCampaign());
    }
}

void Discount::repairObject()
{
    repairName();
    // The test is the one checkValidity uses, so what would be reported there is what goes here. A
    // by-item discount that loses its last action is no longer valid unless it has a trigger.
    std::erase_if(m_conditions, [this](const auto &p_condition) { return isBroken(*p_condition); });
    if (m_applicationType == DiscountApplicationType::ByItem)
        std::erase_if(m_actions, [this](const auto &p_action) { return isBroken(*p_action); });
}

QString Discount::getFormattedId() const
{
    return m_specificID.isEmpty() ? CampaignObject::getFormattedId() : m_specificID;
}

bool Discount::isValid() const
{
    const bool knownType = m_applicationType == DiscountApplicationType::WholeOrder
        || m_applicationType == DiscountApplicationType::ByItem;
    return knownType && (!m_actions.empty() || !m_triggers.empty());
}

// The flag is kept beside the digest because the empty text has a digest too: the flag decides
// whether a password is asked for.
void Discount::setPassword(const QString &p_password)
{
    m_passwordDigest = hashMD5(p_password);
    m_hasPassword = true;
}

void Discount::removePassword()
{
    m_passwordDigest.clear();
    m_hasPassword = false;
}

void Discount::copyPasswordFrom(const Discount &p_other)
{
    m_passwordDigest = p_other.m_passwordDigest;
    m_hasPassword = p_other.m_hasPassword;
}

bool Discount::hasExpired() const
{
    // The comparison is strict, so the discount still works on the date itself and the day after
    // is the first expired one.
    return m_expirationDate.isValid() && m_expirationDate < QDate::currentDate();
}

bool Discount::acceptsPassword(const QString &p_password) const
{
    return !m_hasPassword || passwordMatches(p_password, m_passwordDigest);
}

bool Discount::addCondition(const DiscountCondition *p_condition)
{
    if (!p_condition || !p_condition->isValid())
        return false;
    m_conditions.push_back(p_condition->clone());
    return true;
}

DiscountCondition *Discount::getCondition(uint p_position) const
{
    return partAt(m_conditions, p_position);
}

bool Discount::removeCondition(uint p_position)
{
    return removePartAt(m_conditions, p_position);
}

bool Discount::addAction(const DiscountAction *p_action)
{
    if (!p_action || !p_action->isValid())
        return false;
    bool accepted = false;
    // The getters resolve ids through the campaign, so a by-item action whose targets are all gone
    // is refused even though it still carries their ids. One target that resolves is enough. An
    // unknown application type takes no action.
    if (m_applicationType == DiscountApplicationType::WholeOrder)
        accepted = m_actions.empty() && !p_action->getPLU();
    else if (m_applicationType == DiscountApplicationType::ByItem)
        accepted = p_action->getPLU() || p_action->getPLUCat() || p_action->getProduct()
            || p_action->getProductCat() || p_action->getService();
    if (accepted)
        m_actions.push_back(p_action->clone());
    return accepted;
}

DiscountAction *Discount::getAction(uint p_position) const
{
    return partAt(m_actions, p_position);
}

bool Discount::removeAction(uint p_position)
{
    return removePartAt(m_actions, p_position);
}

bool Discount::addTrigger(const DiscountTrigger *p_trigger)
{
    // A fraction such as 0.4 is accepted here. Whether it yields an item is decided in applyTo,
    // where a PLU or service needs a quantity that rounds to at least 1.
    if (!p_trigger || !(p_trigger->getQuantity() > Quantity(0))
        || !(p_trigger->getPLU() || p_trigger->getProduct() || p_trigger->getService()))
        return false;
    m_triggers.push_back(std::make_unique<DiscountTrigger>(*p_trigger));
    return true;
}

DiscountTrigger *Discount::getTrigger(uint p_position) const
{
    return partAt(m_triggers, p_position);
}

bool Discount::removeTrigger(uint p_position)
{
    return removePartAt(m_triggers, p_position);
}

bool Discount::isPLUUsed(const PLU *p_plu) const
{
    if (!p_plu)
        return false;
    const auto names = [p_plu](const auto &p_part) {
        const PLU *plu = p_part->getPLU();
        return plu && plu->getId() == p_plu->getId();
    };
    return std::any_of(m_actions.begin(), m_actions.end(), names)
        || std::any_of(m_conditions.begin(), m_conditions.end(), names);
}

uint Discount::getNumberOfUsages() const
{
    if (!m_campaign)
        return 0;
    uint usages = 0;
    // Each comparison adds 0 or 1. An order counts once at most for a whole-order discount, while
    // for a by-item one three lines with this id add 3.
    for (unsigned int i = 0; i < m_campaign->getNumberOfOrders(); ++i) {
        const Order *order = m_campaign->getOrder(i);
        if (m_applicationType == DiscountApplicationType::WholeOrder) {
            usages += order->getDiscountId() == m_id;
            continue;
        }
        for (uint j = 0; j < order->getNumberOfItems(); ++j)
            usages += order->itemAt(j)->getDiscountId() == m_id;
    }
    return usages;
}

QImage Discount::getBarcode(const QSize &p_size, bool *p_ok) const
{
    return BarcodeGenerator::renderBarcodeOf(*this, p_size, p_ok);
}

bool Discount::applyTo(AbstractOrder *p_order, const QString &p_password) const
{
    if (!p_order || !isValid() || p_order->hasDiscount())
        return false;
    // Reached directly too (a script): the order's amount and lines change under the guard
    // that keeps every figure cached of them in step.
    const FiguresUpdate update(*p_order);
    if (hasExpired())
        return false;
    if (!acceptsPassword(p_password))
        return false;
    // The order's current figures count: lines changed since the sums were cached are
    // summed again.
    p_order->recalculateAmounts();
    // Conditions are tested against this amount and a whole-order action reduces it, so it is
    // taken after the sums are fresh and before any line changes.
    const Amount amount = p_order->getAmountBeforeDiscount();
    for (const auto &condition : m_conditions) {
        if (!condition->holdsFor(amount, p_order->m_items))
            return false;
    }

    if (m_applicationType == DiscountApplicationType::ByItem) {
        // Every action finds its line before any line changes, so that a discount that
        // cannot reduce them all leaves the order as it was.
        std::vector<OrderItem *> lines;
        for (const auto &action : m_actions) {
            // Passing the lines found so far keeps two actions from claiming one line. The
            // pointers lead into m_items and are used up within this block, before the triggers
            // append to that vector and may move its elements.
            OrderItem *line = lineFor(*action, p_order->m_items, lines);
            if (!line)
                return false;
            lines.push_back(line);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i]->m_discountId = m_id;
            // Index i pairs a line with the action that matched it. An action that yields no price
            // leaves the line's own, but the line still carries the id.
            lines[i]->m_unitAmount = m_actions[i]->reduce(lines[i]->m_unitAmount)
                                         .value_or(lines[i]->m_unitAmount);
        }
    } else {
        // Without an action that lowers it, the order keeps its amount.
        Amount afterDiscount = amount;
        // Each action starts from the same amount and not from the previous result, so the last
        // one that yields a price decides. From 100.00, actions of 10 % and then 20 % would give
        // 80.00, not 72.00.
        for (const auto &action : m_actions) {
            if (const std::optional<Amount> reduced = action->reduce(amount))
                afterDiscount = *reduced;
        }
        p_order->m_afterDiscountAmount = afterDiscount;
        p_order->m_discountId = m_id;
    }

    for (const auto &trigger : m_triggers) {
        std::optional<OrderItem> line;
        // PLU and service lines take the rounded count, while a product line keeps the exact
        // quantity: 1.5 of a product stays 1.5. The kinds are tried in this order, and a PLU that
        // is found but rounds below 1 adds nothing rather than falling through to the product.
        const int wholeUnits = trigger->getQuantity().roundToInt();
        if (const PLU *plu = trigger->getPLU()) {
            if (wholeUnits >= 1)
                line.emplace(plu, uint(wholeUnits), m_campaign);
        } else if (const Product *product = trigger->getProduct()) {
            if (trigger->getQuantity() > Quantity(0))
                line.emplace(product, trigger->getQuantity(), m_campaign);
        } else if (const Service *service = trigger->getService()) {
            if (wholeUnits >= 1)
                line.emplace(service, uint(wholeUnits), m_campaign);
        }
        if (!line)
            continue;
        // The id is set for both application types. If the trigger has no discount price, the line
        // keeps the unit price its constructor gave it.
        line->m_discountId = m_id;
        if (trigger->hasDiscount())
            line->m_unitAmount = trigger->getAfterDiscountAmount();
        p_order->m_items.push_back(std::move(*line));
    }
    p_order->recalculateAmounts();
    return true;
}

bool Discount::applyToOrder(Order *p_order, const QString &p_password) const
{
    return applyTo(p_order, p_password);
}

// The empty text passed here is refused by a discount with a password, unless that password is the
// empty text itself.
bool Discount::applyToOrder(Order *p_order) const
{
    return applyTo(p_order, QString());
}

bool Discount::applyToOrder2(Order2 *p_order, const QString &p_password) const
{
    return applyTo(p_order, p_password);
}

bool Discount::applyToOrder2(Order2 *p_order) const
{
    return applyTo(p_order, QString());
}

// The rows are tied to the discount by m_id. The first failure skips the remaining lists and is
// returned, and the caller must then not commit.
bool Discount::saveListRows(CampaignDatabase *p_database) const
{
    return CampaignTables::discountActions().replaceChildren(p_database, m_id, m_actions)
        && CampaignTables::discountConditions().replaceChildren(p_database, m_id, m_conditions)
        && CampaignTables::discountTriggers().replaceChildren(p_database, m_id, m_triggers);
}

bool Discount::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        // The commit is the last link of the chain: a false from any step before it skips it, and
        // the transaction goes out of scope uncommitted.
        SqlTransaction transaction(p_database);
        return CampaignTables::discounts().update(p_database, *this, m_id)
            && CampaignTables::posButtonContents().update(p_database, m_posButton, m_posButtonRowId)
            && saveListRows(p_database) && transaction.commit();
    });
}

bool Discount::insertIntoDatabase()
{
    return CampaignTables::insertWithButtonRow(
        database(), m_posButton, m_posButtonRowId, [this](CampaignDatabase *p_database) {
            return CampaignTables::discounts().insert(p_database, *this) && saveListRows(p_database);
        });
}

bool Discount::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    return readAllOrNothing(*this, [&](Discount &p_read) {
        // The lists are emptied first because appendingTo only appends: parts already there would
        // otherwise stand before the rows read.
        p_read.m_conditions.clear();
        p_read.m_actions.clear();
        p_read.m_triggers.clear();
        // The discount's row is read before the button's, which is looked up by the row id held in
        // p_read.
        return CampaignTables::discounts().select(database, p_id, p_read)
            && CampaignTables::discountActions().selectChildren(
                database, p_id, appendingTo(p_read.m_actions, m_campaign))
            && CampaignTables::discountConditions().selectChildren(
                database, p_id, appendingTo(p_read.m_conditions, m_campaign))
            && CampaignTables::discountTriggers().selectChildren(
                database, p_id, appendingTo(p_read.m_triggers, m_campaign))
            && CampaignTables::posButtonContents().select(database, p_read.m_posButtonRowId,
                                                          p_read.m_posButton);
    });
}

bool Discount::deleteFromDatabase()
{
    // The list rows refer to the discount's row: they go first.
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    return CampaignTables::discountActions().removeChildren(database, m_id)
        && CampaignTables::discountConditions().removeChildren(database, m_id)
        && CampaignTables::discountTriggers().removeChildren(database, m_id)
        && CampaignTables::discounts().remove(database, m_id)
        && CampaignTables::posButtonContents().remove(database, m_posButtonRowId)
        && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Discount &p_discount)
{
    writeCommonRecord(p_stream, p_discount);
    // The order and the integer widths are what operator>> expects of the newest layout, so a
    // change here needs a new data version and a branch there.
    p_stream << qint32(discountApplicationTypeToInt(p_discount.m_applicationType))
             << p_discount.m_passwordDigest << p_discount.m_hasPassword << p_discount.m_status
             << p_discount.m_posButton << p_discount.m_specificID << p_discount.m_expirationDate;
    p_stream << qint32(p_discount.m_conditions.size());
    for (const auto &condition : p_discount.m_conditions)
        p_stream << *condition;
    p_stream << qint32(p_discount.m_actions.size());
    for (const auto &action : p_discount.m_actions)
        p_stream << *action;
    p_stream << qint32(p_discount.m_triggers.size());
    for (const auto &trigger : p_discount.m_triggers)
        p_stream << *trigger;
    return p_stream;
}

namespace {

// A list written as its count and its records: a qint32 count in the current layout, the
// toolkit's quint32 in the layout of 239 and before.
template <class Count, class Part>
bool readPartList(QDataStream &p_stream, Campaign *p_campaign, qint32 p_version,
                  std::vector<std::unique_ptr<Part>> &p_parts)
{
    qint64 count = 0;
    return readListCount<Count>(p_stream, count)
        && readRecordLines(p_stream, count, p_campaign, p_version, p_parts);
}

} // namespace

QDataStream &operator>>(QDataStream &p_stream, Discount &p_discount)
{
    // The version is taken from the discount being filled, so the caller has to set it before
    // reading.
    const qint32 version = p_discount.getDataVersion();
    Campaign *campaign = p_discount.getCampaign();
    readCommonRecord(p_stream, p_discount);
    qint32 type = 0;
    QString password;
    p_stream >> type >> password >> p_discount.m_hasPassword >> p_discount.m_status;
    p_discount.m_applicationType = intToDiscountApplicationType(quint32(type));
    // Records before 269 hold the password in clear: only its digest is kept.
    if (version < 269 && (p_discount.m_hasPassword || !password.isEmpty()))
        password = hashMD5(password);
    // Hashed clear text and digests read as such end up in the same field. The flag counts in the
    // test above because a flagged empty text is a password and needs its digest, while an
    // unflagged one stays empty.
    p_discount.m_passwordDigest = password;

    // Here the lists come before the button, and the expiration date and triggers are absent, so
    // the discount keeps those it had. A record of 234 ends after the actions, one of 235 after
    // the button. Passing 236 makes the action reader skip the ids that exist only from 240 and
    // 267.
    if (version <= 239) {
        // The parts of these records carry the layout of 236, their own default.
        if (!readPartList<quint32>(p_stream, campaign, 236, p_discount.m_conditions)
            || !readPartList<quint32>(p_stream, campaign, 236, p_discount.m_actions))
            return p_stream;
        if (version >= 235)
            p_stream >> p_discount.m_posButton;
        if (version >= 236)
            p_stream >> p_discount.m_specificID;
        return p_stream;
    }

    p_stream >> p_discount.m_posButton >> p_discount.m_specificID;
    // A record of 245 has neither date nor triggers and one of 255 has only the date; what is
    // absent stays as it was.
    if (version >= 251)
        p_stream >> p_discount.m_expirationDate;
    if (!readPartList<qint32>(p_stream, campaign, version, p_discount.m_conditions)
        || !readPartList<qint32>(p_stream, campaign, version, p_discount.m_actions))
        return p_stream;
    if (version >= 263)
        readPartList<qint32>(p_stream, campaign, version, p_discount.m_triggers);
    return p_stream;
}

} // namespace KELVOR
