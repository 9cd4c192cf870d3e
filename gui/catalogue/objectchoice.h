#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QObject>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** The choice of the object a discount's condition, action or trigger names: a list of the
 *  active objects of one kind beside a find button that runs the lookup (active objects
 *  only, no New button). Entries stand for stored ids, so an object that went since the
 *  list was filled is no choice. The list and the button belong to the dialog; the helper
 *  is a child of the list. */
class ObjectChoice : public QObject
{
    Q_OBJECT

public:
    /** The kinds of objects offered: products are those that may also be sold alone. */
    enum class Kind { PLU, PLUCategory, Product, ProductCategory, Service };

    ObjectChoice(QComboBox *p_list, QPushButton *p_find, KELVOR::Campaign *p_campaign);

    /** The list and the find button side by side, for a row of a form. */
    static QWidget *row(QComboBox *p_list, QPushButton *p_find);
    static KELVOR::ObjectType objectType(Kind p_kind);

    Kind kind() const { return m_kind; }
    /** Lists the objects of the kind; the first becomes current. */
    void fill(Kind p_kind);
    /** The current entry's object; null without one, or when it went. */
    KELVOR::CampaignObject *current() const;

public Q_SLOTS:
    /** The lookup of the kind's objects; the chosen one becomes current when it is listed. */
    void find();

private:
    QComboBox *m_list;
    KELVOR::Campaign *m_campaign;
    Kind m_kind = Kind::PLU;
    QList<quint32> m_ids;
};
