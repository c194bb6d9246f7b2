/*
 * Ties a clip's tracks to live objects once, so applying them needs no search by path or name.
 * bind() runs resolve() on each track and keeps those that find their target; the two apply calls
 * then divide the kept list, skeleton tracks in one and the rest in the other, and both end in
 * write(). A Bound holds raw pointers to its track and targets, so the clip must outlive the
 * binding, and bind() must run again once a target has been freed.
 */
#include "engine/anim/ClipBinding.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

bool ClipBinding::resolve(const ClipTrack& t, GameObject& root, Bound& b, std::string& problem) {
    b.track = &t;
    b.object = t.path.empty() ? &root : root.find(t.path);
    if (!b.object) {
        problem = "no child object \"" + t.path + "\"";
        return false;
    }
    switch (t.target) {
    case TrackTarget::Bone:
    case TrackTarget::Slot: {
        b.skeleton = b.object->getComponent<Skeleton>();
        const SkeletonData* d = b.skeleton ? b.skeleton->data() : nullptr;
        if (!d) {
            problem = "no loaded Skeleton on \"" + b.object->path() + "\"";
            return false;
        }
        bool bone = t.target == TrackTarget::Bone;
        // An index into this skeleton's data: after a rebuild from another file it may mean a
        // different bone, so the track has to be resolved again.
        b.index = bone ? d->findBone(t.name) : d->findSlot(t.name);
        if (b.index < 0) {
            problem = "skeleton \"" + d->name + "\" has no " + (bone ? "bone" : "slot") + " \"" +
                      t.name + "\"";
            return false;
        }
        // Reached after the index is found, so skeletons_ lists, without repeats, just the
        // skeletons that a kept track keys.
        if (std::find(skeletons_.begin(), skeletons_.end(), b.skeleton) == skeletons_.end())
            skeletons_.push_back(b.skeleton);
        return true;
    }
    case TrackTarget::Field: {
        const Registry& registry = b.object->runtime().registry();
        const ComponentType* type = registry.find(t.name);
        // The first component of exactly this type wins. An unknown type name matches none and
        // ends in the same message.
        for (const auto& c : b.object->components())
            if (type && !b.component && registry.typeOf(*c) == type) b.component = c.get();
        if (!b.component) {
            problem = "no " + t.name + " on \"" + b.object->path() + "\"";
            return false;
        }
        // An Enabled track acts on the component itself and needs no field.
        if (t.property == TrackProperty::Field) {
            b.field = type->field(t.field);
            if (!b.field) {
                problem = t.name + " has no field \"" + t.field + "\"";
                return false;
            }
        }
        return true;
    }
    case TrackTarget::Transform:
    case TrackTarget::Active:
        return true;
    }
    return false;
}

void ClipBinding::bind(const AnimClip& clip, GameObject& root, const Reporter& report) {
    bound_.clear();
    skeletons_.clear();
    for (const ClipTrack& t : clip.tracks) {
        Bound b;
        std::string problem;
        if (resolve(t, root, b, problem)) bound_.push_back(b);
        else report("clip \"" + clip.name + "\": " + problem + "; that track is skipped");
    }
}

// Without this, a restarted clip whose key index is unchanged would skip its write, as with a
// one-key track whose value the game has altered since.
void ClipBinding::rewind() {
    for (Bound& b : bound_) b.lastKey = kNone;
}

void ClipBinding::applyToObjects(float clipTime) {
    for (Bound& b : bound_)
        if (!b.skeleton) write(b, clipTime);
}

// Object tracks have a null skeleton, which equals no address, so they drop out here.
void ClipBinding::applyToSkeleton(const Skeleton& skeleton, float clipTime) {
    for (Bound& b : bound_)
        if (b.skeleton == &skeleton) write(b, clipTime);
}

void ClipBinding::write(Bound& b, float clipTime) {
    const ClipTrack& t = *b.track;
    // The key in force, looked up once (texts and flags are always stepped).
    size_t key = kNone;
    // With keys at 0 and 0.5 s, frames at 0.1 and 0.4 both find key 0: the second returns without
    // writing, so a change the game made in between lasts until 0.5.
    if (t.stepped) {
        key = t.keyAt(clipTime);
        // Skeletons return to their setup pose every frame, so their keys are written every
        // frame; objects and components keep what was written, so only changes are.
        bool keepsValue = t.target != TrackTarget::Bone && t.target != TrackTarget::Slot;
        if (keepsValue && key == b.lastKey) return;
        b.lastKey = key;
    }
    // Reuses the index found above; a track not marked stepped is looked up here.
    const auto keyNow = [&] { return key != kNone ? key : t.keyAt(clipTime); };
    switch (t.target) {
    case TrackTarget::Bone: {
        // Just the keyed component is set; the others keep the setup pose or what an earlier track
        // or layer wrote.
        Skeleton::BonePose& p = b.skeleton->bone(b.index);
        float v = t.sample(clipTime);
        switch (t.property) {
        case TrackProperty::X: p.position.x = v; break;
        case TrackProperty::Y: p.position.y = v; break;
        case TrackProperty::Rotation: p.rotation = v; break;
        case TrackProperty::ScaleX: p.scale.x = v; break;
        case TrackProperty::ScaleY: p.scale.y = v; break;
        default: break;
        }
        return;
    }
    // A slot property other than Attachment is taken as alpha.
    case TrackTarget::Slot:
        if (t.property == TrackProperty::Attachment)
            b.skeleton->setAttachment(b.index, t.texts[keyNow()]);
        else
            b.skeleton->setSlotAlpha(b.index, t.sample(clipTime));
        return;
    case TrackTarget::Transform: {
        Transform& tr = b.object->transform();
        float v = t.sample(clipTime);
        // Read afresh for each track, because tracks on one object build on one another: the Y
        // track must write back the x that the X track has just set.
        Vec3 p = tr.localPosition(), e = tr.localEulerAngles(), s = tr.localScale();
        switch (t.property) {
        case TrackProperty::X: p.x = v; break;
        case TrackProperty::Y: p.y = v; break;
        case TrackProperty::Z: p.z = v; break;
        case TrackProperty::Rotation: e.z = v; break;
        case TrackProperty::RotationX: e.x = v; break;
        case TrackProperty::RotationY: e.y = v; break;
        case TrackProperty::ScaleX: s.x = v; break;
        case TrackProperty::ScaleY: s.y = v; break;
        default: break;
        }
        tr.setLocalPosition(p);
        tr.setLocalEulerAngles(e);
        tr.setLocalScale(s);
        return;
    }
    case TrackTarget::Active:
        b.object->setActive(t.numbers[keyNow()] != 0.0f);
        return;
    case TrackTarget::Field: {
        if (t.property == TrackProperty::Enabled) {
            b.component->setEnabled(t.numbers[keyNow()] != 0.0f);
            return;
        }
        // A number sampled between two keys is stored nowhere in the clip, so it is wrapped in a
        // temporary Json.
        LoadContext ctx;
        ctx.runtime = &b.object->runtime();
        ctx.file = "clip";
        // A keyed value is read where the clip keeps it: copying it (a sprite's name) was most
        // of the cost of a flipbook's frame change.
        if (t.numeric()) b.field->read(*b.component, Json(t.sample(clipTime)), ctx);
        else b.field->read(*b.component, t.values[keyNow()], ctx);
        return;
    }
    }
}

}  // namespace eng
