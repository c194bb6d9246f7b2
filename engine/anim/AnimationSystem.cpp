/*
 * Walks a per-frame copy of the animator list, so a clip event can add or remove animators in
 * mid-walk without upsetting the loop: an addition waits in animators_, a removal blanks its entry
 * in the copy.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace eng {

AnimationSystem::AnimationSystem(const Runtime& runtime) : library_(runtime.assetPath("anim")) {}

void AnimationSystem::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &a), animators_.end());
    // Nulled, not erased: animate() may be indexing this vector, and erasing would shift the next
    // animator into a slot already passed.
    std::replace(walking_.begin(), walking_.end(), &a, static_cast<Animator*>(nullptr));
}

void AnimationSystem::objectDestroyed(GameObject&) { ++generation_; }

void AnimationSystem::animate(Runtime& runtime) {
    // Events may create animators (they wait for the next frame) or deactivate others.
    walking_ = animators_;
    const Time& time = runtime.time();
    for (size_t i = 0; i < walking_.size(); ++i) {
        Animator* a = walking_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->advance(a->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    }
    walking_.clear();
}

}  // namespace eng
