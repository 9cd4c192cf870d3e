/*
 * Builds one page for picking a campaign object: a filter field above a table that shows a
 * CatalogueModel. Typing goes through filter() to the model, while Return in either widget and a
 * double click only emit chosen(). The receiver then asks currentId() which object is meant. The
 * page starts empty, because the constructor reads nothing from the campaign until load() is
 * called.
 */
#include "entry/cataloguelist.h"

#include "entry/cataloguemodel.h"
#include "entry/entrytables.h"
#include "entry/filterfield.h"

#include "foundation/formbuilder.h"

#include <QTableView>

using namespace KELVOR;

CatalogueList::CatalogueList(const CatalogueKind &p_kind, Campaign *p_campaign, const char *p_page,
                             const char *p_filter, const char *p_table, FilterField *p_filterField)
    : m_filter(p_filterField ? p_filterField : new FilterField), m_table(new QTableView),
      m_model(new CatalogueModel(p_kind, p_campaign, this))
{
    setObjectName(QString::fromLatin1(p_page));
    FormBuilder form(this);
    form.row(tr("Filter :"), m_filter, p_filter);
    form.add(m_table, p_table, 1);
    EntryTables::setLook(m_table);
    m_table->setModel(m_model);
    // The code font is derived from the table's look, so setLook() has to come first.
    m_model->setCodeFont(EntryTables::codeFont(m_table));
    EntryTables::fitColumns(m_table);
    EntryTables::openOnReturn(m_table, [this] { Q_EMIT chosen(); });

    connect(m_filter, &QLineEdit::textChanged, this, &CatalogueList::filter);
    connect(m_filter, &QLineEdit::returnPressed, this, &CatalogueList::chosen);
    connect(m_table, &QTableView::doubleClicked, this, &CatalogueList::chosen);
}

QLineEdit *CatalogueList::filterField() const
{
    return m_filter;
}

void CatalogueList::setCodeFont(const QFont &p_font)
{
    m_model->setCodeFont(p_font);
}

void CatalogueList::load()
{
    m_model->load();
    m_table->resizeColumnsToContents();
}

void CatalogueList::filter(const QString &p_text)
{
    // The rows change: none stays current, so that a row never stands for another object.
    m_table->setCurrentIndex(QModelIndex());
    m_model->setFilter(p_text);
}

std::optional<quint32> CatalogueList::currentId()
{
    // Lets Return in the filter pick the only match without a click. With two rows and none
    // current, row() is -1 and idAt() gives none.
    if (m_model->rowCount() == 1 && !m_table->currentIndex().isValid())
        m_table->setCurrentIndex(m_model->index(0, 0));
    return m_model->idAt(m_table->currentIndex().row());
}
