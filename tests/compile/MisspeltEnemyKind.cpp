// A kind that asks for its row under a misspelt name must not build: it would otherwise die like
// the bare base, without its guards, tilt or points.
#include "game/enemies/EnemyKinds.h"

#ifdef TR_SOUND
constexpr const char* kName = "E2Control";
#else
constexpr const char* kName = "E2Contrl";
#endif

const game::EnemyKind& spikedWalkerRow() { return game::EnemyKinds::row(kName); }
