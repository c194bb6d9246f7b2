/*
 * Collects every address by which a reference may name one object; children are not included and
 * need their own call.
 */
#include "engine/core/FreedObjects.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

void FreedObjects::add(const GameObject& o) {
    set_.insert(&o);
    set_.insert(&o.transform());
    for (const auto& c : o.components()) set_.insert(static_cast<const Component*>(c.get()));
}

}  // namespace eng
