#pragma once
// The animation module: owns the library of controllers, clips and skeletons read from the
// runtime's assets (anim/), knows every animator, and advances the active ones in step 6 of the
// frame by the game delta (real delta for animators on unscaled time). Animators register
// themselves when they wake and leave when destroyed.
#include <string>
#include <vector>

#include "engine/anim/AnimLibrary.h"
#include "engine/core/Subsystem.h"

namespace eng {

class Animator;
class Runtime;

class AnimationSystem : public Subsystem {
public:
    /// Reads from the runtime's assets folder, anim/ below it.
    explicit AnimationSystem(const Runtime& runtime);
    /// Reads from `folder` (tests point it at their fixtures).
    explicit AnimationSystem(std::string folder) : library_(std::move(folder)) {}

    AnimLibrary& library() { return library_; }

    void animate(Runtime& runtime) override;
    void objectDestroyed(GameObject& object) override;

    void add(Animator& a);
    void remove(Animator& a);
    size_t animatorCount() const { return animators_.size(); }

    /// Bumps whenever an object is freed or a skeleton is rebuilt from another file: animators
    /// resolve their clips' targets again when it changes, so none keeps a freed pointer.
    unsigned generation() const { return generation_; }
    void invalidateBindings() { ++generation_; }

private:
    AnimLibrary library_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> walking_;  // the frame's copy; entries removed meanwhile are nulled
    unsigned generation_ = 0;
};

}  // namespace eng
