#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** The read-only panel of the main facts of one campaign object of a fixed type: a bold
 *  title, labelled values and, for orders and deliveries, their item lines. The object is
 *  chosen by its position in the campaign's list of the type (for payments: of the
 *  customers); a position that names no object leaves the panel as it was. The panel then
 *  holds the object's stored id: `refresh` reads that object's facts afresh wherever the
 *  list has moved it, and empties the panel once the object is gone. It never changes the
 *  campaign. Every value is shown as plain text. */
class KELVORObjectInfos : public QWidget
{
    Q_OBJECT

public:
    /** p_object -1: nothing shown until `setObject`. */
    KELVORObjectInfos(KELVOR::ObjectType p_type, int p_object, KELVOR::Campaign *p_campaign);

    void setObject(unsigned int p_number);
    void refresh();
    void updateDisplay();
    /** Shows no object. */
    void clear();
    /** The stored id of the object shown; none while the panel shows nothing. */
    std::optional<quint32> objectId() const { return m_objectId; }

    KELVOR::ObjectType type() const { return m_type; }

    /** Where the panel is wide and low: the rows stand side by side in columns of at most
     *  that many, and the item table of an order or a delivery beside them; 0 (as it
     *  starts): the rows in one column and the table below them. */
    void setRowsPerColumn(int p_rows);
    int rowsPerColumn() const { return m_rowsPerColumn; }
    /** The rows of the facts of the type, beside the title. */
    int rowCount() const { return int(m_values.size()); }
    /** The height of one line of the panel, from the top of one to the top of the next:
     *  the title and the rows lie on that grid (a value that wraps aside). */
    int lineHeight() const;
    /** The height of the title and the rows on the grid of lines (in their columns where
     *  they stand side by side). */
    int gridHeight() const;
    /** The height of the panel down to the end of three lines of the item table, shown
     *  whole, below or beside the rows (and to the end of the rows beside it); 0 without an
     *  item table. */
    int leastHeight() const;
    /** The item table asks room for the widest code and name of the articles its lines
     *  may name, as the campaign holds them now. */
    void measureArticles();
    /** The width the item table would like beyond its least (room for an article's code,
     *  a name of an ordinary length and a quantity with its unit, whatever the object
     *  holds); 0 without an item table. */
    int itemsWidthWanted() const;
    /** As the layout would like it, the item table as high as it would like. */
    QSize sizeHint() const override;

protected:
    bool event(QEvent *p_event) override;

private:
    void createUI();
    /** Beside the rows, the item table as high as the rows of it that show whole, where
     *  not all of them fit. */
    void fitItemRows();
    void fillItems(const KELVOR::CampaignObject *p_object);
    void display(const KELVOR::CampaignObject &p_object);

    QVBoxLayout *m_mainLayout = nullptr;
    QFormLayout *m_formLayout = nullptr;
    /** The rows and the item table, one below or beside the other. */
    QBoxLayout *m_body = nullptr;
    /** The item table of an order or a delivery, at the top of its column; none for
     *  another type. */
    QVBoxLayout *m_itemsColumn = nullptr;
    /** The forms of the rows, the first one m_formLayout; more where the panel is wide. */
    QList<QFormLayout *> m_columns;
    int m_rowsPerColumn = 0;
    QLabel *m_title = nullptr;
    QList<QLabel *> m_values;
    QTableWidget *m_items = nullptr;
    const KELVOR::ObjectType m_type;
    /** The object shown, by its class's type (customers for payments) and stored id. */
    KELVOR::ObjectType m_objectType;
    std::optional<quint32> m_objectId;
    KELVOR::Campaign *m_campaign;
};
