#pragma once
#include "entry/cataloguelist.h"

#include <QAbstractTableModel>
#include <QFont>

#include <vector>

/** The rows of a catalogue list: every object of the kind that may be listed, read from the
 *  campaign by `load()` with its cells, of which the rows holding the filter's text (any
 *  case, anywhere) in their name (or formatted id, unless the kind filters by name only)
 *  are shown, in the campaign's order. A new filter only picks other rows of those read: a
 *  keystroke costs one pass over texts, not a read of the campaign. */
class CatalogueModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /** The campaign is not owned and must outlive the model. */
    CatalogueModel(const CatalogueKind &p_kind, KELVOR::Campaign *p_campaign, QObject *p_parent = nullptr);

    /** Reads the objects from the campaign again; the filter stays. */
    void load();
    /** Shows the rows that hold the text; the rows are announced anew when they change. */
    void setFilter(const QString &p_filter);
    /** The font of the code column. */
    void setCodeFont(const QFont &p_font);

    /** The stored id of the row's object; none outside the rows. */
    std::optional<quint32> idAt(int p_row) const;

    int rowCount(const QModelIndex &p_parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &p_parent = QModelIndex()) const override;
    /** The cell's text (display role), the code font for the code column (font role). */
    QVariant data(const QModelIndex &p_index, int p_role = Qt::DisplayRole) const override;
    QVariant headerData(int p_section, Qt::Orientation p_orientation, int p_role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        quint32 id = 0;
        /** The code (formatted id), the name, then the kind's own cells. */
        QStringList cells;
    };

    std::vector<int> matching(const QString &p_filter) const;

    const CatalogueKind m_kind;
    KELVOR::Campaign *m_campaign;
    std::vector<Entry> m_entries;
    /** The entries shown, by index. */
    std::vector<int> m_shown;
    QString m_filter;
    QFont m_codeFont;
};
