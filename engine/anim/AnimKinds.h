#pragma once
// Registers the animation components by the names scenes use for them.
namespace eng {
class Registry;
void registerAnimKinds(Registry& registry);
}  // namespace eng
