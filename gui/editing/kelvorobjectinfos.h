#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QWidget>

class QFormLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** The read-only panel of the main facts of one campaign object of a fixed type: a bold
 *  title, labelled values and, for orders and deliveries, their item lines. The object is
 *  addressed by its position in the campaign's list of the type (for payments: of the
 *  customers); a position that names no object leaves the panel as it was. It reads the
 *  campaign again at every `setObject` and `refresh`, and never changes it. Every value is
 *  shown as plain text. */
class KELVORObjectInfos : public QWidget
{
    Q_OBJECT

public:
    /** p_object -1: nothing shown until `setObject`. */
    KELVORObjectInfos(KELVOR::ObjectType p_type, int p_object, KELVOR::Campaign *p_campaign);

    void setObject(unsigned int p_number);
    void refresh();
    void updateDisplay();

    KELVOR::ObjectType type() const { return m_type; }

private:
    void createUI();
    void fillItems(const KELVOR::CampaignObject *p_object);

    QVBoxLayout *m_mainLayout = nullptr;
    QFormLayout *m_formLayout = nullptr;
    QLabel *m_title = nullptr;
    QList<QLabel *> m_values;
    QTableWidget *m_items = nullptr;
    const KELVOR::ObjectType m_type;
    unsigned int m_objectNumber = ~0u;
    KELVOR::Campaign *m_campaign;
};
