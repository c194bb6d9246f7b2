#pragma once
// Registers the rendering components by the names scenes use for them.
namespace eng {
class Registry;
void registerRenderKinds(Registry& registry);
}  // namespace eng
