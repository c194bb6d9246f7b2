#pragma once
// One frame's draws, kept as a list instead of sent to the renderer at once, so that the frame
// can be compared with the last one and only what changed drawn again (eng::RetainedFrame).
// Each entry holds everything that decides its pixels: the texture (by a serial that a new
// texture, or new pixels, renews), its part and where it lands, the texture's colour and alpha
// modulation, blend and filter as they were when the draw was asked for, the turn and flip, a
// mesh's vertices; and the drawing-space pixels it may touch.
//
// A mesh of one triangle is compared as SDL's software renderer draws it: each vertex on a whole
// pixel and a whole texel (truncated), so a triangle moved within its pixels draws the same, and
// a clip cuts it exactly. A mesh of more triangles is compared by its vertices' own values and
// drawn whole: SDL may draw two of its triangles as one stretched copy (it tells them by shape,
// and draws some fans of two triangles so), and a clip cuts those as it cuts a stretch.
//
// In direct mode (`reset(renderer)`) every call goes to the renderer there and then, exactly as
// the painter drew before the list existed; nothing is kept.
//
// Textures drawn through a list must live until the frame has been replayed (the painter
// retires its own only after that).
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/render/PixelBox.h"

namespace eng {

class DrawList {
public:
    enum class Kind : std::uint8_t { Clear, Copy, CopyEx, Geometry, Fill };

    struct Entry {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;  // null: a clear, a fill or an untextured mesh
        std::uint64_t serial = 0;        // the texture's identity (0: none)
        bool hasSrc = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color color{};               // a texture's colour and alpha mod, or the fill colour
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;      // the texture's
        SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;  // the renderer's (fills, untextured meshes)
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        PixelBox bounds;     // every pixel the draw may touch, a pixel to spare on each side
        bool whole = false;  // stretched, turned, or a mesh of triangles: clipped, it may pick other texels
    };

    /// A mesh vertex where SDL's software renderer draws it: on a whole pixel and a whole texel.
    struct SnappedVertex {
        int x = 0, y = 0, u = 0, v = 0;
        SDL_Color color{};
        bool operator==(const SnappedVertex& o) const {
            return x == o.x && y == o.y && u == o.u && v == o.v && color.r == o.color.r && color.g == o.color.g &&
                   color.b == o.color.b && color.a == o.color.a;
        }
    };

    /// Starts a frame that is recorded, to be replayed later.
    void reset();
    /// Starts a frame whose draws go straight to `renderer`.
    void reset(SDL_Renderer* renderer);
    bool direct() const { return direct_ != nullptr; }

    /// SDL_RenderClear in the renderer's draw colour as it is now: the whole output, bars
    /// included; its bounds are everything.
    void clear(SDL_Renderer* renderer);
    /// SDL_RenderCopyF / SDL_RenderCopyExF with the texture's state as it is now.
    void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);
    void copyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                double angle, SDL_RendererFlip flip);
    /// SDL_RenderGeometry (indices required).
    void geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);
    /// A mesh whose triangles do not overlap, drawn a triangle at a time where that matters: on
    /// SDL's software renderer each is its own draw (SDL may take two triangles of one mesh for
    /// a rectangle, and a kept frame compares a lone triangle by its pixels); elsewhere the mesh
    /// is one draw, as a GL driver pays for every draw.
    void triangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount);
    /// SDL_RenderFillRectF in the renderer's draw colour and blend mode as they are now.
    void fill(SDL_Renderer* renderer, const SDL_FRect& rect);

    const std::vector<Entry>& entries() const { return entries_; }
    /// Whether entry `i` of this list and entry `j` of `other` put the same pixels in the same place.
    bool same(std::size_t i, const DrawList& other, std::size_t j) const;
    /// Issues every entry; with `clip`, only those touching it, cut to it (a clear fills it).
    void replay(SDL_Renderer* renderer, const PixelBox* clip) const;

    /// The texture's identity for comparing frames: a texture freed and another made at the same
    /// address get different serials.
    static std::uint64_t serialOf(SDL_Texture* texture);
    /// Gives `texture` a new serial: call after changing its pixels.
    static void pixelsChanged(SDL_Texture* texture);
    /// Sets the texture's filter, first drawing what the renderer queued with the old one.
    static void setScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode wanted);

private:
    void issue(SDL_Renderer* renderer, const Entry& e, const PixelBox* clip) const;
    Entry textured(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) const;

    SDL_Renderer* direct_ = nullptr;
    bool directSoftware_ = false;  // direct_ is SDL's software renderer
    std::vector<Entry> entries_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SnappedVertex> snapped_;  // vertices_ as drawn (meshes drawn as triangles)
    std::vector<int> indices_;
};

}  // namespace eng
