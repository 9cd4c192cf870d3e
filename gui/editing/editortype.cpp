/*
 * Builds the editor declarations once, on the first lookup, and hands out pointers into that
 * constant list, which lasts until exit.
 */
#include "editing/editortype.h"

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
