#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/amount.h"
#include "catalogue/posbuttoncontent.h"

#include <QImage>
#include <QList>
#include <memory>
#include <optional>

class AmountEdit;
class CodeEdit;
class PLULines;
class ProductFilterTable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace KELVOR {
class PLU;
class PLUCat;
}

/** Creates a PLU or changes one: its code, name, price, category, status, catalogue flag,
 *  taxes, picture, description, point-of-sale button and its lines, picked from the active
 *  products. The editor works on fields and copies of its own; the campaign sees nothing
 *  before OK, which checks the fields, may ask two questions, then adds the PLU or writes
 *  every field back into the stored PLU, fetched again by its id (gone: a warning and no
 *  change). A refused add is a warning and the dialog keeps its entries. Cancel, Escape
 *  and closing leave the campaign as it was. */
class frmPLU : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** The stored PLU of that id. */
    frmPLU(quint32 p_pluId, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    /** A new PLU. */
    frmPLU(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmPLU() override;

    /** The stored id of the PLU once OK stored it, 0 before. */
    quint32 pluId() const { return m_storedId; }
    /** "id": the PLU's stored id. */
    QVariantMap answer() const override;

public Q_SLOTS:
    void manageProducts();
    /** Shows the lines, their recommended price and the total costs (lines and extra
     *  costs), which OK compares the price with. */
    void updateItems();
    void accept() override;
    void addItem();
    void modifyItem();
    void removeItem();
    void findObject();
    void changeDescription();
    void changePicture();
    /** The last entry of the category list opens the PLU category manager. */
    void manageCats();
    void setPOSButton();

private:
    frmPLU(quint32 p_pluId, bool p_modify, KELVOR::Campaign *p_campaign, QWidget *p_parent);

    void createUI();
    void createGeneralBox(QGroupBox *p_box);
    void fillCategories();
    void loadPLU(const KELVOR::PLU &p_plu);
    /** The quantity the PLU line editor answers for that product; none when cancelled. */
    std::optional<KELVOR::Quantity> askQuantity(quint32 p_productId, const KELVOR::Quantity &p_quantity, bool p_modify);
    /** The checks of OK in their order; false when one refused (its message shown). */
    bool checksPass();
    /** Refuses with the window's title; the focus goes to the field. */
    bool refuse(const QString &p_text, QWidget *p_focus);
    /** Asks Yes or No; No puts the focus into the price. */
    bool confirm(const QString &p_text);
    KELVOR::PLUCat *chosenCategory() const;
    /** Writes the fields into the PLU, its taxes and its lines. */
    void writeFields(KELVOR::PLU &p_plu) const;
    /** Adds the PLU of the fields, with all of them, in one change; false when refused. */
    bool addWhole();
    bool isCategoryAdder() const;

    const bool m_modify;
    quint32 m_storedId;
    /** Modify mode: the revision of the stored PLU the entries started from (a shared
     *  campaign's server refuses a change of one changed since). */
    quint64 m_startedFrom = 0;
    KELVOR::Campaign *m_campaign;
    std::unique_ptr<PLULines> m_lines;
    QList<quint32> m_categoryIds;
    QList<unsigned int> m_taxIds;
    QString m_description;
    QImage m_picture;
    KELVOR::POSButtonContent m_posButton;
    KELVOR::Amount m_totalCosts;

    QSplitter *m_mainSplitter = nullptr;
    QSplitter *m_rightSplitter = nullptr;
    QLineEdit *m_filter = nullptr;
    QTableWidget *m_products = nullptr;
    ProductFilterTable *m_productList = nullptr;
    QTableWidget *m_items = nullptr;
    CodeEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    AmountEdit *m_price = nullptr;
    AmountEdit *m_extraCosts = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_status = nullptr;
    QLabel *m_recPrice = nullptr;
    QLabel *m_totalCostsLabel = nullptr;
    QLabel *m_numItems = nullptr;
    QCheckBox *m_inCatalogue = nullptr;
    QListWidget *m_taxes = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnPicture = nullptr;
    QPushButton *m_btnDescription = nullptr;
    QPushButton *m_btnPOSButton = nullptr;
    QPushButton *m_btnManageProducts = nullptr;
};
