#pragma once
#include <QWizardPage>

class QComboBox;
class QLabel;
class QLineEdit;

/** The campaign's name and currency, under a note of what the campaign is kept in. The
 *  currency offered first is the one of General/Currency (the first of the list when that
 *  is not a position in it). */
class InfosPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit InfosPage(QWidget *p_parent = nullptr);
    int nextId() const override;
    /** While the name is not empty (blanks count as a name). */
    bool isComplete() const override;

private:
    /** What the campaign is kept in, and what a web site needs instead. */
    QLabel *m_storageNote = nullptr;
    QLineEdit *m_campaignName = nullptr;
    QComboBox *m_currency = nullptr;
};
