/*
 * Binds the Animator and Skeleton types to the registry under their own class names.
 */
#include "engine/anim/AnimKinds.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/ComponentType.h"

namespace eng {

void registerAnimKinds(Registry& registry) {
    registry.add<Animator>("Animator");
    registry.add<Skeleton>("Skeleton");
}

}  // namespace eng
