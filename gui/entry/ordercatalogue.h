#pragma once
#include <QToolBox>

class CatalogueList;
class QPushButton;
struct OrderTraits;

namespace KELVOR {
class Campaign;
}

/** The left side of the order dialog: a tool box of the catalogue lists to add lines from,
 *  in this order PLUs, products (a page only where the campaign sells products; the list
 *  exists in any case), services and discounts, each with its "&Add" button; the discounts
 *  page also has "&Infos", and the first series' products page the low-stock button. Only
 *  active objects are listed, and only products that can be sold. */
class OrderCatalogue : public QToolBox
{
    Q_OBJECT

public:
    OrderCatalogue(const OrderTraits &p_traits, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** Reads the four lists from the campaign: PLUs, products, services, discounts. */
    void fillAll();

    CatalogueList *plus() const { return m_plus; }
    CatalogueList *products() const { return m_products; }
    CatalogueList *services() const { return m_services; }
    CatalogueList *discounts() const { return m_discounts; }

    QPushButton *btnAddPLU = nullptr;
    QPushButton *btnAddProduct = nullptr;
    QPushButton *btnCheckProduct = nullptr;
    QPushButton *btnAddService = nullptr;
    QPushButton *btnAddDiscount = nullptr;
    QPushButton *btnDiscountInfos = nullptr;

private:
    CatalogueList *m_plus;
    CatalogueList *m_products;
    CatalogueList *m_services;
    CatalogueList *m_discounts;
};
