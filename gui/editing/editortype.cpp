#include "editing/editortype.h"

#include "editing/editorbindings.h"

#include <QLineEdit>
#include <QTextEdit>

using namespace KELVOR;

const EditorType *EditorType::of(ObjectType p_type)
{
    static const QList<EditorType> types = [] {
        QList<EditorType> all;
        addPeopleEditors(all);
        addCatalogueEditors(all);
        addMoneyEditors(all);
        addSetupEditors(all);
        return all;
    }();
    for (const EditorType &type : types) {
        if (type.type == p_type)
            return &type;
    }
    return nullptr;
}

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
    return {[](EditorPool &p_pool, const CampaignObject *p_object) { p_pool.picture = p_object->getPicture(); },
            [](EditorPool &p_pool, CampaignObject *p_object) { p_object->setPicture(p_pool.picture); }};
}

} // namespace Bind
