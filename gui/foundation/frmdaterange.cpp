/*
 * Shows two checkable boxes, each with a date field, and turns them into a range in which a null
 * date means an open side. The dialog works through m_start and m_end, which point either to the
 * caller's dates or to its own copies. createUI reads them to fill the fields, accept checks and
 * writes them, and answer reads them back.
 */
#include "foundation/frmdaterange.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"

#include <QDateEdit>
#include <QGroupBox>

frmDateRange::frmDateRange(QDate *p_start, QDate *p_end, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_start(p_start), m_end(p_end),
      m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmDateRange"));
    createUI();
}

// m_start and m_end point into the dialog itself here, so answer returns the dates given until OK
// replaces them.
frmDateRange::frmDateRange(const QDate &p_start, const QDate &p_end, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : frmDateRange(&m_ownStart, &m_ownEnd, p_campaign, p_parent)
{
    // The fields were made on the own dates while they were still null.
    m_ownStart = p_start;
    m_ownEnd = p_end;
    m_startBox->setChecked(p_start.isValid());
    m_endBox->setChecked(p_end.isValid());
    // A null date is not passed on, so the field keeps the suggestion createUI put in it.
    if (p_start.isValid())
        m_startDate->setDate(p_start);
    if (p_end.isValid())
        m_endDate->setDate(p_end);
}

QVariantMap frmDateRange::answer() const
{
    return {{QStringLiteral("from"), *m_start}, {QStringLiteral("to"), *m_end}};
}

void frmDateRange::createUI()
{
    setHeaderText(tr("Select Date Range"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("daterange.png")).pixmap(48, 48));

    // Makes one side: the box starts checked only for a valid date, and unchecked it disables its
    // field, which still shows the suggestion.
    const auto bound = [](FormBuilder &p_form, const QString &p_title, const char *p_boxName, const char *p_fieldName,
                          QGroupBox *&p_box, QDateEdit *&p_field, const QDate &p_date, const QDate &p_suggestion) {
        p_box = p_form.group(p_title, p_boxName, [&](FormBuilder &p_group) {
            p_field = p_group.add(new QDateEdit(p_date.isValid() ? p_date : p_suggestion), p_fieldName);
        });
        p_box->setCheckable(true);
        p_box->setChecked(p_date.isValid());
        p_field->setCalendarPopup(true);
    };
    FormBuilder form(centralWidget());
    const QDate creation = m_campaign ? m_campaign->getCreationDate() : QDate::currentDate();
    bound(form, tr("&Start Date"), "m_startBox", "m_startDate", m_startBox, m_startDate, *m_start, creation);
    bound(form, tr("&End Date"), "m_endBox", "m_endDate", m_endBox, m_endDate, *m_end, QDate::currentDate());

    connect(this, &KELVORDialog::btnOKClicked, this, &frmDateRange::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &QDialog::reject);
}

void frmDateRange::accept()
{
    // The order matters only when both sides are bound. From 10 May to 3 May is refused and the
    // dialog stays open with both dates unwritten; with either box unchecked the same fields pass.
    if (m_startBox->isChecked() && m_endBox->isChecked() && m_startDate->date() > m_endDate->date()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("The end date must be after the start date."),
                    QMessageBox::Ok);
        m_endDate->setFocus();
        return;
    }
    *m_start = m_startBox->isChecked() ? m_startDate->date() : QDate();
    *m_end = m_endBox->isChecked() ? m_endDate->date() : QDate();
    QDialog::done(QDialog::Accepted);
}
