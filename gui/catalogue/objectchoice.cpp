/*
 * Fills a combo box with the campaign's objects of one kind and turns the chosen entry back into
 * its object. fill() records the stored id of each entry in m_ids, in list order; current() and
 * find() rely on that match between list index and id. Anything that changes the list's entries
 * therefore has to go through fill().
 */
#include "catalogue/objectchoice.h"

#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/product.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>

using namespace KELVOR;

namespace {

/** Each kind's object type and its entry of the shared choice lists (products are
 *  listed here: only those that may be sold alone). */
struct KindRow
{
    ObjectType type;
    unsigned int choice;
};
// Indexed by the Kind enumeration, so the rows must follow its order. The 0 for products is not
// used: fill() lists them itself.
constexpr KindRow kinds[] = {{ObjectType::PLU, 17},
                             {ObjectType::PLUCat, 12},
                             {ObjectType::Product, 0},
                             {ObjectType::ProductCat, 11},
                             {ObjectType::Service, 23}};

} // namespace

ObjectChoice::ObjectChoice(QComboBox *p_list, QPushButton *p_find, Campaign *p_campaign)
    : QObject(p_list), m_list(p_list), m_campaign(p_campaign)
{
    p_find->setIcon(InstallPaths::icon(QStringLiteral("find48.png")));
    p_find->setText(QString());
    connect(p_find, &QPushButton::clicked, this, &ObjectChoice::find);
}

// The returned widget has no parent yet; the caller places it. Adding the list and the button to
// its layout makes them its children, and the list takes the spare width.
QWidget *ObjectChoice::row(QComboBox *p_list, QPushButton *p_find)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_list, 1);
    layout->addWidget(p_find);
    return row;
}

ObjectType ObjectChoice::objectType(Kind p_kind)
{
    return kinds[int(p_kind)].type;
}

void ObjectChoice::fill(Kind p_kind)
{
    m_kind = p_kind;
    m_ids.clear();
    const ObjectType type = objectType(p_kind);
    if (p_kind != Kind::Product) {
        QList<unsigned int> positions;
        fillChoiceComboBox(m_list, &positions, kinds[int(p_kind)].choice, m_campaign);
        for (unsigned int position : positions) {
            const CampaignObject *object = m_campaign->getObject(type, position, TypeID::ByPosition);
            // A missing object still takes a place, as 0, so that the ids after it keep matching
            // their entries.
            m_ids.append(object ? object->getId() : 0);
        }
    } else {
        m_list->clear();
        for (unsigned int i = 0; i < m_campaign->getNumberOfProducts(ActivityFilter::All); ++i) {
            const Product *product = m_campaign->getProduct(i, TypeID::ByPosition);
            if (!product || !product->isActive() || !product->canBeSold())
                continue;
            const QImage picture = product->getPicture();
            ChoiceEntries::add(m_list, *product, product->getName(),
                               picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
            m_ids.append(product->getId());
        }
        ChoiceEntries::tellApart(m_list);
    }
    m_list->setCurrentIndex(m_ids.isEmpty() ? -1 : 0);
}

CampaignObject *ObjectChoice::current() const
{
    const int index = m_list->currentIndex();
    // Also covers entries whose id is not recorded yet, as while fill() is running.
    if (index < 0 || index >= m_ids.size())
        return nullptr;
    return m_campaign->getObject(objectType(m_kind), m_ids.at(index), TypeID::ById);
}

void ObjectChoice::find()
{
    auto *parent = m_list->window();
    const CampaignObject *chosen = lookupObject(objectType(m_kind), m_campaign, parent, 0, 1, nullptr, false);
    if (!chosen)
        return;
    // An object the list does not offer, such as a product not sold alone, gives -1 and leaves the
    // current choice as it was.
    const qsizetype index = m_ids.indexOf(chosen->getId());
    if (index >= 0)
        m_list->setCurrentIndex(int(index));
}
