#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class CatalogueModel;
class FilterField;
class QLineEdit;
class QTableView;

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** What one catalogue list shows: objects of one type, which of them, and their columns:
 *  the code (formatted id), the name, then the kind's own cells. */
struct CatalogueKind
{
    KELVOR::ObjectType type;
    /** The titles of every column. */
    QStringList headers;
    /** Whether the object may be listed at all (active, can be sold). */
    bool (*listed)(const KELVOR::CampaignObject &p_object);
    /** The cells after the code and the name. */
    QStringList (*cells)(const KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_object);
    /** The filter matches the name only (else the name or the formatted id). */
    bool nameOnly = false;
};

/** A page of objects to pick from: a "Filter :" row and the table of the objects that may
 *  be listed and hold the filter's text (any case, anywhere) in their name or formatted
 *  id, in the campaign's order (CatalogueModel). The objects are read when the list is
 *  loaded; the filter then only picks among them, so whoever takes a row fetches its
 *  object by id (it may be gone since).
 *
 *  Whoever builds the page adds its buttons below the table (its layout is a form
 *  builder's). Return in the filter, Return on a row of the table and a double click on a
 *  row emit `chosen()`; Return on the table never reaches the window's OK; Escape in a
 *  filter that holds text only empties it. */
class CatalogueList : public QWidget
{
    Q_OBJECT

public:
    /** The names are the object names of the page, its filter field and its table. The
     *  filter may be a field of the caller's (it becomes a child of the page). */
    CatalogueList(const CatalogueKind &p_kind, KELVOR::Campaign *p_campaign, const char *p_page,
                  const char *p_filter, const char *p_table, FilterField *p_filterField = nullptr);

    QLineEdit *filterField() const;
    QTableView *table() const { return m_table; }
    /** The font of the code cells (the table's, bold), for windows that size their fonts. */
    void setCodeFont(const QFont &p_font);

    /** The stored id of the current row's object; when the list holds exactly one row and
     *  none is current, that row becomes current first. None without a current row. */
    std::optional<quint32> currentId();

public Q_SLOTS:
    /** Reads the objects from the campaign, with the filter's text in force. */
    void load();

Q_SIGNALS:
    void chosen();

private:
    void filter(const QString &p_text);

    FilterField *m_filter;
    QTableView *m_table;
    CatalogueModel *m_model;
};
