/*
 * Fills the caller's registry with the concrete rendering components, each under a string name.
 */
#include "engine/render/RenderKinds.h"

#include "engine/core/ComponentType.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void registerRenderKinds(Registry& registry) {
    // Scenes use these strings, so renaming a class must leave its string unchanged.
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<SkeletonRenderer>("SkeletonRenderer");
}

}  // namespace eng
