/*
 * Holds one object's pose as a cache over loaded SkeletonData. Readers go through three steps in
 * order: ensureBuilt() loads or rebuilds when the public fields differ from what was built,
 * settlePose() lets the animator that owes a pose write it, and updateWorld() recomputes the bone
 * maps if a bone may have changed. Each rebuild or reset ends in resetToSetup(), which also
 * cancels an owed pose. The writers bone(), setAttachment() and setSlotAlpha() check no index, so
 * they need a built skeleton and an index within its data.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

// attachmentOf() returns a reference, so its "nothing" answer needs a string that outlives the
// call.
const std::string kNoAttachment;

// Alpha multiplies like the colours: a slot at 0.5 showing a picture at 0.5 draws at 0.25.
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

bool Skeleton::ensureBuilt() const {
    // A failed load counts as built for as long as the name stays the same, so it is reported once
    // and not retried on each read, even if the skin changes.
    if (builtSkeleton_ == skeleton && (loadFailed_ || (data_ && builtSkin_ == skin)))
        return !loadFailed_;
    // A change of skin alone skips this block: bone and slot indices stay the same, so the
    // generation and the bindings remain valid.
    if (!data_ || builtSkeleton_ != skeleton) {
        builtSkeleton_ = skeleton;
        // Failure is assumed up front, so each way of not getting data below leaves the same
        // remembered state.
        data_ = nullptr;
        loadFailed_ = true;
        AnimationSystem* system = runtime().get<AnimationSystem>();
        if (skeleton.empty())
            logLine(gameObject().path() + ": Skeleton names no skeleton file");
        else if (!system)
            logLine(gameObject().path() + ": Skeleton needs the AnimationSystem module");
        else
            data_ = system->library().skeleton(skeleton);
        if (!data_) return false;
        loadFailed_ = false;
        ++generation_;
        system->invalidateBindings();
    }
    build(*data_);
    return true;
}

void Skeleton::build(const SkeletonData& d) const {
    builtSkin_ = skin;
    if (!skin.empty() && !d.skins.count(skin))
        logLine(gameObject().path() + ": skeleton \"" + d.name + "\" has no skin \"" + skin +
                "\"; only its default attachments show");
    // Old bone values may survive the resize; resetToSetup() overwrites them all and marks the
    // maps dirty.
    bones_.resize(d.bones.size());
    world_.resize(d.bones.size());
    slots_.assign(d.slots.size(), SlotPose{});  // unresolved: the new skin is looked up
    resetToSetup();
}

bool Skeleton::setSkin(const std::string& name) {
    ensureBuilt();
    if (!data_) return false;
    if (!name.empty() && !data_->skins.count(name)) {
        logLine(gameObject().path() + ": skeleton \"" + data_->name + "\" has no skin \"" + name +
                "\"; it keeps the skin \"" + skin + "\"");
        return false;
    }
    // Set before build(), which copies it into builtSkin_. The next ensureBuilt() then sees no
    // difference and leaves later poses alone.
    skin = name;
    build(*data_);
    return true;
}

void Skeleton::rebuild() {
    if (ensureBuilt()) build(*data_);
}

const SkeletonData* Skeleton::data() const {
    ensureBuilt();
    return data_;
}

void Skeleton::resetPose() {
    // resetToSetup() drops the poser too, but is not reached when the build fails.
    dropPoser();
    if (ensureBuilt()) resetToSetup();
}

void Skeleton::resetToSetup() const {
    dropPoser();  // a rebuild or reset replaces whatever pose was owed
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i] = {b.position, b.rotation, b.scale};
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        // show() returns early for a slot already at its setup name and does not touch the colour,
        // so the colour is reset separately.
        show(i, data_->slots[i].attachment);
        slots_[i].color = data_->slots[i].color;
    }
    worldDirty_ = true;
}

void Skeleton::poseLater(Animator& animator) {
    // Built now, as writing the pose at once would have: a skin set after this advance still
    // discards the pose when the reader rebuilds.
    if (!ensureBuilt() || poser_ == &animator) return;
    // Another animator's unwritten pose is discarded, not written first: the last one to advance
    // owns the whole pose.
    dropPoser();
    poser_ = &animator;
    animator.addPending(*this);
}

void Skeleton::dropPoser() const {
    if (!poser_) return;
    Animator* animator = poser_;
    // Cleared before the animator is told, so a call back into this skeleton would find nothing
    // owed.
    poser_ = nullptr;
    animator->forgetPending(*this);
}

void Skeleton::settlePose() const {
    if (!poser_) return;
    ensureBuilt();  // a rebuild owed to changed fields discards the pose, as it would have then
    if (poser_) poser_->poseNow(*this);
}

// The animator's pending list refers to this skeleton and must let go of it before it disappears.
void Skeleton::onDestroy() { dropPoser(); }

Skeleton::BonePose& Skeleton::bone(int index) {
    // An owed pose must land before the caller's change, or it would overwrite that change at the
    // next read.
    settlePose();
    // Marked in advance, because writes through the returned reference cannot be seen. Write at
    // once and do not keep the reference: a change made after the next updateWorld() goes
    // unnoticed, and a rebuild may move the bones.
    worldDirty_ = true;
    return bones_[static_cast<size_t>(index)];
}

void Skeleton::setAttachment(int slot, const std::string& attachmentName) {
    settlePose();
    show(static_cast<size_t>(slot), attachmentName);
}

void Skeleton::show(size_t slot, const std::string& attachmentName) const {
    SlotPose& s = slots_[slot];
    // Resolving goes through the skin's maps: only do it when the name changes.
    if (s.resolved && s.attachmentName == attachmentName) return;
    s.resolved = true;
    // The name is kept even if the lookup below finds no picture, so attachmentOf() can name an
    // attachment that posedAttachments() leaves out.
    s.attachmentName = attachmentName;
    const std::string& effectiveSkin = builtSkin_.empty() ? data_->defaultSkin : builtSkin_;
    s.attachment = attachmentName.empty()
                       ? nullptr
                       : data_->attachment(effectiveSkin, data_->slots[slot].name,
                                           attachmentName);
}

void Skeleton::setSlotAlpha(int slot, float alpha) {
    settlePose();
    slots_[static_cast<size_t>(slot)].color.a = alpha;
}

const std::string& Skeleton::attachmentOf(int slot) const {
    if (!ensureBuilt() || slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return kNoAttachment;
    settlePose();
    return slots_[static_cast<size_t>(slot)].attachmentName;
}

// One forward pass is enough because readBones() accepts only parents listed earlier, so a
// parent's map is ready before its children need it. The maps are relative to the object. For
// example, a child at (2, 0) under a root at (1, 0) turned by 90 degrees ends up at (1, 2).
void Skeleton::updateWorld() const {
    if (!worldDirty_) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& p = bones_[i];
        Affine2 local = Affine2::fromTRS(p.position, p.rotation, p.scale);
        int parent = data_->bones[i].parent;
        world_[i] = parent < 0 ? local : world_[static_cast<size_t>(parent)] * local;
    }
    worldDirty_ = false;
}

// The reference points into the cache: later poses change its value and a rebuild may invalidate
// it. The index is not checked.
const Affine2& Skeleton::boneLocalToObject(int index) const {
    ensureBuilt();
    settlePose();
    updateWorld();
    return world_[static_cast<size_t>(index)];
}

std::vector<PosedAttachment> Skeleton::posedAttachments() const {
    std::vector<PosedAttachment> out;
    posedAttachments(out);
    return out;
}

void Skeleton::posedAttachments(std::vector<PosedAttachment>& out) const {
    // Cleared even when nothing can be built; a caller that passes the same vector each frame
    // reuses its storage.
    out.clear();
    if (!ensureBuilt()) return;
    settlePose();
    updateWorld();
    // The object's own placement as a 2D map: where its local x and y axes land on the screen
    // plane. A turn of 180 degrees about y sends x to -x, which mirrors every picture.
    const Transform& t = transform();
    Vec3 origin = t.transformPoint({0, 0, 0});
    // Subtracting the origin removes the object's translation and leaves only the direction and
    // length of the axis.
    Vec3 ex = t.transformPoint({1, 0, 0}) - origin;
    Vec3 ey = t.transformPoint({0, 1, 0}) - origin;
    Affine2 object{ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotPose& s = slots_[i];
        if (!s.attachment) continue;
        const AttachmentData& a = *s.attachment;
        PosedAttachment p;
        p.sprite = a.sprite;
        // Applied from right to left: picture to bone, bone to object, object to world.
        p.world = object * world_[static_cast<size_t>(data_->slots[i].bone)] * a.local;
        p.position = {p.world.tx, p.world.ty};
        p.world.decompose(p.rotation, p.scale);
        p.size = a.size;
        p.color = multiply(s.color, a.color);
        // Empty slots leave gaps: with only slots 0 and 2 showing, the orders are 0 and 2.
        p.drawOrder = static_cast<int>(i);
        out.push_back(p);
    }
}

bool Skeleton::worldBounds(Vec2& min, Vec2& max) const {
    std::vector<PosedAttachment> posed;
    posedAttachments(posed);
    bool any = false;
    for (const PosedAttachment& p : posed) {
        // All four corners are mapped because a turned picture needs another box. A 2 by 1 picture
        // at the origin turned by 90 degrees spans (-0.5, -1) to (0.5, 1).
        Vec2 h = p.size * 0.5f;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
            Vec2 w = p.world.apply(corner);
            // The first corner seeds both limits, so the caller's values do not matter; they stay
            // untouched when nothing shows.
            if (!any) min = max = w;
            min = {std::min(min.x, w.x), std::min(min.y, w.y)};
            max = {std::max(max.x, w.x), std::max(max.y, w.y)};
            any = true;
        }
    }
    return any;
}

void Skeleton::report(Json& out) const {
    if (!skin.empty()) out["skin"] = skin;
}

}  // namespace eng
