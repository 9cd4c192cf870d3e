#pragma once
#include "foundation/kelvordialog.h"

class KELVORProductList;
class QPushButton;
class QScrollArea;

/** The window of the product catalogue: the catalogue as it was when the window was made,
 *  and its options (kind of list, grid), saving as PDF and printing on the campaign's
 *  printer. */
class frmProductList : public KELVORDialog
{
    Q_OBJECT

public:
    frmProductList(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    KELVORProductList *productList() const { return m_productList; }

public Q_SLOTS:
    /** Asks a file name; ".pdf" is appended unless it ends so; an existing file is
     *  overwritten only after a Yes. */
    void save();
    void print();
    void showOptions();

private:
    void createUI();

    KELVOR::Campaign *m_campaign;
    QScrollArea *m_scrollArea = nullptr;
    QPushButton *m_btnOptions = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnPrint = nullptr;
    KELVORProductList *m_productList = nullptr;
};
