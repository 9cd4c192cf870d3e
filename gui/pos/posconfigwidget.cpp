/*
 * Shows one page of a point-of-sale key grid as a fixed-size widget and turns clicks into changes
 * of the layout. The layout holds the keys: placing one writes there and refills the faces from
 * it, while taking one off hides its face and clears the same cell in the layout. The key in hand
 * passes through the current key box, which removeKey() fills and mousePressEvent() empties.
 * Nothing can be placed until setPage() has chosen a page, since the index starts at -1.
 */
#include "pos/posconfigwidget.h"

#include "pos/poscurrentkeybox.h"
#include "pos/posfaces.h"

#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "catalogue/posbutton.h"
#include "catalogue/poslayout.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace KELVOR;

namespace {

/** The face of a key whose PLU, service or discount has left the campaign: it can still be
 *  taken off. */
POSButtonContent missingFace()
{
    POSButtonContent face;
    face.textLine1 = QStringLiteral("?");
    face.backgroundColor = Qt::lightGray;
    return face;
}

} // namespace

POSConfigWidget::POSConfigWidget(POSLayout *p_layout, POSCurrentKeyBox *p_currentKey, const Campaign *p_campaign,
                                 QWidget *p_parent)
    : QWidget(p_parent), m_layout(p_layout), m_currentKey(p_currentKey), m_campaign(p_campaign),
      m_cell(SettingKeys::POSButtonSize.value()), m_columns(int(p_layout->columnCount())),
      m_rows(int(p_layout->rowCount()))
{
    setObjectName(QStringLiteral("pageView"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The grid is a whole number of cells, so the faces, the painted lines and the click positions
    // agree: 6 columns of 100 pixels make it 600 wide.
    m_grid = QRect(0, 0, m_columns * m_cell.width(), m_rows * m_cell.height());
    setFixedSize(m_grid.size());
    reloadBackgroundColor();
    m_faces.reserve(m_columns * m_rows);
    for (int c = 0; c < m_columns; ++c) {
        for (int r = 0; r < m_rows; ++r) {
            auto *face = new POSButton(this);
            face->setGeometry(c * m_cell.width(), r * m_cell.height(), m_cell.width(), m_cell.height());
            face->hide();
            connect(face, &POSButton::clicked, this, &POSConfigWidget::removeKey);
            m_faces.append(face);
        }
    }
}

POSButton *POSConfigWidget::face(int p_row, int p_column) const
{
    if (p_row < 0 || p_row >= m_rows || p_column < 0 || p_column >= m_columns)
        return nullptr;
    // The constructor fills the list with rows as the inner loop, and this index relies on it:
    // with 5 rows, row 3 of column 2 is face 2 * 5 + 3 = 13.
    return m_faces.at(p_column * m_rows + p_row);
}

QString POSConfigWidget::identity(const POSTouch &p_touch, int p_row, int p_column)
{
    return QStringLiteral("%1,%2,%3,%4").arg(p_touch.id).arg(objectTypeToInt(p_touch.type)).arg(p_row).arg(p_column);
}

void POSConfigWidget::setPage(int p_index)
{
    if (p_index < 0)
        return;
    m_page = p_index;
    reloadKeys();
}

void POSConfigWidget::reloadKeys()
{
    // The index equal to the category count is the discount page, so 4 categories give pages 0 to
    // 4. An index past that leaves the faces as they were.
    if (m_page >= 0 && uint(m_page) <= m_layout->categoryCount()) {
        for (int c = 0; c < m_columns; ++c) {
            for (int r = 0; r < m_rows; ++r) {
                POSButton *cell = face(r, c);
                const POSTouch *touch = m_layout->touchAt(uint(m_page), uint(r), uint(c));
                if (!touch) {
                    cell->hide();
                    continue;
                }
                POSButtonContent content;
                const bool present = POSFaces::faceOf(*m_campaign, *touch, &content);
                // removeKey() splits this text to learn which key and cell were clicked, so it is
                // renewed at each refill: the same face stands for another key on another page.
                cell->setObjectName(identity(*touch, r, c));
                cell->setContent(present ? content : missingFace());
                cell->setToolTip(present ? QString() : tr("This key's object is no longer in the campaign."));
                cell->show();
            }
        }
    }
    update();
}

void POSConfigWidget::reloadBackgroundColor()
{
    m_background = SettingKeys::POSMainScreenColor.value();
    QPalette palette = this->palette();
    // The constructor made Base the background role, so the automatic fill uses this brush behind
    // the grid lines.
    palette.setBrush(QPalette::Base, QBrush(m_background));
    setPalette(palette);
}

void POSConfigWidget::addKey(QPoint p_position, POSTouch p_touch)
{
    if (m_page < 0)
        return;
    const uint categories = m_layout->categoryCount();
    const bool categoryPage = uint(m_page) < categories;
    const bool fits = categoryPage ? (p_touch.type == ObjectType::PLU || p_touch.type == ObjectType::Service)
                                   : p_touch.type == ObjectType::Discount;
    if (fits) {
        // The point carries the column in x and the row in y, while the layout takes the row
        // first.
        m_layout->setTouch(categoryPage ? uint(m_page) : categories, uint(p_position.y()), uint(p_position.x()),
                           p_touch);
    } else {
        Prompt::ask(this, QMessageBox::Information, tr("Add Key"),
                    categoryPage ? tr("You can only enter a PLU or a Service key in this category.")
                                 : tr("You can only enter a Discount key in the Discount Page."),
                    QMessageBox::Ok);
    }
    reloadKeys();
}

void POSConfigWidget::removeKey()
{
    // The sender is null when the slot is called directly rather than by a signal, and then
    // nothing is removed.
    auto *cell = qobject_cast<POSButton *>(sender());
    if (!cell)
        return;
    const QStringList parts = cell->objectName().split(QLatin1Char(','));
    if (parts.size() != 4)
        return;
    const POSTouch touch{intToObjectType(parts.at(1).toUInt()), parts.at(0).toUInt()};
    cell->hide();
    m_layout->clearTouch(uint(m_page), parts.at(2).toUInt(), parts.at(3).toUInt());
    // When the key's object has left the campaign, the box ends up with no current key, so the key
    // is taken off without being ready to place again.
    m_currentKey->setCurrentKey(touch);
}

void POSConfigWidget::mousePressEvent(QMouseEvent *p_event)
{
    if (p_event->button() != Qt::LeftButton || !m_currentKey->hasCurrentKey())
        return;
    const QPointF at = p_event->position();
    // The position as a share of the grid, scaled to cells: x = 250 in a grid 600 wide with 6
    // columns gives 2.5, floored to column 2.
    const int column = int(std::floor(at.x() / m_grid.width() * m_columns));
    const int row = int(std::floor(at.y() / m_grid.height() * m_rows));
    addKey(QPoint(column, row), m_currentKey->currentKey());
    // The box is emptied even when addKey() refused the key for this page.
    m_currentKey->clearCurrentKey();
}

void POSConfigWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Child widgets paint after their parent, so a shown face covers the lines beneath it.
    for (int r = 0; r <= m_rows; ++r)
        painter.drawLine(0, r * m_cell.height(), m_grid.width(), r * m_cell.height());
    for (int c = 0; c <= m_columns; ++c)
        painter.drawLine(c * m_cell.width(), 0, c * m_cell.width(), m_grid.height());
}
