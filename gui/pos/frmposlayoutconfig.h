#pragma once
#include "foundation/kelvordialog.h"

#include "catalogue/postouch.h"

#include <memory>

class POSConfigWidget;
class POSCurrentKeyBox;
class POSKeyLists;
class QComboBox;
class QPushButton;
class QSplitter;

namespace KELVOR {
class POSButtonContent;
class POSLayout;
} // namespace KELVOR

/** Arranges the point of sale: its category pages (added, renamed, removed) and the PLU,
 *  service and discount keys placed on them. Works on a copy of the campaign's layout,
 *  stored by OK only; Cancel and Escape drop it. */
class frmPOSLayoutConfig : public KELVORDialog
{
    Q_OBJECT

public:
    frmPOSLayoutConfig(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmPOSLayoutConfig() override;

    void restoreWindowGeometry();
    void saveWindowGeometry();

    const KELVOR::POSLayout &workingLayout() const { return *m_layout; }
    POSConfigWidget *pageView() const { return m_view; }

    bool hasCurrentKey() const;
    KELVOR::POSTouch currentKey() const;
    void clearCurrentKey();
    void setCurrentKey(const KELVOR::POSTouch &p_key);

public Q_SLOTS:
    void accept() override;
    void setCurrentKey_PLU();
    void setCurrentKey_Service();
    void setCurrentKey_Discount();
    void addCategory();
    void changeCategoryName();
    void deleteCategory();
    void showOtherSettings();
    void reloadCategories();
    void reloadView();

protected:
    void closeEvent(QCloseEvent *p_event) override;

private:
    void createUI();
    QWidget *createLayoutGroup();
    void chooseKey(KELVOR::ObjectType p_type, quint32 p_id);
    /** The refusal of a page name, or empty when it may be used. */
    QString nameRefusal(const QString &p_name) const;
    void inform(const QString &p_title, const QString &p_text);
    bool isDiscountPage(int p_index) const;

    KELVOR::Campaign *m_campaign;
    std::unique_ptr<KELVOR::POSLayout> m_layout;
    QSplitter *m_splitter = nullptr;
    POSKeyLists *m_keyLists = nullptr;
    POSCurrentKeyBox *m_currentKey = nullptr;
    QComboBox *m_pages = nullptr;
    QPushButton *m_changeName = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_newCategory = nullptr;
    QPushButton *m_otherSettings = nullptr;
    POSConfigWidget *m_view = nullptr;
};
