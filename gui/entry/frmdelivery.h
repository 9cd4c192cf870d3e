#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <memory>
#include <optional>
#include <vector>

class AmountEdit;
class CatalogueList;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
struct DeliveryTraits;

namespace KELVOR {
class AbstractDelivery;
class Campaign;
class DeliveryItem;
class Product;
} // namespace KELVOR

/** The modal editor of one supplier delivery of either series: the campaign's active
 *  products to add lines from on the left, the delivery's header, costs and lines on the
 *  right. What differs between the series is the traits row (the second series has no
 *  status or paid field and stores every delivery Non Delivered).
 *
 *  It works on working lines and fields of its own; the stored delivery is known by its id
 *  and is written only on OK, in one place: it then holds exactly the working lines in the
 *  dialog's order. A new delivery is made from its supplier (by id) on OK. Cancel, Escape
 *  and the window's close button change nothing; when lines were entered or changed in the
 *  dialog they first ask whether to lose them. A delivery whose supplier, products or
 *  units are gone opens with empty names and plain quantities and keeps its lines. */
class frmDelivery : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT
    friend class DeliveryAcceptance;

public:
    /** The stored delivery with that id (the caller has checked it exists). */
    frmDelivery(const DeliveryTraits &p_traits, KELVOR::Campaign *p_campaign, quint32 p_deliveryId,
                QWidget *p_parent = nullptr);
    /** A new delivery from the supplier with that id. */
    static std::unique_ptr<frmDelivery> forSupplier(const DeliveryTraits &p_traits, KELVOR::Campaign *p_campaign,
                                                    quint32 p_supplierId, QWidget *p_parent = nullptr);
    ~frmDelivery() override;

    /** After OK: "id", the stored delivery's id. */
    QVariantMap answer() const override;

    /** Appends a working line of the product and quantity without its price override; the
     *  table shows it after `reloadItems()`. */
    void addProductItem(const KELVOR::Product *p_product, const KELVOR::Quantity &p_quantity);
    void reloadItems();
    /** The lines a new delivery starts with (the launch's "lines": maps of "product", a
     *  stored id, and "quantity"), shown at once. A product the campaign no longer holds,
     *  or a quantity not above 0, is left out. */
    void presetLines(const QVariantList &p_lines);

public Q_SLOTS:
    void accept() override;
    /** Ends with Rejected, once the person agreed to lose the lines entered. */
    void reject() override;
    void updateCosts();
    void addItem();
    void modifyItem();
    void removeItem();
    void changeInformations();

private:
    frmDelivery(const DeliveryTraits &p_traits, KELVOR::Campaign *p_campaign, std::optional<quint32> p_deliveryId,
                quint32 p_supplierId, QWidget *p_parent);

    /** Builds the form under that title (the header text and the window title). */
    void createUI(const QString &p_header);
    void showTitle(const QString &p_header);
    /** The title of a new delivery: the number it is stored under, or none where the
     *  campaign cannot know it before storing. */
    QString newTitle() const;
    QWidget *createGeneralBox();
    QWidget *createItemsBox();
    void loadDelivery(const KELVOR::AbstractDelivery &p_delivery);
    void warn(const QString &p_text);

    const DeliveryTraits &m_traits;
    KELVOR::Campaign *m_campaign;
    const std::optional<quint32> m_deliveryId;
    const quint32 m_supplierId;
    std::vector<std::unique_ptr<KELVOR::DeliveryItem>> m_items;
    QString m_informations;
    KELVOR::Amount m_totalAmount;
    KELVOR::Quantity m_totalQuantity;
    std::optional<quint32> m_answerId;
    /** Lines were added, changed or removed since the dialog opened. */
    bool m_linesEntered = false;
    /** Modify mode: the revision of the stored delivery the entries started from (a shared
     *  campaign's server refuses a change of a delivery changed since). */
    quint64 m_startedFrom = 0;

    CatalogueList *m_products = nullptr;
    QTableWidget *tableItems = nullptr;
    QLabel *lblSupplier = nullptr;
    QDateTimeEdit *dtDate = nullptr;
    QLineEdit *txtLocation = nullptr;
    QComboBox *cboStatus = nullptr;
    QComboBox *cboPaid = nullptr;
    AmountEdit *spinExtraCosts = nullptr;
    QLabel *lblCostsWithoutExtras = nullptr;
    QLabel *lblTotalCosts = nullptr;
    QLabel *lblNumItems = nullptr;
    QLabel *lblNumProducts = nullptr;
    QSplitter *mainSplitter = nullptr;
    QSplitter *rightSplitter = nullptr;
};
