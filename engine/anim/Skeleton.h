#pragma once
// A skeleton on a scene object: bones posed by the object's animator, slots that show one
// attachment each in draw order, and a skin that decides which pictures the attachments are.
// Its setup comes from assets/anim/skeletons/<skeleton>.json; the renderer asks it for
// posedAttachments() each frame. The skeleton is built on first use, so scene fields and fields
// set right after addComponent both take effect.
//
// The animator that last posed the skeleton writes the bones only when something reads them
// (drawing, a bone or an attachment asked for): every reader sees the pose of that animator's
// last advance, exactly as if it had been written then, and a headless tick poses nothing.
#include <string>
#include <vector>

#include "engine/anim/PosedAttachment.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {

class Animator;

class Skeleton : public Component {
public:
    std::string skeleton;  ///< asset name under anim/skeletons
    std::string skin;      ///< the skin to build with ("" = the file's default skin)

    struct BonePose {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
    };

    /// Takes the named skin and rebuilds the skeleton with it: bones return to the setup pose
    /// and every slot shows the new skin's setup attachment, whatever was shown before (the same
    /// name rebuilds too). An unknown skin is reported and changes nothing; false then.
    bool setSkin(const std::string& name);
    /// Rebuilds with the current fields (the setup pose of the current skin).
    void rebuild();

    /// The loaded setup, null when the file is missing or malformed (that was reported).
    const SkeletonData* data() const;
    /// Bumps when the skeleton is rebuilt from another file, so bindings by index go stale.
    unsigned generation() const { return generation_; }

    // --- Posing (the animator writes these each frame) ---
    /// Back to the setup pose of the current skin; clips then key what they animate.
    void resetPose();
    /// The pose of `animator`'s last advance is this skeleton's until another animator poses it
    /// or it is rebuilt; the animator writes it on the first read (Animator::poseNow).
    void poseLater(Animator& animator);
    /// Writes a pose still owed by its animator; the readers here call it themselves.
    void settlePose() const;
    BonePose& bone(int index);
    void setAttachment(int slot, const std::string& attachmentName);
    void setSlotAlpha(int slot, float alpha);
    /// The attachment name a slot shows ("" = nothing).
    const std::string& attachmentOf(int slot) const;

    /// Every visible slot in draw order, placed in the world by the object's transform.
    std::vector<PosedAttachment> posedAttachments() const;
    void posedAttachments(std::vector<PosedAttachment>& out) const;
    /// The world box around every posed picture (for visibility); false when nothing shows.
    bool worldBounds(Vec2& min, Vec2& max) const;
    /// A bone's placement relative to the object (after the current pose).
    const Affine2& boneLocalToObject(int index) const;

    void report(Json& out) const override;
    void onDestroy() override;

    static void describe(TypeBuilder<Skeleton>& t) {
        t.field("skeleton", &Skeleton::skeleton).field("skin", &Skeleton::skin);
    }

private:
    struct SlotPose {
        std::string attachmentName;
        const AttachmentData* attachment = nullptr;
        Color color;
        bool resolved = false;
    };
    /// Builds when the fields name another skeleton or skin than the one built.
    bool ensureBuilt() const;
    void build(const SkeletonData& d) const;
    void updateWorld() const;
    void resetToSetup() const;
    void show(size_t slot, const std::string& attachmentName) const;
    void dropPoser() const;

    // Built lazily from const accessors: the pose is a cache of the fields and the animator.
    mutable const SkeletonData* data_ = nullptr;
    mutable std::string builtSkeleton_;
    mutable std::string builtSkin_;
    mutable bool loadFailed_ = false;
    mutable std::vector<BonePose> bones_;
    mutable std::vector<SlotPose> slots_;
    mutable std::vector<Affine2> world_;
    mutable bool worldDirty_ = true;
    mutable unsigned generation_ = 0;
    // Owes this skeleton its last pose; it keeps this skeleton in its list while it does.
    mutable Animator* poser_ = nullptr;
};

}  // namespace eng
