/*
 * Ties the name "AudioSource" to its component type in a registry.
 */
#include "engine/audio/AudioKinds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"

namespace eng {

void registerAudioKinds(Registry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace eng
