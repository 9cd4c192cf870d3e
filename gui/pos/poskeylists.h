#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QToolBox>

class QLineEdit;
class QTableWidget;

namespace KELVOR {
class Campaign;
}

/** The three lists of the layout editor from which keys are chosen: the active PLUs,
 *  services and discounts, each narrowed by a filter field (a PLU or service by code or
 *  name, a discount by name, in any case). Choosing a row, or Return in the filter field,
 *  makes the object of the current row the editor's current key; Return never goes on to
 *  the dialog. */
class POSKeyLists : public QToolBox
{
    Q_OBJECT

public:
    POSKeyLists(const KELVOR::Campaign &p_campaign, QWidget *p_parent = nullptr);

    QLineEdit *filterField(KELVOR::ObjectType p_type) const;
    QTableWidget *table(KELVOR::ObjectType p_type) const;
    /** The stored ids of the rows of the type's table, in order. */
    QList<quint32> listed(KELVOR::ObjectType p_type) const;
    /** As wide as the widest page needs: the tool box would otherwise scroll its pages
     *  sideways. */
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void fillPLUs(const QString &p_filter = QString());
    void fillServices(const QString &p_filter = QString());
    void fillDiscounts(const QString &p_filter = QString());

Q_SIGNALS:
    /** The object of the current row of that type's table was chosen. */
    void chosen(KELVOR::ObjectType p_type, quint32 p_id);

protected:
    void changeEvent(QEvent *p_event) override;
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    struct List
    {
        KELVOR::ObjectType type;
        QLineEdit *filter = nullptr;
        QTableWidget *table = nullptr;
        QList<quint32> ids;
    };

    void addList(KELVOR::ObjectType p_type, const QString &p_title, const char *p_name);
    /** Lists the type's active objects that match the filter. */
    void fill(List &p_list, const QString &p_filter, const QString &p_codeHeader, bool p_filterOnCode);
    void choose(const List &p_list);
    /** The first widths of the list's columns, from its rows and its font. */
    static void fitColumns(QTableWidget &p_table);
    List *find(KELVOR::ObjectType p_type);
    const List *find(KELVOR::ObjectType p_type) const;

    const KELVOR::Campaign &m_campaign;
    QList<List> m_lists;
};
