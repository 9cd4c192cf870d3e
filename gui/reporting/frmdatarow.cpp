/*
 * Edits a copy of a data row's label and value in two text fields and writes them back only at the
 * end of accept(). That method checks both fields, runs the query text through the ZOV parser and
 * requires a number as its result. Each failed check goes through refuse(), which returns to the
 * open editor with the row unchanged.
 */
#include "reporting/frmdatarow.h"

#include "foundation/formbuilder.h"
#include "foundation/prompt.h"
#include "reporting/reportingpaths.h"
#include "reporting/sourceeditor.h"
#include "reports/datarow.h"
#include "reports/reportinfos.h"
#include "reports/zovparser.h"

#include <QLineEdit>
#include <QLocale>

frmDataRow::frmDataRow(KELVOR::Campaign *p_campaign, KELVOR::DataRow *p_row, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_row(p_row), m_campaign(p_campaign)
{
    setHeaderText(tr("Edit Data Row"));
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    m_label = form.field<QLineEdit>(tr("Label :"), "m_label");
    m_label->setText(m_row->label());
    m_query = form.field<QLineEdit>(tr("ZOV Query :"), "m_query");
    // For example, 0.1 is shown as 0.1, where a fixed 17 digits would show 0.10000000000000001.
    m_query->setText(QString::number(m_row->value(), 'g', QLocale::FloatingPointShortest));
    m_query->setMinimumWidth(250);
    m_query->setFont(SourceEditor::monoFont());

    connect(this, &KELVORDialog::btnOKClicked, this, &frmDataRow::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmDataRow::reject);
    m_label->setFocus();
}

void frmDataRow::refuse(const QString &p_text, QWidget *p_field)
{
    Prompt::ask(this, QMessageBox::Information, windowTitle(), p_text, QMessageBox::Ok);
    p_field->setFocus();
}

void frmDataRow::accept()
{
    if (m_label->text().isEmpty())
        return refuse(tr("Please enter a label."), m_label);
    if (m_query->text().isEmpty())
        return refuse(tr("Please enter a ZOV Query."), m_query);

    KELVOR::ZOVParser parser(m_campaign, ReportingPaths::pictureFolder());
    bool ok = false;
    const QString result = parser.parseCode(m_query->text(), KELVOR::ReportInfos(), 0, &ok).toString();
    if (!ok)
        // A group that never closes answers its message without recording it.
        return refuse(tr("Error in ZOV Query :\n%1").arg(parser.lastError().isEmpty() ? result : parser.lastError()),
                      m_query);
    bool numeric = false;
    double value = result.toDouble(&numeric);
    if (!numeric)
        value = result.toInt(&numeric, 10);
    if (!numeric)
        return refuse(tr("Error : Value not numeric."), m_query);

    // Label and value are written together, after the last check that can refuse.
    m_row->setLabel(m_label->text());
    m_row->setValue(value);
    done(QDialog::Accepted);
}
