#pragma once
#include "catalogue/postouch.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

class POSCurrentKeyBox;

namespace KELVOR {
class Campaign;
class POSButton;
class POSLayout;
} // namespace KELVOR

/** One page of the point-of-sale layout drawn as the sales screen shows it, for the
 *  layout editor: a left click on an empty cell places the editor's current key there, a
 *  click on a placed key takes it off and makes it the current key (so a key moves by two
 *  clicks). Every change goes to the editor's working copy of the layout.
 *
 *  All the faces (one per cell) are made once; a page change only fills, shows and hides
 *  them. A face carries its identity text "id,type,row,column". */
class POSConfigWidget : public QWidget
{
    Q_OBJECT

public:
    /** The layout's grid must not change while the view lives. */
    POSConfigWidget(KELVOR::POSLayout *p_layout, POSCurrentKeyBox *p_currentKey, const KELVOR::Campaign *p_campaign,
                    QWidget *p_parent = nullptr);

    QSize sizeHint() const override { return m_grid.size(); }
    QSize minimumSizeHint() const override { return m_grid.size(); }

    /** Shows the page; a negative index is ignored. */
    void setPage(int p_index);
    int currentPage() const { return m_page; }
    void reloadKeys();
    void reloadBackgroundColor();
    QColor backgroundColor() const { return m_background; }
    /** The face of the cell. */
    KELVOR::POSButton *face(int p_row, int p_column) const;
    /** "id,type,row,column". */
    static QString identity(const KELVOR::POSTouch &p_touch, int p_row, int p_column);

public Q_SLOTS:
    void addKey(QPoint p_position, KELVOR::POSTouch p_touch);
    void removeKey();

protected:
    void mousePressEvent(QMouseEvent *p_event) override;
    void paintEvent(QPaintEvent *p_event) override;

private:
    KELVOR::POSLayout *m_layout;
    POSCurrentKeyBox *m_currentKey;
    const KELVOR::Campaign *m_campaign;
    int m_page = -1;
    QSize m_cell;
    QColor m_background;
    QRect m_grid;
    int m_columns;
    int m_rows;
    /** Column by column, then row. */
    QList<KELVOR::POSButton *> m_faces;
};
