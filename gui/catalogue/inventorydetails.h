#pragma once
#include <QGroupBox>

class QLabel;
class QTableWidget;

namespace KELVOR {
class Campaign;
class Product;
}

/** How one product's actual and expected stock are made up: a caption and two tables
 *  ("Current", "Expected") of nine labelled rows, each with the quantity in the product's
 *  unit and its value in the campaign's currency. The cells are made once and rewritten in
 *  place. */
class ElidedLabel;

class InventoryDetails : public QGroupBox
{
    Q_OBJECT

public:
    explicit InventoryDetails(QWidget *p_parent = nullptr);

    /** The caption as wide as it is for any product of the campaign. */
    void holdCaptions(const KELVOR::Campaign &p_campaign);
    /** Writes the product's figures, read from its stock getters. */
    void show(const KELVOR::Product &p_product, const KELVOR::Campaign &p_campaign);

    QTableWidget *currentTable() const { return m_current; }
    QTableWidget *expectedTable() const { return m_expected; }

private:
    /** A detail table with its row labels and empty value cells. */
    QTableWidget *makeTable(QGroupBox *p_box, const char *p_name, bool p_expected);

    static QString captionOf(const KELVOR::Product &p_product);

    ElidedLabel *m_caption = nullptr;
    QTableWidget *m_current = nullptr;
    QTableWidget *m_expected = nullptr;
};
