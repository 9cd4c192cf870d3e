#include "editing/kelvorobjectinfos.h"

#include "editing/objectinfolayout.h"

#include "foundation/columnfit.h"
#include "foundation/tablerows.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/abstractorder.h"
#include "people/orderitem.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace KELVOR;

namespace {

/** The article of an order line, looked up as PLU, service, then product; null when the
 *  line names none the campaign holds. */
const CampaignObject *articleOf(const OrderItem *p_item)
{
    if (p_item->isPLU())
        return p_item->getPLU();
    if (p_item->isService())
        return p_item->getService();
    if (p_item->isProduct())
        return p_item->getProduct();
    return nullptr;
}

/** A value of the facts: as wide and as high as its room asks whatever it shows, so that
 *  choosing another object never moves the page around the panel. It takes a line even
 *  while empty and at least the room of a figure; a longer text wraps within the width its
 *  column is given, and the facts scroll in whole lines where it then needs more. */
class FactLabel : public QLabel
{
public:
    /** The characters a value has room for at least: an amount, a date, a phone number. */
    static constexpr int LeastCharacters = 16;

    explicit FactLabel(QWidget *p_parent) : QLabel(p_parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        // A label that held text measures its height for its width; one that never held any
        // would not, and the facts would be laid out otherwise before the first object.
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize minimumSizeHint() const override { return room(); }
    QSize sizeHint() const override { return room(); }
    int heightForWidth(int p_width) const override { return std::max(QLabel::heightForWidth(p_width), room().height()); }

private:
    QSize room() const
    {
        // One line as the label lays a text out, empty or not.
        const QFontMetrics metrics(font());
        const QMargins margins = contentsMargins();
        const int line = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::TextWordWrap, QStringLiteral("0")).height();
        return {LeastCharacters * metrics.averageCharWidth() + margins.left() + margins.right(),
                line + margins.top() + margins.bottom()};
    }
};

/** The item lines of an order or a delivery: as high as a few lines whatever the object
 *  holds, scrolling through more, so that the panel keeps its size from one object to the
 *  next; its name column takes the width the others leave. */
class ItemTable : public QTableWidget
{
public:
    /** The lines the table asks room for. */
    static constexpr int ShownRows = 4;

    explicit ItemTable(QWidget *p_parent) : QTableWidget(0, 3, p_parent) {}
    /** Room for the widest code and name of the articles the lines may name (a name up to
     *  MostNameLetters) and for a quantity with its unit, whatever the object holds: the
     *  panel stands the same from one object to the next. */
    QSize sizeHint() const override { return {std::max(leastWidth(), likedWidth()), heightFor(ShownRows)}; }
    /** The widest code and name of the articles the lines may name. */
    void setWidestArticle(const QString &p_code, const QString &p_name)
    {
        if (p_code == m_widestCode && p_name == m_widestName)
            return;
        m_widestCode = p_code;
        m_widestName = p_name;
        updateGeometry();
    }
    /** A line whole beside a scroll bar across, lines or none; every column in sight as wide
     *  as its title at least, the name shortened. */
    QSize minimumSizeHint() const override
    {
        return {leastWidth(), heightFor(1) + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)};
    }

private:
    int likedWidth() const
    {
        // A longer name is cut rather than widen the panel; a quantity reads "48 tray".
        constexpr int MostNameLetters = 30;
        constexpr int QuantityLetters = 8;
        const QHeaderView *header = horizontalHeader();
        const int letter = fontMetrics().averageCharWidth();
        const int code = std::max(header->sectionSizeHint(0), cellWidth(m_widestCode, true));
        const int name = std::max(header->sectionSizeHint(1), std::min(cellWidth(m_widestName), MostNameLetters * letter));
        const int quantity = std::max(header->sectionSizeHint(2), cellWidth(QString(QuantityLetters, QLatin1Char('x'))));
        return code + name + quantity + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }
    /** The width of a cell showing that text whole, as the table's delegate lays it out. */
    int cellWidth(const QString &p_text, bool p_bold = false) const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.font.setWeight(p_bold ? QFont::Bold : option.font.weight());
        option.fontMetrics = QFontMetrics(option.font);
        option.text = p_text;
        option.features |= QStyleOptionViewItem::HasDisplay;
        return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
    }
    int leastWidth() const
    {
        const QHeaderView *header = horizontalHeader();
        int titles = 0;
        for (int column = 0; column < columnCount(); ++column)
            titles += header->sectionSizeHint(column);
        return titles + 2 * frameWidth()
               + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }

    int heightFor(int p_rows) const { return TableRows::heightFor(*this, p_rows); }

    QString m_widestCode;
    QString m_widestName;
};

QTableWidgetItem *cell(const QString &p_text, bool p_bold = false)
{
    auto *item = new QTableWidgetItem(p_text);
    if (p_bold) {
        QFont font = item->font();
        font.setWeight(QFont::Bold);
        item->setFont(font);
    }
    return item;
}

} // namespace

KELVORObjectInfos::KELVORObjectInfos(ObjectType p_type, int p_object, Campaign *p_campaign)
    : m_type(p_type), m_objectType(p_type), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("KELVORObjectInfos"));
    createUI();
    measureArticles();
    if (p_object != -1)
        setObject(unsigned(p_object));
}

void KELVORObjectInfos::createUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_formLayout = new QFormLayout;
    m_title = new FactLabel(this);
    m_title->setObjectName(QStringLiteral("m_title"));
    QFont bold = m_title->font();
    bold.setWeight(QFont::Bold);
    m_title->setFont(bold);
    m_mainLayout->addWidget(m_title);
    // The rows, then the item table below them or beside them (setRowsPerColumn).
    m_body = new QBoxLayout(QBoxLayout::TopToBottom);
    m_body->addLayout(m_formLayout);
    m_columns << m_formLayout;
    m_mainLayout->addLayout(m_body);

    m_items = new ItemTable(this);
    m_items->setObjectName(QStringLiteral("m_items"));
    m_items->setSelectionMode(QAbstractItemView::NoSelection);
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->verticalHeader()->hide();
    m_items->setHorizontalHeaderLabels({tr("Code"), tr("Name"), tr("QTY")});
    m_items->setColumnWidth(0, 50);
    m_items->setColumnWidth(1, 130);
    m_items->setColumnWidth(2, 50);
    ColumnFit::withFreeColumn(m_items, 1);
    // The room of the bar across comes or goes with the table's width: once the layout has
    // placed it (at once, its height would change the height the layout measures for that
    // width while it measures).
    connect(m_items->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitItemRows(); },
            Qt::QueuedConnection);
    m_items->hide();

    const ObjectInfoLayout &layout = ObjectInfoLayout::of(m_type);
    for (qsizetype i = 0; i < layout.rows.size(); ++i) {
        auto *value = new FactLabel(this);
        value->setObjectName(QStringLiteral("m_value%1").arg(i + 1));
        m_values.append(value);
        auto *label = new QLabel(tr(layout.rows.at(i).label), this);
        label->setObjectName(QStringLiteral("m_label%1").arg(i + 1));
        m_formLayout->addRow(label, value);
    }
    if (layout.items != ObjectInfoLayout::Items::None) {
        m_items->show();
        // The table keeps to the top of its column, where it ends at a whole row.
        m_itemsColumn = new QVBoxLayout;
        m_itemsColumn->addWidget(m_items, 1);
        m_itemsColumn->addStretch(0);
        m_body->addLayout(m_itemsColumn, 1);
    }
    // The title and the rows stand one spacing apart, as the rows do, so that the lines
    // lie on one grid.
    int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    if (spacing < 0)
        spacing = std::max(0, style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Vertical, nullptr, this));
    m_formLayout->setVerticalSpacing(spacing);
    m_mainLayout->setSpacing(spacing);
    m_body->setSpacing(spacing);
}

void KELVORObjectInfos::setRowsPerColumn(int p_rows)
{
    if (p_rows == m_rowsPerColumn)
        return;
    m_rowsPerColumn = p_rows;
    // The rows' labels and values stay the panel's widgets; only the forms holding them
    // change, in the order of the rows.
    QList<std::pair<QWidget *, QWidget *>> rows;
    for (QFormLayout *column : std::as_const(m_columns)) {
        while (column->rowCount() > 0) {
            const QFormLayout::TakeRowResult taken = column->takeRow(0);
            rows.append(std::pair(taken.labelItem->widget(), taken.fieldItem->widget()));
            delete taken.labelItem;
            delete taken.fieldItem;
        }
    }
    const int perColumn = p_rows > 0 ? p_rows : int(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const qsizetype index = perColumn > 0 ? row / perColumn : 0;
        while (m_columns.size() <= index) {
            auto *column = new QFormLayout;
            column->setVerticalSpacing(m_formLayout->verticalSpacing());
            m_body->insertLayout(int(m_columns.size()), column);
            m_columns << column;
        }
        m_columns.at(index)->addRow(rows.at(row).first, rows.at(row).second);
    }
    const bool wide = p_rows > 0;
    m_body->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the columns keep to the top, a few letters apart, and the table takes
    // the width they leave.
    m_body->setSpacing(wide ? 3 * fontMetrics().averageCharWidth() : m_formLayout->verticalSpacing());
    for (QFormLayout *column : std::as_const(m_columns))
        m_body->setAlignment(column, wide ? Qt::AlignTop : Qt::Alignment());
    // Whoever holds the panel measures it afresh.
    m_mainLayout->invalidate();
    updateGeometry();
}

int KELVORObjectInfos::lineHeight() const
{
    return std::max(m_title->sizeHint().height(), QFontMetrics(font()).height()) + m_formLayout->verticalSpacing();
}

void KELVORObjectInfos::setObject(unsigned int p_number)
{
    const ObjectInfoLayout &layout = ObjectInfoLayout::of(m_type);
    if (!m_campaign || layout.rows.isEmpty())
        return;
    const CampaignObject *object = layout.fetch(m_campaign, p_number);
    if (!object)
        return;
    m_objectType = object->getObjectType();
    m_objectId = object->getId();
    display(*object);
}

void KELVORObjectInfos::refresh()
{
    updateDisplay();
}

void KELVORObjectInfos::measureArticles()
{
    const ObjectInfoLayout::Items kind = ObjectInfoLayout::of(m_type).items;
    if (!m_campaign || kind == ObjectInfoLayout::Items::None)
        return;
    // The articles an order's lines name (PLUs, services, products), or a delivery's
    // (products): measured once in the table's fonts, the widest kept.
    QList<const CampaignObject *> articles;
    for (unsigned int i = 0; i < m_campaign->getNumberOfProducts(); ++i)
        articles << m_campaign->getProduct(i);
    if (kind == ObjectInfoLayout::Items::OrderLines) {
        for (unsigned int i = 0; i < m_campaign->getNumberOfPLUs(); ++i)
            articles << m_campaign->getPLU(i);
        for (unsigned int i = 0; i < m_campaign->getNumberOfServices(); ++i)
            articles << m_campaign->getService(i);
    }
    QFont bold = m_items->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics codeMetrics(bold);
    const QFontMetrics nameMetrics(m_items->font());
    QString code;
    QString name;
    for (const CampaignObject *article : std::as_const(articles)) {
        if (!article)
            continue;
        const QString id = article->getFormattedId();
        if (codeMetrics.horizontalAdvance(id) > codeMetrics.horizontalAdvance(code))
            code = id;
        const QString named = article->getName();
        if (nameMetrics.horizontalAdvance(named) > nameMetrics.horizontalAdvance(name))
            name = named;
    }
    static_cast<ItemTable *>(m_items)->setWidestArticle(code, name);
}

void KELVORObjectInfos::updateDisplay()
{
    if (!m_campaign || !m_objectId)
        return;
    if (const CampaignObject *object = m_campaign->getObject(m_objectType, *m_objectId, TypeID::ById))
        display(*object);
    else
        clear();
}

void KELVORObjectInfos::clear()
{
    m_objectId.reset();
    m_title->setText(QString());
    for (QLabel *value : std::as_const(m_values))
        value->setText(QString());
    m_items->setRowCount(0);
}

void KELVORObjectInfos::display(const CampaignObject &p_object)
{
    const ObjectInfoLayout &layout = ObjectInfoLayout::of(m_type);
    m_title->setText(layout.title(&p_object));
    for (qsizetype i = 0; i < layout.rows.size(); ++i)
        m_values.at(i)->setText(layout.rows.at(i).value(&p_object, m_campaign));
    fillItems(&p_object);
}

void KELVORObjectInfos::fillItems(const CampaignObject *p_object)
{
    const ObjectInfoLayout::Items kind = ObjectInfoLayout::of(m_type).items;
    if (kind == ObjectInfoLayout::Items::OrderLines) {
        const auto *order = static_cast<const AbstractOrder *>(p_object);
        m_items->setRowCount(int(order->getNumberOfItems()));
        for (uint i = 0; i < order->getNumberOfItems(); ++i) {
            const OrderItem *item = order->itemAt(i);
            const CampaignObject *article = item ? articleOf(item) : nullptr;
            m_items->setItem(int(i), 0, cell(article ? article->getFormattedId() : QString(), true));
            m_items->setItem(int(i), 1, cell(article ? article->getName() : QString()));
            m_items->setItem(int(i), 2, cell(item ? item->getFormattedQuantity() : QString()));
        }
    } else if (kind == ObjectInfoLayout::Items::DeliveryLines) {
        const auto *delivery = static_cast<const AbstractDelivery *>(p_object);
        m_items->setRowCount(int(delivery->getNumberOfItems()));
        for (uint i = 0; i < delivery->getNumberOfItems(); ++i) {
            const DeliveryItem *item = delivery->getItem(i);
            const Product *product = item ? item->getProduct() : nullptr;
            const Unit *unit = product ? product->getUnit() : nullptr;
            m_items->setItem(int(i), 0, cell(product ? product->getFormattedId() : QString(), true));
            m_items->setItem(int(i), 1, cell(product ? product->getName() : QString()));
            m_items->setItem(int(i), 2, cell(unit ? unit->formatQuantity(item->getQuantity())
                                                  : item ? item->getQuantity().toString() : QString()));
        }
    }
    // The columns follow their rows through the table's fit.
    fitItemRows();
}

bool KELVORObjectInfos::event(QEvent *p_event)
{
    const bool done = QWidget::event(p_event);
    // The lines may have come to another height (a font, the rows in other columns).
    if (p_event->type() == QEvent::LayoutRequest)
        fitItemRows();
    return done;
}

void KELVORObjectInfos::fitItemRows()
{
    // Beside the rows, the item table ends below the last of its rows that shows whole
    // beside them, three at least. Read from the grid of lines, not from where the layout
    // has it: the table's height would change the room it is measured in.
    int most = QWIDGETSIZE_MAX;
    if (m_rowsPerColumn > 0 && m_itemsColumn) {
        // A scroll bar across where the columns come to need more than the table's width.
        const QScrollBar *across = m_items->horizontalScrollBar();
        const int around = TableRows::heightFor(*m_items, 0, across->maximum() > 0);
        const int row = m_items->verticalHeader()->defaultSectionSize();
        const int room = gridHeight() - lineHeight() - around;
        // Whatever the object holds, so that the panel keeps its size from one to the next.
        if (row > 0 && ItemTable::ShownRows * row > room)
            most = around + std::max(int(TableRows::Least), room / row) * row;
    }
    if (m_items->maximumHeight() != most)
        m_items->setMaximumHeight(most);
}

int KELVORObjectInfos::gridHeight() const
{
    // The title's line, then the rows' lines of the longest column.
    const int rows = int(m_values.size());
    return (1 + (m_rowsPerColumn > 0 ? std::min(m_rowsPerColumn, rows) : rows)) * lineHeight();
}

int KELVORObjectInfos::leastHeight() const
{
    if (!m_itemsColumn)
        return 0;
    // The table starts below the title beside the rows (whose columns show whole too), or
    // below the rows; its name column takes the width the others leave, without a scroll
    // bar across. Read from the grid, not from where the layout has it now: the panel asks
    // the same whatever it shows.
    if (m_rowsPerColumn > 0)
        return std::max(gridHeight(), lineHeight() + TableRows::heightFor(*m_items, TableRows::Least));
    return gridHeight() + TableRows::heightFor(*m_items, TableRows::Least);
}

int KELVORObjectInfos::itemsWidthWanted() const
{
    return m_itemsColumn ? std::max(0, m_items->sizeHint().width() - m_items->minimumSizeHint().width()) : 0;
}

QSize KELVORObjectInfos::sizeHint() const
{
    // The table gives up the rows it cannot show whole, not the room the panel would like
    // (the room it is given measures the rows).
    QSize hint = QWidget::sizeHint();
    if (m_items->maximumHeight() != QWIDGETSIZE_MAX)
        hint.rheight() += std::max(0, m_items->sizeHint().height() - m_items->maximumHeight());
    return hint;
}
