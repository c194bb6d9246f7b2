/*
 * Turns a skeleton's JSON into SkeletonData and answers lookups by name. parse() reads bones, then
 * slots, then skins, because slots are checked against the bones and skins against the slots
 * already stored. The first problem stops the reading with a message and leaves the result partly
 * filled. Callers should pass an empty result, since the readers append to it, and an empty error,
 * since an empty one is how a missing name or sprite is recognised. The result's own name is not
 * set here.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/AnimJson.h"
#include "engine/core/JsonLimits.h"

namespace eng {
namespace {

// Attachments a named skin does not define come from this one.
const std::string kFallbackSkin = "default";

// The second number is not read once the first fails, so the message is about the first problem.
bool readVec(const Json& j, const char* kx, const char* ky, Vec2 def, Vec2& out,
             std::string& error) {
    return animjson::number(j, kx, def.x, out.x, error) && animjson::number(j, ky, def.y, out.y, error);
}

bool readBones(const Json& j, SkeletonData& out, std::string& error) {
    auto bones = j.find("bones");
    if (bones == j.end() || !bones->is_array() || bones->empty()) {
        error = "a skeleton needs a non-empty list of \"bones\"";
        return false;
    }
    for (const Json& bj : *bones) {
        BoneData b;
        std::string parent;
        // The name test comes last: if the chain fails with no message, the entry is not an object
        // or has no name, and "needs a name" is reported.
        if (!bj.is_object() || !animjson::text(bj, "name", "", b.name, error) ||
            !animjson::text(bj, "parent", "", parent, error) ||
            !readVec(bj, "x", "y", {}, b.position, error) ||
            !animjson::number(bj, "rotation", 0.0f, b.rotation, error) ||
            !readVec(bj, "scaleX", "scaleY", {1.0f, 1.0f}, b.scale, error) || b.name.empty()) {
            error = "bone " + eng::jsonExcerpt(bj) + ": " + (error.empty() ? "needs a name" : error);
            return false;
        }
        if (out.findBone(b.name) >= 0) {
            error = "bone \"" + b.name + "\" appears twice";
            return false;
        }
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so it cannot be its own parent and cycles
            // cannot form. With "hip" listed first, an "arm" under it gets parent 0; with "arm"
            // first, the file is refused. Skeleton::updateWorld() relies on this order.
            b.parent = out.findBone(parent);
            if (b.parent < 0) {
                error = "bone \"" + b.name + "\": its parent \"" + parent +
                        "\" must be listed before it";
                return false;
            }
        }
        out.bones.push_back(std::move(b));
    }
    return true;
}

bool readSlots(const Json& j, SkeletonData& out, std::string& error) {
    auto slots = j.find("slots");
    // A skeleton without slots is valid; it just shows nothing.
    if (slots == j.end()) return true;
    if (!slots->is_array()) {
        error = "\"slots\" must be a list";
        return false;
    }
    for (const Json& sj : *slots) {
        SlotData s;
        std::string bone;
        // The setup attachment's name is not checked against the skins. If none defines it,
        // attachment() returns null and the slot stays empty.
        if (!sj.is_object() || !animjson::text(sj, "name", "", s.name, error) ||
            !animjson::text(sj, "bone", "", bone, error) ||
            !animjson::text(sj, "attachment", "", s.attachment, error) ||
            !animjson::color(sj, "color", s.color, error) || s.name.empty()) {
            error = "slot " + eng::jsonExcerpt(sj) + ": " + (error.empty() ? "needs a name" : error);
            return false;
        }
        // A missing bone name fails here as well, since no stored bone has an empty name.
        s.bone = out.findBone(bone);
        if (s.bone < 0) {
            error = "slot \"" + s.name + "\": unknown bone \"" + bone + "\"";
            return false;
        }
        if (out.findSlot(s.name) >= 0) {
            error = "slot \"" + s.name + "\" appears twice";
            return false;
        }
        // The position in this list becomes the slot's index and its draw order.
        out.slots.push_back(std::move(s));
    }
    return true;
}

// False with an empty error means that the entry is not an object or has no sprite; readSkins()
// supplies that message.
bool readAttachment(const Json& aj, AttachmentData& a, std::string& error) {
    bool ok = aj.is_object() && animjson::text(aj, "sprite", "", a.sprite, error) &&
           readVec(aj, "x", "y", {}, a.offset, error) &&
           animjson::number(aj, "rotation", 0.0f, a.rotation, error) &&
           readVec(aj, "scaleX", "scaleY", {1.0f, 1.0f}, a.scale, error) &&
           readVec(aj, "width", "height", {1.0f, 1.0f}, a.size, error) &&
           animjson::color(aj, "color", a.color, error) && !a.sprite.empty();
    // Computed even after a failed read, in which case the caller drops the attachment.
    a.local = Affine2::fromTRS(a.offset, a.rotation, a.scale);
    return ok;
}

bool readSkins(const Json& j, SkeletonData& out, std::string& error) {
    auto skins = j.find("skins");
    if (skins == j.end()) return true;
    if (!skins->is_object()) {
        error = "\"skins\" must map skin names to their slots";
        return false;
    }
    for (const auto& [skinName, skinJson] : skins->items()) {
        if (!skinJson.is_object()) {
            error = "skin \"" + skinName + "\" must map slot names to attachments";
            return false;
        }
        SkinData skin;
        for (const auto& [slotName, slotJson] : skinJson.items()) {
            // Slots must exist before a skin can dress them, so a misspelt slot name is an error
            // here and not a picture that silently never shows.
            if (out.findSlot(slotName) < 0 || !slotJson.is_object()) {
                error = "skin \"" + skinName + "\": \"" + slotName +
                        (slotJson.is_object() ? "\" is not a slot" : "\" must map attachment names");
                return false;
            }
            for (const auto& [attName, attJson] : slotJson.items()) {
                AttachmentData a;
                if (!readAttachment(attJson, a, error)) {
                    error = "skin \"" + skinName + "\", slot \"" + slotName + "\", attachment \"" +
                            attName + "\": " + (error.empty() ? "needs a \"sprite\"" : error);
                    return false;
                }
                skin[slotName][attName] = std::move(a);
            }
        }
        // Stored even when it defines nothing: an empty skin is still a valid name and takes its
        // pictures from the fallback.
        out.skins[skinName] = std::move(skin);
    }
    return true;
}

}  // namespace

// A linear scan. The reader calls it before adding each bone, so -1 there means the name is still
// free.
int SkeletonData::findBone(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

// The fallback works per attachment, not per skin: if "red" defines a slot's "hat" but not its
// "hood", the hood comes from "default". The pointer refers into the skins map and lasts as long
// as that entry does.
const AttachmentData* SkeletonData::attachment(const std::string& skin, const std::string& slot,
                                               const std::string& name) const {
    for (const std::string* s : {&skin, &kFallbackSkin}) {
        auto sk = skins.find(*s);
        if (sk == skins.end()) continue;
        auto sl = sk->second.find(slot);
        if (sl == sk->second.end()) continue;
        auto at = sl->second.find(name);
        if (at != sl->second.end()) return &at->second;
    }
    return nullptr;
}

bool SkeletonData::parse(const Json& j, SkeletonData& out, std::string& error) {
    if (!j.is_object()) {
        error = "a skeleton is one JSON object";
        return false;
    }
    if (!readBones(j, out, error) || !readSlots(j, out, error) || !readSkins(j, out, error) ||
        !animjson::text(j, "skin", "", out.defaultSkin, error))
        return false;
    // If neither the file nor a skin called "default" supplies one, the name stays empty, which is
    // accepted.
    if (out.defaultSkin.empty() && out.skins.count(kFallbackSkin)) out.defaultSkin = kFallbackSkin;
    // Only a name given by the file can fail here; the fallback was just found among the skins.
    if (!out.defaultSkin.empty() && !out.skins.count(out.defaultSkin)) {
        error = "the skin \"" + out.defaultSkin + "\" is not among the skins";
        return false;
    }
    return true;
}

}  // namespace eng
