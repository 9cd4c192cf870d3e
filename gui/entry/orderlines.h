#pragma once
#include <QObject>

#include <memory>

class CatalogueList;
class OrderCatalogue;
class OrderGeneralBox;
class OrderItemsBox;
class QWidget;
struct OrderTraits;

namespace KELVOR {
class AbstractOrder;
class Campaign;
class OrderItem;
} // namespace KELVOR

/** What the order dialog does to the lines and the discount of its working order: adding a
 *  line of the PLU, product or service chosen in the catalogue through the line editor,
 *  changing and removing a line, applying a discount (asking its password) and telling
 *  what a discount is. The core's order drops its whole-order discount at every change of
 *  the lines. Objects chosen in a list are fetched again by id after every question.
 *
 *  First series: a PLU or product line entered while the invoice number is 0 carries no
 *  tax, a PLU or product already on the order is refused, and the invoice number is fixed
 *  once a line was entered (free again when the last line goes, or when OK refused it as
 *  already given). A number corrected over lines follows that rule too: its PLU and
 *  product lines are taxed when it is not 0, and not when it is. */
class OrderLines : public QObject
{
    Q_OBJECT

public:
    /** `p_order` is the dialog's working order (it may be released; then nothing runs);
     *  the boxes are the dialog's, which owns this object. */
    OrderLines(const OrderTraits &p_traits, KELVOR::Campaign *p_campaign,
               std::unique_ptr<KELVOR::AbstractOrder> &p_order, OrderCatalogue *p_catalogue,
               OrderItemsBox *p_items, OrderGeneralBox *p_general, QWidget *p_dialog);

public Q_SLOTS:
    void addItem();
    void addProduct();
    void addService();
    void modifyItem();
    void removeItem();
    void addDiscount();
    void showDiscountDescription();
    /** The low-stock check of the campaign's products. */
    void checkProduct();
    /** OK refused the invoice number as one already given: the number and its automatic
     *  button open again, the cursor in the number, so that it is corrected there (the
     *  lines stay). */
    void reopenInvoice();

Q_SIGNALS:
    /** The lines or the discount changed: the dialog shows them again. */
    void changed();

private:
    enum class Source { PLU, Product, Service };

    void addFrom(CatalogueList *p_list, Source p_source);
    /** A new line of quantity 1 of the object with that id; null when it is gone. */
    std::unique_ptr<KELVOR::OrderItem> newLine(quint32 p_id, Source p_source) const;
    /** True when a line of the order sells that PLU or product already. */
    bool alreadyOnOrder(const KELVOR::OrderItem &p_line) const;
    /** The customer code the line editor prices a line for. */
    QString customerCode(Source p_source) const;
    void setInvoiceEditable(bool p_editable);
    /** The invoice number changed while lines are on the order: their taxes follow it. */
    void invoiceChanged(int p_number);
    void inform(const QString &p_title, const QString &p_text) const;

    const OrderTraits &m_traits;
    KELVOR::Campaign *m_campaign;
    std::unique_ptr<KELVOR::AbstractOrder> &m_order;
    OrderCatalogue *m_catalogue;
    OrderItemsBox *m_items;
    OrderGeneralBox *m_general;
    QWidget *m_dialog;
};
