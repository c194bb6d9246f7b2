#pragma once
// Registers the sound components by the names scenes use for them.
namespace eng {
class Registry;
void registerAudioKinds(Registry& registry);
}  // namespace eng
