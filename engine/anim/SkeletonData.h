#pragma once
// A skeleton's setup: bones, slots in draw order and attachments per skin, read from
// assets/anim/skeletons/<name>.json (docs/animation.md has the format). Immutable once read; the
// Skeleton component poses a copy of the bones and slots.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Fields.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;  ///< index of an earlier bone; -1 for a root
    Vec2 position;    ///< world units, relative to the parent
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
};

struct AttachmentData {
    std::string sprite;  ///< art path without extension, as sprite renderers name it
    Vec2 offset;         ///< centre of the picture relative to the bone
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Vec2 size{1.0f, 1.0f};  ///< world units at scale 1
    Color color;
    /// offset, rotation and scale as one map, worked out once when the file is read
    Affine2 local;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  ///< the attachment shown in the setup pose ("" = none)
    Color color;
};

/// Slot name -> attachment name -> attachment.
using SkinData = std::unordered_map<std::string, std::unordered_map<std::string, AttachmentData>>;

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  ///< back to front
    std::unordered_map<std::string, SkinData> skins;
    std::string defaultSkin;  ///< the skin a Skeleton without a "skin" field takes

    int findBone(const std::string& n) const;
    int findSlot(const std::string& n) const;
    /// The attachment of a slot in a skin, falling back to the skin "default"; null if none.
    const AttachmentData* attachment(const std::string& skin, const std::string& slot,
                                     const std::string& name) const;
    /// Reads a skeleton; false with a message naming what is wrong.
    static bool parse(const Json& j, SkeletonData& out, std::string& error);
};

}  // namespace eng
