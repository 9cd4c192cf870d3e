/*
 * Asks for the code of a copied object and starts from a free one. The constructor builds the
 * form, where freeCode() steps through the codes made by proposedCode() until one is neither shown
 * by an object of the type nor known to the campaign. Because the user can edit that proposal,
 * accept() asks the campaign again before anything is written. Then it fills the caller's code and
 * flag, either of which may be null, runs the store callback and closes the dialog, in that order.
 */
#include "editing/frmaddviacopy.h"

#include "editing/codeedit.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"

#include "campaign/campaignobject.h"

#include <QCheckBox>
#include <QLabel>
#include <QSet>

frmAddViaCopy::frmAddViaCopy(const QString &p_sourceCode, QString *p_newCode, bool *p_showDialog,
                             KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_sourceCode(p_sourceCode),
      m_newCode(p_newCode), m_showDialogFlag(p_showDialog), m_type(p_type), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmAddViaCopy"));
    createUI();
    m_code->setFocus();
    setSizeFixed();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmAddViaCopy::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmAddViaCopy::reject);
}

QString frmAddViaCopy::proposedCode(const QString &p_source)
{
    // Ends at the first digit of the trailing number: 4 for "CUS-0001", and the text's size for
    // "ABC" or an empty text.
    qsizetype start = p_source.size();
    while (start > 0 && p_source.at(start - 1) >= QLatin1Char('0') && p_source.at(start - 1) <= QLatin1Char('9'))
        --start;
    if (start == p_source.size())
        return p_source + QStringLiteral("-2");
    // Counted on digit by digit, so that a number of any length keeps its leading zeros
    // and widens only when all its digits were nines.
    QString code = p_source;
    // Trailing nines turn to zeros until a digit can take the carry: "A-0199" becomes "A-0100"
    // here and "A-0200" below.
    qsizetype digit = code.size() - 1;
    while (digit >= start && code.at(digit) == QLatin1Char('9'))
        code[digit--] = QLatin1Char('0');
    // When no digit is left to raise, "CUST-9" has become "CUST-0", and the 1 inserted at start
    // makes it "CUST-10".
    if (digit >= start)
        code[digit] = QChar(code.at(digit).unicode() + 1);
    else
        code.insert(start, QLatin1Char('1'));
    return code;
}

QString frmAddViaCopy::freeCode(const QString &p_source, const std::function<bool(const QString &)> &p_taken,
                                qsizetype p_tries)
{
    // Upper-casing the first code is enough, as each further step only changes digits or appends
    // to them.
    QString code = proposedCode(p_source).toUpper();
    for (qsizetype tried = 0; tried < p_tries && p_taken(code); ++tried)
        code = proposedCode(code);
    return code;
}

void frmAddViaCopy::createUI()
{
    setHeaderText(tr("Add Via Copy"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("copy.png")).pixmap(48, 48));

    FormBuilder form(centralWidget());
    m_source = form.field<QLabel>(tr("From :"), "m_source");
    m_source->setTextFormat(Qt::PlainText);
    m_source->setText(m_sourceCode);
    m_code = form.field<CodeEdit>(tr("To :"), "m_code");
    m_showDialog = form.add(new QCheckBox(tr("Show Modification Dialog")), "m_showDialog");
    m_showDialog->setChecked(m_showDialogFlag && *m_showDialogFlag);
    // Without a campaign there is nothing to look up, so the first proposal stands and accept()
    // skips its test as well.
    if (!m_campaign) {
        m_code->setText(proposedCode(m_sourceCode));
        return;
    }
    // The codes the type's objects show now, read once: the row of proposals may be long
    // where codes follow each other. Each proposal is larger than the one before, so
    // one more than there are objects always reaches a free one.
    QSet<QString> shown;
    const unsigned int objects = m_campaign->getNumberOfObjects(m_type);
    for (unsigned int i = 0; i < objects; ++i) {
        if (const KELVOR::CampaignObject *object = m_campaign->getObject(m_type, i, KELVOR::TypeID::ByPosition))
            shown.insert(object->getFormattedId());
    }
    const auto taken = [this, &shown](const QString &p_code) {
        return shown.contains(p_code) || m_campaign->specificIDExists(p_code, m_type, 0);
    };
    m_code->setText(freeCode(m_sourceCode, taken, qsizetype(objects) + 1));
}

void frmAddViaCopy::accept()
{
    if (m_campaign && m_campaign->specificIDExists(m_code->text(), m_type, 0)) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("This code already exists."), QMessageBox::Ok);
        m_code->setFocus();
        return;
    }
    if (m_newCode)
        *m_newCode = m_code->text();
    if (m_showDialogFlag)
        *m_showDialogFlag = m_showDialog->isChecked();
    // After a refused store the next OK runs this whole method again, the test of the code
    // included.
    if (m_store && !m_store())
        return;
    KELVORDialog::accept();
}
