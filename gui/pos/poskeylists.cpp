#include "pos/poskeylists.h"

#include "foundation/columnfit.h"
#include "foundation/formbuilder.h"
#include "foundation/scrollfit.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/plu.h"
#include "catalogue/service.h"
#include "people/discount.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

using namespace KELVOR;

namespace {

bool isActive(const CampaignObject &p_object)
{
    switch (p_object.getObjectType()) {
    case ObjectType::PLU:
        return static_cast<const PLU &>(p_object).isActive();
    case ObjectType::Service:
        return static_cast<const Service &>(p_object).isActive();
    case ObjectType::Discount:
        return static_cast<const Discount &>(p_object).isActive();
    default:
        return false;
    }
}

} // namespace

POSKeyLists::POSKeyLists(const Campaign &p_campaign, QWidget *p_parent) : QToolBox(p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("keyLists"));
    m_lists.reserve(3);
    addList(ObjectType::PLU, tr("PLUs"), "plu");
    addList(ObjectType::Service, tr("Services"), "service");
    addList(ObjectType::Discount, tr("Discounts"), "discount");
    fillPLUs();
    fillServices();
    fillDiscounts();
    // The filter rows read whole: the pane widens rather than scroll a page sideways.
    ScrollFit::acrossPages(this);
    connect(filterField(ObjectType::PLU), &QLineEdit::textChanged, this, [this](const QString &p_text) { fillPLUs(p_text); });
    connect(filterField(ObjectType::Service), &QLineEdit::textChanged, this,
            [this](const QString &p_text) { fillServices(p_text); });
    connect(filterField(ObjectType::Discount), &QLineEdit::textChanged, this,
            [this](const QString &p_text) { fillDiscounts(p_text); });
    for (const List &list : std::as_const(m_lists)) {
        const ObjectType type = list.type;
        connect(list.table, &QTableWidget::currentItemChanged, this, [this, type] { choose(*find(type)); });
    }
}

void POSKeyLists::addList(ObjectType p_type, const QString &p_title, const char *p_name)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("%1Page").arg(QLatin1String(p_name)));
    FormBuilder form(page);
    List list;
    list.type = p_type;
    list.filter = form.field<QLineEdit>(tr("Filter :"), QStringLiteral("%1Filter").arg(QLatin1String(p_name)).toLatin1().constData());
    list.table = form.add(new QTableWidget(0, 2), QStringLiteral("%1Table").arg(QLatin1String(p_name)).toLatin1().constData());
    list.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    list.table->setSelectionMode(QAbstractItemView::SingleSelection);
    list.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.table->verticalHeader()->hide();
    list.table->setAlternatingRowColors(true);
    // A code is the object's own text and may be long: it reads whole up to the room of
    // sixteen digits and is cut past it, and a name is cut at the width the pane has (both
    // whole in their tool tips): no code or name widens the editor.
    new ColumnFit(list.table, {ColumnKind::Text, ColumnKind::Free});
    list.filter->installEventFilter(this);
    page->installEventFilter(this);
    m_lists.append(list);
    addItem(page, p_title);
}

POSKeyLists::List *POSKeyLists::find(ObjectType p_type)
{
    for (List &list : m_lists) {
        if (list.type == p_type)
            return &list;
    }
    return nullptr;
}

const POSKeyLists::List *POSKeyLists::find(ObjectType p_type) const
{
    return const_cast<POSKeyLists *>(this)->find(p_type);
}

QLineEdit *POSKeyLists::filterField(ObjectType p_type) const
{
    return find(p_type)->filter;
}

QTableWidget *POSKeyLists::table(ObjectType p_type) const
{
    return find(p_type)->table;
}

QList<quint32> POSKeyLists::listed(ObjectType p_type) const
{
    return find(p_type)->ids;
}

void POSKeyLists::fillPLUs(const QString &p_filter)
{
    fill(*find(ObjectType::PLU), p_filter, tr("PLU Code"), true);
}

void POSKeyLists::fillServices(const QString &p_filter)
{
    fill(*find(ObjectType::Service), p_filter, tr("Service Code"), true);
}

void POSKeyLists::fillDiscounts(const QString &p_filter)
{
    fill(*find(ObjectType::Discount), p_filter, tr("Disc. Code"), false);
}

void POSKeyLists::fill(List &p_list, const QString &p_filter, const QString &p_codeHeader, bool p_filterOnCode)
{
    // Refilling moves no current row into the editor: only a person's choice does.
    const QSignalBlocker quiet(p_list.table);
    p_list.table->clearContents();
    p_list.ids.clear();
    const uint count = m_campaign.getNumberOfObjects(p_list.type);
    p_list.table->setRowCount(int(count));
    int row = 0;
    for (uint i = 0; i < count; ++i) {
        const CampaignObject *object = m_campaign.getObject(p_list.type, i, TypeID::ByPosition);
        if (!object || !isActive(*object))
            continue;
        const bool matches = object->getName().contains(p_filter, Qt::CaseInsensitive)
                             || (p_filterOnCode && object->getFormattedId().contains(p_filter, Qt::CaseInsensitive));
        if (!matches)
            continue;
        auto *code = new QTableWidgetItem(object->getFormattedId());
        // Bold, in the list's own font whichever it comes to be.
        QFont bold;
        bold.setBold(true);
        code->setFont(bold);
        code->setToolTip(code->text());
        p_list.table->setItem(row, 0, code);
        auto *name = new QTableWidgetItem(object->getName());
        name->setToolTip(name->text());
        p_list.table->setItem(row, 1, name);
        p_list.ids.append(object->getId());
        ++row;
    }
    p_list.table->setRowCount(row);
    p_list.table->setHorizontalHeaderLabels({p_codeHeader, tr("Name")});
    fitColumns(*p_list.table);
}

void POSKeyLists::fitColumns(QTableWidget &p_table)
{
    // The code as wide as it reads, up to sixteen digits; the name takes the rest of the
    // list's width, at least its title's.
    p_table.resizeColumnToContents(0);
    QFont bold = p_table.font();
    bold.setBold(true);
    const int mostCode = QFontMetrics(bold).horizontalAdvance(QString(16, QLatin1Char('0')));
    if (p_table.columnWidth(0) > mostCode)
        p_table.setColumnWidth(0, mostCode);
    p_table.setColumnWidth(1, p_table.horizontalHeader()->sectionSizeHint(1));
}

void POSKeyLists::changeEvent(QEvent *p_event)
{
    QToolBox::changeEvent(p_event);
    // The lists are filled before the editor gives them its font.
    if (p_event->type() == QEvent::FontChange || p_event->type() == QEvent::StyleChange) {
        for (const List &list : std::as_const(m_lists))
            fitColumns(*list.table);
    }
}

void POSKeyLists::choose(const List &p_list)
{
    const int row = p_list.table->currentRow();
    if (row >= 0 && row < p_list.ids.size())
        Q_EMIT chosen(p_list.type, p_list.ids.at(row));
}

QSize POSKeyLists::minimumSizeHint() const
{
    QSize hint = QToolBox::minimumSizeHint();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The page shown whole with three whole rows of its list, where the tool box's scroll
    // area around the page would give it less.
    if (const QWidget *shown = currentWidget()) {
        const QTableWidget *table = m_lists.value(currentIndex()).table;
        const auto *area = shown->parentWidget() ? qobject_cast<const QScrollArea *>(shown->parentWidget()->parentWidget())
                                                 : nullptr;
        if (table && area && table->parentWidget() == shown) {
            const int threeRows = table->horizontalHeader()->sizeHint().height()
                                  + 3 * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
            const int page = shown->minimumSizeHint().height() + std::max(0, threeRows - table->minimumSizeHint().height());
            hint.rheight() += std::max(0, page - area->minimumSizeHint().height());
        }
    }
    for (const List &list : m_lists) {
        // The page's form, and its list's code whole beside the name's title and the list's
        // scroll bar (the name takes what is left, and is cut past it).
        const QWidget *page = list.table->parentWidget();
        const QMargins margins = page->layout() ? page->layout()->contentsMargins() : QMargins();
        const int columns = list.table->columnWidth(0) + ColumnFit::titleWidth(*list.table->horizontalHeader(), 1)
                            + 2 * list.table->frameWidth() + margins.left() + margins.right();
        hint.setWidth(std::max(hint.width(), std::max(page->minimumSizeHint().width(), columns) + scrollBar + 2 * frameWidth()));
    }
    return hint;
}

bool POSKeyLists::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // A list asking for more width makes its page lay out again: so does the tool box.
    if (p_event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        return QToolBox::eventFilter(p_watched, p_event);
    }
    if (p_event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(p_event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (const List &list : std::as_const(m_lists)) {
                if (list.filter == p_watched)
                    choose(list);
            }
            return true;
        }
    }
    return QToolBox::eventFilter(p_watched, p_event);
}
