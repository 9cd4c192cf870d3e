#pragma once
#include <QWizardPage>

class QComboBox;
class QLineEdit;

/** The campaign's name and currency. The currency offered first is the one of
 *  General/Currency (the first of the list when that is not a position in it). */
class InfosPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit InfosPage(QWidget *p_parent = nullptr);
    int nextId() const override;
    /** While the name is not empty (blanks count as a name). */
    bool isComplete() const override;

private:
    QLineEdit *m_campaignName = nullptr;
    QComboBox *m_currency = nullptr;
};
