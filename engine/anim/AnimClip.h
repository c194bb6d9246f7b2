#pragma once
// A clip: a timeline of keyed properties and events, read from assets/anim/clips/<name>.json
// (docs/animation.md has the format). Clips are shared, immutable data; the animator binds their
// targets to one object's bones, slots, transforms and component fields.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

/// What a track writes. Bone and slot targets live in the Skeleton of the target object;
/// Transform, Active and Field targets act on the target object itself.
enum class TrackTarget { Bone, Slot, Transform, Active, Field };

/// The property of the target. Number properties interpolate; the others step.
enum class TrackProperty {
    X, Y, Z, Rotation, RotationX, RotationY, ScaleX, ScaleY,  // bones and transforms
    Attachment, Alpha,                                        // slots
    Active,                                                   // objects
    Enabled, Field                                            // component of a named kind
};

struct ClipTrack {
    std::string path;       ///< child object below the animator's object ("" = the object itself)
    TrackTarget target = TrackTarget::Transform;
    TrackProperty property = TrackProperty::X;
    std::string name;       ///< bone, slot or component kind name
    std::string field;      ///< the component field for TrackProperty::Field
    bool stepped = false;   ///< hold each key until the next (always for texts and flags)
    std::vector<float> times;
    std::vector<float> numbers;   ///< number keys (flags as 0 / 1)
    std::vector<Json> values;     ///< raw keys of a Field track that is not numeric
    std::vector<std::string> texts;  ///< attachment names

    bool numeric() const { return !numbers.empty(); }
    /// The key index in force at time t (the last key at or before t, the first before it).
    size_t keyAt(float t) const;
    /// The interpolated number at time t.
    float sample(float t) const;
};

struct ClipEvent {
    float time = 0.0f;
    std::string operation;
};

struct AnimClip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  ///< in time order

    /// Reads a clip; false with a message naming what is wrong.
    static bool parse(const Json& j, AnimClip& out, std::string& error);
};

}  // namespace eng
