/*
 * Turns a clip's JSON into tracks and events and reads number tracks at a given time.
 * AnimClip::parse runs readTarget and then readKeys on each track, in that order, because the
 * property found by the first decides which key values the second accepts. Keys end up in lists
 * parallel to the track's times, so the index from keyAt also serves for the value list. The
 * readers return false and put a message in error, to which parse adds the index of the track or
 * event.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/core/JsonLimits.h"

namespace eng {
namespace {

// One accepted spelling of a property. Several spellings may lead to the same property, as "x" and
// "position.x" do.
struct PropertyName {
    const char* name;
    TrackProperty property;
};

// Bones take the 2D subset; transforms take all of these; the names match the scene format.
constexpr PropertyName kTransformProperties[] = {
    {"x", TrackProperty::X},
    {"position.x", TrackProperty::X},
    {"y", TrackProperty::Y},
    {"position.y", TrackProperty::Y},
    {"position.z", TrackProperty::Z},
    {"rotation", TrackProperty::Rotation},
    {"rotation.z", TrackProperty::Rotation},
    {"rotation.x", TrackProperty::RotationX},
    {"rotation.y", TrackProperty::RotationY},
    {"scale.x", TrackProperty::ScaleX},
    {"scale.y", TrackProperty::ScaleY},
};

// The part of the transform properties that a bone accepts: no Z and no rotation about X or Y.
bool isBoneProperty(TrackProperty p) {
    return p == TrackProperty::X || p == TrackProperty::Y || p == TrackProperty::Rotation ||
           p == TrackProperty::ScaleX || p == TrackProperty::ScaleY;
}

// Looks the name up in the table by exact match and writes out only when it is found.
bool findTransformProperty(const std::string& name, TrackProperty& out) {
    for (const auto& p : kTransformProperties)
        if (name == p.name) {
            out = p.property;
            return true;
        }
    return false;
}

// Works out what the track writes from which of "bone", "slot", "component" it names.
bool readTarget(const Json& j, ClipTrack& t, std::string& error) {
    std::string property;
    if (!animjson::text(j, "path", "", t.path, error) ||
        !animjson::text(j, "property", "", property, error))
        return false;
    // text() gives "" for a missing or null property, so both cases end here.
    if (property.empty()) {
        error = "a track needs a \"property\"";
        return false;
    }
    // Counts how many target kinds are present. One picks the branch below; zero means that the
    // track acts on the object itself, through its transform or its active flag.
    int kinds = int(j.contains("bone")) + int(j.contains("slot")) + int(j.contains("component"));
    if (kinds > 1) {
        error = "a track names one of \"bone\", \"slot\" or \"component\", not several";
        return false;
    }
    if (j.contains("bone")) {
        t.target = TrackTarget::Bone;
        if (!animjson::text(j, "bone", "", t.name, error)) return false;
        // The lookup must come first because it sets t.property, which isBoneProperty then tests.
        // "position.z" is found in the table but still refused for a bone.
        if (!findTransformProperty(property, t.property) || !isBoneProperty(t.property)) {
            error = "bone \"" + t.name + "\" has no property \"" + property + "\"";
            return false;
        }
    } else if (j.contains("slot")) {
        t.target = TrackTarget::Slot;
        if (!animjson::text(j, "slot", "", t.name, error)) return false;
        if (property == "attachment") t.property = TrackProperty::Attachment;
        else if (property == "alpha") t.property = TrackProperty::Alpha;
        else {
            error = "slot \"" + t.name + "\" has no property \"" + property + "\"";
            return false;
        }
    } else if (j.contains("component")) {
        t.target = TrackTarget::Field;
        if (!animjson::text(j, "component", "", t.name, error)) return false;
        if (property == "enabled") {
            t.property = TrackProperty::Enabled;
        } else {
            // The field name is stored unchecked, since nothing here knows which fields the
            // component has.
            t.property = TrackProperty::Field;
            t.field = property;
        }
    } else if (property == "active") {
        t.target = TrackTarget::Active;
        t.property = TrackProperty::Active;
    } else {
        t.target = TrackTarget::Transform;
        if (!findTransformProperty(property, t.property)) {
            error = "a transform has no property \"" + property + "\"";
            return false;
        }
    }
    // Checked after the branches because a key such as "bone": null counts as present above but is
    // read as an empty name. Transform and Active tracks need no name.
    if (t.name.empty() && t.target != TrackTarget::Transform && t.target != TrackTarget::Active) {
        error = "a track's bone, slot or component name is empty";
        return false;
    }
    return true;
}

// Appends one key's value to the list that suits the property: texts, numbers or values. Each
// success adds exactly one entry, which keeps the list in step with t.times.
bool readKeyValue(const Json& v, ClipTrack& t, std::string& error) {
    switch (t.property) {
    case TrackProperty::Attachment:
        if (!v.is_string() && !v.is_null()) {
            error = "an attachment key must be an attachment name or null, got " + eng::jsonExcerpt(v);
            return false;
        }
        // A null key is stored as an empty text, so that it still takes its place beside its time.
        t.texts.push_back(v.is_string() ? v.get<std::string>() : std::string());
        return true;
    case TrackProperty::Active:
    case TrackProperty::Enabled:
        if (!v.is_boolean()) {
            error = "a key of \"active\" or \"enabled\" must be true or false, got " + eng::jsonExcerpt(v);
            return false;
        }
        t.numbers.push_back(v.get<bool>() ? 1.0f : 0.0f);
        return true;
    case TrackProperty::Field:
        // Any JSON is accepted for now; readKeys decides once all keys are in whether the track is
        // numeric.
        t.values.push_back(v);
        return true;
    // Transform and bone properties and a slot's alpha come here.
    default:
        if (!v.is_number()) {
            error = "a key of this property must be a number, got " + eng::jsonExcerpt(v);
            return false;
        }
        t.numbers.push_back(v.get<float>());
        return true;
    }
}

// Reads the keys into t, whose property must already be set by readTarget. On success there is at
// least one key, the times never decrease, and one value list has the same length as times.
bool readKeys(const Json& j, ClipTrack& t, std::string& error) {
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        error = "a track needs a non-empty list of \"keys\"";
        return false;
    }
    for (const Json& k : *keys) {
        const Json* time = nullptr;
        const Json* value = nullptr;
        if (k.is_array() && k.size() == 2) {
            time = &k[0];
            value = &k[1];
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            time = &k["time"];
            value = &k["value"];
        } else {
            error = "a key is [time, value] or {\"time\": t, \"value\": v}, got " + eng::jsonExcerpt(k);
            return false;
        }
        // The type test comes first because get<float>() throws on a value that is not a number.
        if (!time->is_number() || time->get<float>() < 0.0f || !std::isfinite(time->get<float>())) {
            error = "a key's time must be a number of seconds from 0, got " + time->dump();
            return false;
        }
        // Equal times pass, which allows a jump: with values 0 and 5 both keyed at 1.0, the track
        // heads for 0 before that time and gives 5 from 1.0 on. keyAt's binary search depends on
        // this order.
        if (!t.times.empty() && time->get<float>() < t.times.back()) {
            error = "keys must be in time order (" + time->dump() + " comes after " +
                    std::to_string(t.times.back()) + ")";
            return false;
        }
        t.times.push_back(time->get<float>());
        if (!readKeyValue(*value, t, error)) return false;
    }
    // A field whose keys are all plain numbers interpolates like any other number.
    if (t.property == TrackProperty::Field &&
        std::all_of(t.values.begin(), t.values.end(),
                    [](const Json& v) { return v.is_number(); })) {
        // Moving the keys to numbers makes numeric() true. Keys 1, 2.5 and 4 are moved; a list
        // such as 1, "a" stays raw in values and is stepped below.
        for (const Json& v : t.values) t.numbers.push_back(v.get<float>());
        t.values.clear();
    }
    // Flags are stored as 0 and 1 but have no values between them, and texts and raw JSON cannot
    // be blended, so these tracks hold each key by default.
    if (t.property == TrackProperty::Active || t.property == TrackProperty::Enabled ||
        !t.numeric())
        t.stepped = true;
    return true;
}

}  // namespace

// upper_bound finds the first key later than t, and the one before it is in force. With times 0,
// 1, 1, 2 and t = 1 it finds index 3, so the result is 2, the last of the equal keys. A t before
// the first key gives 0. An empty list also gives 0, so callers that index with the result need at
// least one key.
size_t ClipTrack::keyAt(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

// Blends linearly between the key in force and the next. With keys 10 at 0 s and 20 at 2 s, t =
// 0.5 gives f = 0.25 and the result 12.5. Only for tracks whose numeric() is true, since it
// indexes numbers.
float ClipTrack::sample(float t) const {
    size_t i = keyAt(t);
    // Besides stepped tracks, this holds the last value after the final key and the first value
    // before the first key, so nothing is extrapolated.
    if (stepped || i + 1 >= times.size() || t <= times[i]) return numbers[i];
    float span = times[i + 1] - times[i];
    float f = span > 0.0f ? (t - times[i]) / span : 1.0f;
    return numbers[i] + (numbers[i + 1] - numbers[i]) * f;
}

// Expects a fresh out and an empty error: tracks and events are appended, and the event check
// below looks at whether error is empty. After a failure out may hold the tracks read so far and
// should be dropped.
bool AnimClip::parse(const Json& j, AnimClip& out, std::string& error) {
    if (!j.is_object()) {
        error = "a clip is one JSON object";
        return false;
    }
    // -1 stands for a duration that is not given; it is replaced once the latest key and event are
    // known.
    float duration = -1.0f;
    if (!animjson::number(j, "duration", -1.0f, duration, error) ||
        !animjson::flag(j, "loop", false, out.loop, error))
        return false;
    float latest = 0.0f;
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) {
            error = "\"tracks\" must be a list";
            return false;
        }
        for (size_t i = 0; i < tracks->size(); ++i) {
            const Json& tj = (*tracks)[i];
            ClipTrack t;
            // The order matters: each reader needs the one before it to have succeeded. t.stepped
            // is passed as its own default, so leaving out "stepped" keeps what readKeys chose.
            if (!tj.is_object() || !readTarget(tj, t, error) || !readKeys(tj, t, error) ||
                !animjson::flag(tj, "stepped", t.stepped, t.stepped, error)) {
                if (!tj.is_object()) error = "a track is a JSON object";
                error = "track " + std::to_string(i) + ": " + error;
                return false;
            }
            latest = std::max(latest, t.times.back());
            out.tracks.push_back(std::move(t));
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) {
            error = "\"events\" must be a list";
            return false;
        }
        for (size_t i = 0; i < events->size(); ++i) {
            const Json& ej = (*events)[i];
            ClipEvent e;
            if (!ej.is_object() || !animjson::number(ej, "time", 0.0f, e.time, error) ||
                !animjson::text(ej, "operation", "", e.operation, error) || e.operation.empty() ||
                e.time < 0.0f) {
                // The JSON readers write their own message. This one covers what they let through:
                // an event that is no object, an empty operation or a negative time.
                if (error.empty()) error = "needs a time from 0 and an \"operation\"";
                error = "event " + std::to_string(i) + ": " + error;
                return false;
            }
            latest = std::max(latest, e.time);
            out.events.push_back(std::move(e));
        }
        // Unlike keys, events may be listed in any order. The stable sort keeps events with equal
        // times in file order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Without a duration the clip ends at its last key or event: keys up to 1.5 and an event at 2
    // give 2. A written duration of 1 would be refused below, while 3 leaves a still stretch at
    // the end.
    if (duration < 0.0f) duration = latest;
    if (duration < latest) {
        error = "a key or event lies after the clip's duration " + std::to_string(duration);
        return false;
    }
    out.duration = duration;
    return true;
}

}  // namespace eng
