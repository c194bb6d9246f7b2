#pragma once
// Every component kind the engine itself provides (physics, animation, rendering, audio, UI),
// registered by name so scene and template files can use them. The program, the benchmarks and
// the game's test scenes all start from this one list.

namespace eng {

class Registry;

void registerEngineKinds(Registry& registry);

}  // namespace eng
