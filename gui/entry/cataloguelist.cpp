#include "entry/cataloguelist.h"

#include "entry/entrytables.h"

#include "foundation/formbuilder.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace KELVOR;

CatalogueList::CatalogueList(const CatalogueKind &p_kind, Campaign *p_campaign, const char *p_page,
                             const char *p_filter, const char *p_table, QLineEdit *p_filterField)
    : m_kind(p_kind), m_campaign(p_campaign), m_filter(p_filterField ? p_filterField : new QLineEdit),
      m_table(new QTableWidget)
{
    setObjectName(QString::fromLatin1(p_page));
    FormBuilder form(this);
    form.row(tr("Filter :"), m_filter, p_filter);
    form.add(m_table, p_table, 1);
    EntryTables::setUp(m_table, m_kind.headers);
    m_codeFont = EntryTables::codeFont(m_table);

    connect(m_filter, &QLineEdit::textChanged, this, &CatalogueList::fill);
    connect(m_filter, &QLineEdit::returnPressed, this, &CatalogueList::chosen);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &CatalogueList::chosen);
}

bool CatalogueList::matches(const CampaignObject &p_object, const QString &p_filter) const
{
    return p_object.getName().contains(p_filter, Qt::CaseInsensitive)
           || (!m_kind.nameOnly && p_object.getFormattedId().contains(p_filter, Qt::CaseInsensitive));
}

void CatalogueList::fill(const QString &p_filter)
{
    // The rows change: none stays current, so that a row never stands for another object.
    m_table->setCurrentCell(-1, -1);
    m_ids.clear();
    const unsigned int count = m_campaign->getNumberOfObjects(m_kind.type);
    m_table->setRowCount(int(count));
    for (unsigned int i = 0; i < count; ++i) {
        const CampaignObject *object = m_campaign->getObject(m_kind.type, i, TypeID::ByPosition);
        if (!object || !m_kind.listed(*object) || !matches(*object, p_filter))
            continue;
        const QStringList cells = QStringList{object->getFormattedId(), object->getName()}
                                  + (m_kind.cells ? m_kind.cells(*m_campaign, *object) : QStringList());
        EntryTables::setRow(m_table, int(m_ids.size()), cells, m_codeFont);
        m_ids.append(object->getId());
    }
    m_table->setRowCount(int(m_ids.size()));
    m_table->resizeColumnsToContents();
}

std::optional<quint32> CatalogueList::currentId()
{
    if (m_table->rowCount() == 1 && m_table->currentRow() < 0)
        m_table->setCurrentCell(0, 0);
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_ids.size())
        return std::nullopt;
    return m_ids.at(row);
}
