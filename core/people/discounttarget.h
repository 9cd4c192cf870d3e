#pragma once
#include "campaign/enumerations.h"

#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <utility>

namespace KELVOR {

/** Maps an id of another campaign's object of the type to the id of its copy here. */
using IdTranslation = std::function<quint32(ObjectType, quint32)>;

/** A discount element names at most one target: the first non-zero of the ids given, in
 *  their order, goes through the translation; the others stay as they are. */
inline void translateFirstTarget(std::initializer_list<std::pair<ObjectType, quint32 *>> p_ids,
                                 const IdTranslation &p_translate)
{
    for (const auto &[type, id] : p_ids) {
        if (*id != 0) {
            *id = p_translate(type, *id);
            return;
        }
    }
}

/** The target of a discount condition or action: the first non-zero of PLU, PLU category,
 *  product, product category and service. */
inline void translateCatalogueTarget(quint32 &p_pluId, quint32 &p_pluCatId, quint32 &p_productId,
                                     quint32 &p_productCatId, quint32 &p_serviceId,
                                     const IdTranslation &p_translate)
{
    translateFirstTarget({{ObjectType::PLU, &p_pluId},
                          {ObjectType::PLUCat, &p_pluCatId},
                          {ObjectType::Product, &p_productId},
                          {ObjectType::ProductCat, &p_productCatId},
                          {ObjectType::Service, &p_serviceId}},
                         p_translate);
}

} // namespace KELVOR
