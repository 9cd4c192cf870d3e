#include "foundation/choiceentries.h"

#include "campaign/campaignobject.h"
#include "campaign/unit.h"
#include "catalogue/timeperiod.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QLocale>
#include <QStandardItemModel>

using namespace KELVOR;

namespace {

enum Role {
    IdRole = Qt::UserRole + 1,
    /** The object's text, before any distinction. */
    PlainTextRole,
    /** What tells the object apart from another of the same text, the first that does first. */
    DistinctionsRole,
};

QStringList distinctions(const CampaignObject &p_object)
{
    QStringList found;
    if (const auto *unit = dynamic_cast<const Unit *>(&p_object)) {
        found << unit->getName();
    } else if (const auto *period = dynamic_cast<const TimePeriod *>(&p_object)) {
        const QLocale locale;
        found << QStringLiteral("%1 - %2").arg(locale.toString(period->getStartDate(), QLocale::ShortFormat),
                                                locale.toString(period->getEndDate(), QLocale::ShortFormat));
    }
    found << p_object.getFormattedId();
    return found;
}

/** The roles of an entry for the object, set on the item before it joins its list: each
 *  change of a listed item is announced, and a box fitted to its entries measures them all
 *  again at each. */
template <class Set> void mark(const Set &p_set, const CampaignObject &p_object, const QString &p_text)
{
    p_set(p_object.getId(), IdRole);
    p_set(p_text, PlainTextRole);
    p_set(distinctions(p_object), DistinctionsRole);
}

/** The text each entry of an object shows: plain, or with what tells it apart from the
 *  others of its text. */
void tellApartRows(QAbstractItemModel *p_model, int p_column)
{
    QHash<QString, QList<int>> byText;
    for (int row = 0; row < p_model->rowCount(); ++row) {
        const QModelIndex index = p_model->index(row, p_column);
        if (index.data(IdRole).isValid())
            byText[index.data(PlainTextRole).toString()].append(row);
    }
    for (auto group = byText.cbegin(); group != byText.cend(); ++group) {
        const QList<int> &rows = group.value();
        // The first distinction, where it tells every entry of the text apart; else all.
        QHash<QString, int> firsts;
        QList<QStringList> kept;
        for (int row : rows) {
            QStringList own = p_model->index(row, p_column).data(DistinctionsRole).toStringList();
            own.removeAll(group.key());
            own.removeAll(QString());
            ++firsts[own.value(0)];
            kept << own;
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QString shown = group.key();
            if (rows.size() > 1) {
                const QStringList &own = kept.at(i);
                const QString distinction = firsts.value(own.value(0)) > 1 ? own.join(QStringLiteral(", ")) : own.value(0);
                if (!distinction.isEmpty())
                    shown += QStringLiteral(" (%1)").arg(distinction);
            }
            const QModelIndex index = p_model->index(rows.at(i), p_column);
            if (index.data(Qt::DisplayRole).toString() != shown)
                p_model->setData(index, shown, Qt::DisplayRole);
        }
    }
}

} // namespace

namespace ChoiceEntries {

void add(QComboBox *p_box, const CampaignObject &p_object, const QString &p_text, const QIcon &p_icon)
{
    insert(p_box, p_box->count(), p_object, p_text, p_icon);
}

void insert(QComboBox *p_box, int p_entry, const CampaignObject &p_object, const QString &p_text, const QIcon &p_icon)
{
    auto *entries = qobject_cast<QStandardItemModel *>(p_box->model());
    if (!entries || p_box->modelColumn() != 0) {
        p_box->insertItem(p_entry, p_icon, p_text);
        mark([p_box, p_entry](const QVariant &p_value, int p_role) { p_box->setItemData(p_entry, p_value, p_role); },
             p_object, p_text);
        return;
    }
    // As the box inserts an entry, with the object's roles in it from the start.
    auto *entry = new QStandardItem(p_icon, p_text);
    mark([entry](const QVariant &p_value, int p_role) { entry->setData(p_value, p_role); }, p_object, p_text);
    entries->insertRow(p_entry, entry);
}

void addApart(QComboBox *p_box, const CampaignObject &p_object, const QString &p_text)
{
    add(p_box, p_object, p_text);
    tellApart(p_box);
}

QListWidgetItem *add(QListWidget *p_list, const CampaignObject &p_object, const QString &p_text)
{
    auto *item = new QListWidgetItem(p_text);
    mark([item](const QVariant &p_value, int p_role) { item->setData(p_role, p_value); }, p_object, p_text);
    p_list->addItem(item);
    return item;
}

void tellApart(QComboBox *p_box)
{
    tellApartRows(p_box->model(), p_box->modelColumn());
}

void tellApart(QListWidget *p_list)
{
    tellApartRows(p_list->model(), 0);
}

quint32 id(const QComboBox &p_box, int p_entry)
{
    return p_entry >= 0 && p_entry < p_box.count() ? p_box.itemData(p_entry, IdRole).toUInt() : 0;
}

quint32 chosenId(const QComboBox &p_box)
{
    return id(p_box, p_box.currentIndex());
}

quint32 id(const QListWidgetItem *p_item)
{
    return p_item ? p_item->data(IdRole).toUInt() : 0;
}

int entryOf(const QComboBox &p_box, quint32 p_id)
{
    return p_id == 0 ? -1 : p_box.findData(p_id, IdRole);
}

bool select(QComboBox *p_box, quint32 p_id)
{
    const int entry = entryOf(*p_box, p_id);
    if (entry < 0)
        return false;
    p_box->setCurrentIndex(entry);
    return true;
}

int entryShowing(const QComboBox &p_box, const QString &p_text)
{
    return p_box.findText(p_text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString plainText(const QComboBox &p_box, int p_entry)
{
    const QVariant plain = p_box.itemData(p_entry, PlainTextRole);
    return plain.isValid() ? plain.toString() : p_box.itemText(p_entry);
}

} // namespace ChoiceEntries
