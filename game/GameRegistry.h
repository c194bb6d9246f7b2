#pragma once
// Every component kind of the game, registered by the name scenes and levels use for it. One
// place, so that a scene naming a kind nobody registered is easy to trace.
namespace eng {
class Registry;
}

namespace game {

void registerGameComponents(eng::Registry& registry);

}  // namespace game
