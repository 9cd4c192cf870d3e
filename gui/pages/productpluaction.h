#pragma once
#include <QObject>

class ObjectPage;
class QPushButton;

/** The products window's own action: "Create &PLU" makes a PLU that sells one of the
 *  current product, as a new product's PLU is made (its code asked first: cancelled, nothing
 *  is made, not even a category). */
class ProductPLUAction : public QObject
{
    Q_OBJECT

public:
    /** Puts the button first in the page's row; the page owns this. */
    explicit ProductPLUAction(ObjectPage *p_page);

public Q_SLOTS:
    void createPLU();

private:
    ObjectPage *m_page;
    QPushButton *m_btnCreatePLU;
};
