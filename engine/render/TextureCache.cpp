#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/LinearStretch.h"
#include "engine/render/PictureBatch.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

/// The textures' pixel format (but for opaque ones, below), and the one the picture reader
/// (PngFile) leaves the art's pixels in.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

/// Whether a texture of this format takes the reader's words as they are: XRGB8888 is
/// ARGB8888's words with the alpha byte unused, so opaque pixels need no conversion.
bool takesWordsAsTheyAre(Uint32 format) { return format == kFormat || format == SDL_PIXELFORMAT_RGB888; }

/// The window's pixel format when it is a 32-bit one without alpha that the renderer takes for
/// textures; unknown otherwise (a renderer drawing into memory, or an unusual screen).
Uint32 screenFormat(SDL_Renderer* renderer) {
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_ALPHA(format) || SDL_ISPIXELFORMAT_FOURCC(format))
        return SDL_PIXELFORMAT_UNKNOWN;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return format;
    return SDL_PIXELFORMAT_UNKNOWN;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDir)
    : renderer_(renderer), artDir_(std::move(artDir)), opaqueFormat_(screenFormat(renderer)) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [name, picture] : pictures_) {
        if (picture.texture_) SDL_DestroyTexture(picture.texture_);
        if (picture.stripTexture_) SDL_DestroyTexture(picture.stripTexture_);
    }
    pictures_.clear();
    opaque_.clear();
    runs_.clear();
}

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

bool TextureCache::goodName(const std::string& name) { return !name.empty() && name.find("..") == std::string::npos; }

const AlphaRuns* TextureCache::runs(const SDL_Texture* texture) const {
    auto it = runs_.find(texture);
    return it == runs_.end() ? nullptr : &it->second;
}

SDL_Texture* TextureCache::get(const std::string& name) {
    Picture* p = picture(name);
    return p ? texture(*p) : nullptr;
}

TextureCache::Picture* TextureCache::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        if (!goodName(name)) {
            logLine("bad sprite name \"" + name + "\"");
            pictures_.emplace(name, Picture{});
            return nullptr;
        }
        DecodedPicture decoded = DecodedPicture::read(pathOf(name));
        keep(name, decoded);
        it = pictures_.find(name);
    }
    return it->second.w_ > 0 ? &it->second : nullptr;
}

SDL_Texture* TextureCache::texture(Picture& picture) {
    if (picture.packed()) {
        if (!unpack(picture)) {
            logLine(pathOf(picture.name_) + ": cannot make the sprite's texture (" + SDL_GetError() + ")");
            picture.packed_ = PackedPicture{};
            picture.w_ = picture.h_ = 0;  // missing from now on
            return nullptr;
        }
    } else if (!picture.texture_ && picture.w_ > 0) {
        // Let go while only a stretched copy was drawn, and wanted at its own size again (a
        // resized window, a turned draw, a scene shown again), or held as a strip and wanted
        // whole: from its file, whole.
        DecodedPicture decoded = DecodedPicture::read(pathOf(picture.name_), false);
        if (!make(picture, decoded)) {
            logLine(pathOf(picture.name_) + ": cannot load sprite again (" + decoded.error + ")");
            picture.w_ = picture.h_ = 0;  // missing from now on
            return nullptr;
        }
        picture.madeAgain_ = true;
        // Wanted whole once (a scaled window), it is held whole from then on, not twice.
        if (picture.stripTexture_) {
            opaque_.erase(picture.stripTexture_);
            SDL_DestroyTexture(picture.stripTexture_);
            picture.stripTexture_ = nullptr;
            picture.strip_ = StripPicture{};
        }
    }
    ++picture.uses_;
    return picture.texture_;
}

void TextureCache::letGo(Picture& picture) {
    picture.packed_ = PackedPicture{};
    if (!picture.texture_) return;
    opaque_.erase(picture.texture_);
    runs_.erase(picture.texture_);
    SDL_DestroyTexture(picture.texture_);
    picture.texture_ = nullptr;
}

std::vector<std::string> TextureCache::wanted(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (has(name) || std::find(out.begin(), out.end(), name) != out.end()) continue;
        if (goodName(name)) out.push_back(name);
        else get(name);  // reported once, remembered as missing
    }
    return out;
}

int TextureCache::adopt(PictureBatch& batch) {
    int made = 0;
    for (auto& [name, decoded] : batch.take()) {
        if (has(name) || !goodName(name)) {
            decoded.release();
            continue;
        }
        if (keep(name, decoded)) ++made;
    }
    return made;
}

bool TextureCache::keep(const std::string& name, DecodedPicture& decoded) {
    Picture picture;
    picture.name_ = name;
    const bool made = make(picture, decoded);
    if (!made) logLine(pathOf(name) + ": cannot load sprite (" + decoded.error + ")");
    pictures_.emplace(name, std::move(picture));
    return made;
}

bool TextureCache::make(Picture& picture, DecodedPicture& decoded) {
    if (decoded.packed.complete()) {
        // No texture until it is drawn (unpack, stretchPacked).
        picture.packed_ = std::move(decoded.packed);
        decoded.packed = PackedPicture{};
        picture.opaque_ = picture.packed_.opaque();
        picture.w_ = picture.packed_.width();
        picture.h_ = picture.packed_.height();
        return true;
    }
    AlphaRuns runs;
    const StripPicture strip = decoded.strip;
    SDL_Texture* tex = decoded.picture ? upload(decoded, runs) : nullptr;
    if (!tex) return false;
    if (!strip.empty()) {
        // Drawn a piece at a time, each at its own size: the texture itself stays unfiltered.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        opaque_[tex] = true;
        picture.strip_ = strip;
        picture.stripTexture_ = tex;
        picture.opaque_ = true;
        picture.w_ = strip.width();
        picture.h_ = strip.height();
        return true;
    }
    adopt(picture, tex, decoded.opaque, std::move(runs));
    SDL_QueryTexture(tex, nullptr, nullptr, &picture.w_, &picture.h_);
    return true;
}

void TextureCache::adopt(Picture& picture, SDL_Texture* tex, bool opaque, AlphaRuns runs) {
    // Sprites are drawn scaled and rotated: filtered, their edges stay smooth.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    opaque_[tex] = opaque;
    if (!opaque && !runs.empty()) runs_[tex] = std::move(runs);
    picture.texture_ = tex;
    picture.opaque_ = opaque;
}

SDL_Texture* TextureCache::upload(DecodedPicture& decoded, AlphaRuns& runs) {
    SDL_Surface* picture = decoded.picture;
    decoded.picture = nullptr;
    // The see-through parts of a picture are found while its pixels are still at hand.
    if (!decoded.opaque) runs = AlphaRuns::build(picture);
    // An opaque picture in the screen's own format is a plain memory copy to the software
    // renderer's blitter, not a per-pixel conversion (the sky, a full screen, cost ~1 ms).
    const Uint32 format = formatOf(decoded.opaque);
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    SDL_LockSurface(picture);
    if (tex && takesWordsAsTheyAre(format)) {
        SDL_UpdateTexture(tex, nullptr, picture->pixels, picture->pitch);
    } else if (tex) {
        std::vector<Uint32> pixels(static_cast<size_t>(picture->w) * static_cast<size_t>(picture->h));
        if (SDL_ConvertPixels(picture->w, picture->h, kFormat, picture->pixels, picture->pitch, format, pixels.data(),
                              picture->w * 4) == 0) {
            SDL_UpdateTexture(tex, nullptr, pixels.data(), picture->w * 4);
        } else {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    }
    SDL_UnlockSurface(picture);
    if (!tex) decoded.error = SDL_GetError();
    SDL_FreeSurface(picture);
    return tex;
}

std::uint32_t TextureCache::formatOf(bool opaque) const {
    return opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN ? opaqueFormat_ : kFormat;
}

bool TextureCache::unpack(Picture& picture) {
    const PackedPicture& packed = picture.packed_;
    const int w = packed.width(), h = packed.height();
    const Uint32 format = formatOf(picture.opaque_);
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return false;
    // A band of rows at a time: the pixels are never whole outside the texture.
    const auto bandPixels = static_cast<size_t>(w) * AlphaRuns::kBandRows;
    std::vector<Uint32> band(bandPixels), converted(takesWordsAsTheyAre(format) ? 0 : bandPixels);
    AlphaRuns::Builder runs(w, h);
    for (int y = 0; y < h; y += AlphaRuns::kBandRows) {
        const int rows = std::min(h - y, AlphaRuns::kBandRows);
        for (int r = 0; r < rows; ++r) packed.unpackRow(y + r, band.data() + static_cast<size_t>(r) * w);
        if (!picture.opaque_) runs.band(reinterpret_cast<const std::uint8_t*>(band.data()), w * 4, rows);
        const SDL_Rect to{0, y, w, rows};
        const bool ok = converted.empty()
                            ? SDL_UpdateTexture(tex, &to, band.data(), w * 4) == 0
                            : SDL_ConvertPixels(w, rows, kFormat, band.data(), w * 4, format, converted.data(), w * 4) == 0 &&
                                  SDL_UpdateTexture(tex, &to, converted.data(), w * 4) == 0;
        if (!ok) {
            SDL_DestroyTexture(tex);
            return false;
        }
    }
    adopt(picture, tex, picture.opaque_, picture.opaque_ ? AlphaRuns{} : runs.finish());
    picture.packed_ = PackedPicture{};
    return true;
}

SDL_Texture* TextureCache::stretchPacked(Picture& picture, const SDL_Rect& src, int w, int h, AlphaRuns& runs) {
    runs = AlphaRuns{};
    const LinearStretch::Weighing way = LinearStretch::sdlsWay();
    const PackedPicture& packed = picture.packed_;
    const Uint32 format = formatOf(picture.opaque_);
    // The stretch weighs the words as the rows hold them: only for a texture that holds the same.
    if (!picture.packed() || way == LinearStretch::Weighing::None || !LinearStretch::fits(src.w, src.h, w, h) ||
        src.x < 0 || src.y < 0 || src.x + src.w > packed.width() || src.y + src.h > packed.height() ||
        !takesWordsAsTheyAre(format))
        return nullptr;
    // A target, as the copies the renderer stretches itself are.
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    LinearStretch stretch(src.w, src.h, w, h, way);
    // The two rows of the picture the stretch reads at a time (it reads them in order).
    std::vector<Uint32> held[2] = {std::vector<Uint32>(static_cast<size_t>(packed.width())),
                                   std::vector<Uint32>(static_cast<size_t>(packed.width()))};
    int heldRow[2] = {-1, -1};
    auto rowOf = [&](int y, int keep) -> const Uint32* {
        for (int i = 0; i < 2; ++i)
            if (heldRow[i] == y) return held[i].data() + src.x;
        const int i = heldRow[0] == keep ? 1 : 0;
        packed.unpackRow(y, held[i].data());
        heldRow[i] = y;
        return held[i].data() + src.x;
    };
    std::vector<Uint32> band(static_cast<size_t>(w) * AlphaRuns::kBandRows);
    const bool mapped = SDL_ISPIXELFORMAT_ALPHA(format) && long{w} * h >= AlphaRuns::kMinPixels;
    AlphaRuns::Builder found(w, h);
    for (int y = 0; y < h; y += AlphaRuns::kBandRows) {
        const int rows = std::min(h - y, AlphaRuns::kBandRows);
        for (int r = 0; r < rows; ++r) {
            int top = 0, bottom = 0;
            stretch.sourceRows(y + r, top, bottom);
            const Uint32* upper = rowOf(src.y + top, src.y + bottom);
            const Uint32* lower = rowOf(src.y + bottom, src.y + top);
            stretch.row(y + r, upper, lower, band.data() + static_cast<size_t>(r) * w);
        }
        if (mapped) found.band(reinterpret_cast<const std::uint8_t*>(band.data()), w * 4, rows);
        const SDL_Rect to{0, y, w, rows};
        if (SDL_UpdateTexture(copy, &to, band.data(), w * 4) != 0) {
            SDL_DestroyTexture(copy);
            return nullptr;
        }
    }
    if (mapped) runs = found.finish();
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void TextureCache::size(const std::string& name, int& w, int& h) {
    const Picture* p = picture(name);
    w = p ? p->w_ : 0;
    h = p ? p->h_ : 0;
}

}  // namespace eng
