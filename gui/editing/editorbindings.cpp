/*
 * Binds the three fields whose accessors belong to CampaignObject itself, so no cast to a concrete
 * type is needed. Each function returns the load first and the store second.
 */
#include "editing/editorbindings.h"

#include <QLineEdit>
#include <QTextEdit>

using namespace KELVOR;

namespace Bind {

Binding name()
{
    return {[](EditorPool &p_pool, const CampaignObject *p_object) { p_pool.lineEdit.at(0)->setText(p_object->getName()); },
            [](EditorPool &p_pool, CampaignObject *p_object) { p_object->setName(p_pool.lineEdit.at(0)->text()); }};
}

Binding informations()
{
    return {[](EditorPool &p_pool, const CampaignObject *p_object) {
                p_pool.textEdit1->setPlainText(p_object->getInformations());
            },
            [](EditorPool &p_pool, CampaignObject *p_object) {
                p_object->setInformations(p_pool.textEdit1->toPlainText());
            }};
}

Binding picture()
{
    // The pool itself carries the record between load and store, so a store writes whatever
    // picture the pool holds at that moment.
    return {[](EditorPool &p_pool, const CampaignObject *p_object) { p_pool.picture = p_object->getPicture(); },
            [](EditorPool &p_pool, CampaignObject *p_object) { p_object->setPicture(p_pool.picture); }};
}

} // namespace Bind
