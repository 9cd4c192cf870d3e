#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/enumerations.h"

#include <functional>

class CodeEdit;
class QCheckBox;
class QLabel;

/** Asks for the code of a copy of an object: proposes the first free one derived from the
 *  source's code, refuses a code that another object of the type already has, and says
 *  whether the copy should then be opened in its editor. The caller's code and flag are
 *  written only on OK, then the caller's store runs when there is one: refused, the dialog
 *  stays open with the code entered. Retitled by callers that use it for the code of a new
 *  PLU. */
class frmAddViaCopy : public KELVORDialog
{
    Q_OBJECT

public:
    frmAddViaCopy(const QString &p_sourceCode, QString *p_newCode, bool *p_showDialog, KELVOR::ObjectType p_type,
                  KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The code proposed for a copy of p_source: its trailing number plus one, as wide
     *  as before unless it grows ("CUS-0001" gives "CUS-0002", "CUST-9" "CUST-10", "100"
     *  "101"); a code without a trailing number gets "-2" ("ABC" gives "ABC-2"). */
    static QString proposedCode(const QString &p_source);
    /** The first code of the row proposedCode makes from p_source (each the next of the one
     *  before), in upper case as the code field keeps it, that p_taken does not hold; after
     *  p_tries taken codes, the last one tried. */
    static QString freeCode(const QString &p_source, const std::function<bool(const QString &)> &p_taken,
                            qsizetype p_tries);

    /** Called on OK once the code and flag are written; false keeps the dialog open. */
    void setStore(std::function<bool()> p_store) { m_store = std::move(p_store); }

public Q_SLOTS:
    void accept() override;

private:
    void createUI();

    QLabel *m_source = nullptr;
    CodeEdit *m_code = nullptr;
    QCheckBox *m_showDialog = nullptr;
    QString m_sourceCode;
    QString *m_newCode;
    bool *m_showDialogFlag;
    KELVOR::ObjectType m_type;
    KELVOR::Campaign *m_campaign;
    std::function<bool()> m_store;
};
