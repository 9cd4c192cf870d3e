#pragma once
#include <QObject>

class ObjectPage;
class QPushButton;

namespace KELVOR {
class Campaign;
}

/** The PLUs page's own actions, on the frame of its row: "&Add PLU" and "Add &Via Copy"
 *  above the panel, "Manage &Products" below it (the products window, kept for the
 *  campaign and brought to the front when it is open). Adding and copying need the
 *  permission to manage PLUs; the products window the one to manage products. */
class PLUPageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the controls to the page, which owns this. */
    explicit PLUPageActions(ObjectPage *p_page);

    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void addPLU();
    void manageProducts();

private:
    ObjectPage *m_page;
    QPushButton *m_btnAdd;
    QPushButton *m_btnCopy = nullptr;
    QPushButton *m_btnProducts;
};
