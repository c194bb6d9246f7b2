// A kept frame (only what changed drawn again) lands the same pixels as the frame drawn whole,
// frame after frame, for each kind of draw the painter makes: on SDL's software renderer into a
// memory surface, a kept renderer beside one that draws every frame whole. Each case moves a
// small box across a still draw's edge, so a dirty region cuts the still draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DirtyRegions.h"
#include "engine/render/DrawList.h"
#include "engine/render/RetainedFrame.h"

namespace {

constexpr int kW = 320, kH = 180;
constexpr int kFrames = 40;

// A 37 x 23 picture of changing colours and alpha, so that any other texel, filter or blend shows.
void paintPicture(SDL_Surface* pic, int seed) {
    for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x) {
            const Uint32 a = (x * 7 + y * 11 + seed) % 5 == 0 ? 0 : (x < 20 ? 255 : static_cast<Uint32>(x * 9 + y * 3) & 0xFF);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) + y * pic->pitch)[x] =
                a << 24 | static_cast<Uint32>((x + seed) * 29 % 256) << 16 | static_cast<Uint32>(y * 41 % 256) << 8 |
                static_cast<Uint32>((x + y) * 13 % 256);
        }
}

SDL_Texture* makePicture(SDL_Renderer* renderer, int seed) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    paintPicture(pic, seed);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, pic);
    SDL_FreeSurface(pic);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// One renderer on a memory surface, with its own picture and its frame keeper.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* picture = makePicture(renderer, 0);
    eng::RetainedFrame frame{renderer};
    ~Screen() {
        if (picture) SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Draws frame `n` of a case into `list`.
using Scene = std::function<void(Screen& s, eng::DrawList& list, int n)>;

struct Case {
    const char* name;
    Scene scene;
};

void movingBox(Screen& s, eng::DrawList& list, int n) {
    SDL_SetRenderDrawColor(s.renderer, 250, 220, 30, 200);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    list.fill(s.renderer, SDL_FRect{40.0f + 5.3f * static_cast<float>(n), 60.0f, 9.0f, 7.0f});
}

// A fan from the centre through the four quarter points, clockwise from the top, out to `end`
// of the turn: the centre first, then the points around.
std::vector<SDL_Vertex> fan(float cx, float cy, float r, float end) {
    const SDL_Color white{255, 255, 255, 255};
    auto at = [&](float turn) {
        const float a = 6.2831853f * turn;
        return SDL_Vertex{{cx + r * std::sin(a), cy - r * std::cos(a)}, white,
                          {0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)}};
    };
    std::vector<SDL_Vertex> v{{{cx, cy}, white, {0.5f, 0.5f}}};
    for (int k = 0; k <= 4 && k * 0.25f < end; ++k) v.push_back(at(k * 0.25f));
    v.push_back(at(end));
    return v;
}

void background(Screen& s, eng::DrawList& list) {
    SDL_SetRenderDrawColor(s.renderer, 30, 160, 90, 255);
    list.clear(s.renderer);
}

const Case kCases[] = {
    {"StretchedPicture",
     [](Screen& s, eng::DrawList& list, int n) {
         background(s, list);
         list.copy(s.renderer, s.picture, nullptr, SDL_FRect{20.3f, 30.6f, 251.0f, 117.0f});
         movingBox(s, list, n);
     }},
    {"StretchedNearestAndFaded",
     [](Screen& s, eng::DrawList& list, int n) {
         background(s, list);
         SDL_SetTextureScaleMode(s.picture, SDL_ScaleModeNearest);
         SDL_SetTextureAlphaMod(s.picture, 140);
         const SDL_Rect part{3, 2, 29, 17};
         list.copy(s.renderer, s.picture, &part, SDL_FRect{11.5f, 41.2f, 287.0f, 101.0f});
         SDL_SetTextureAlphaMod(s.picture, 255);
         SDL_SetTextureScaleMode(s.picture, SDL_ScaleModeLinear);
         movingBox(s, list, n);
     }},
    {"TurnedAndFlippedPicture",
     [](Screen& s, eng::DrawList& list, int n) {
         background(s, list);
         list.copyEx(s.renderer, s.picture, nullptr, SDL_FRect{60.0f, 40.0f, 150.0f, 90.0f}, 23.0, SDL_FLIP_HORIZONTAL);
         movingBox(s, list, n);
     }},
    {"TexturedMesh",
     [](Screen& s, eng::DrawList& list, int n) {
         background(s, list);
         const SDL_Color white{255, 255, 255, 255};
         const SDL_Vertex v[4] = {{{30.2f, 20.7f}, white, {0, 0}}, {{250.9f, 35.1f}, white, {1, 0}},
                                  {{230.4f, 160.3f}, white, {1, 1}}, {{45.5f, 140.8f}, white, {0, 1}}};
         const int indices[6] = {0, 1, 2, 0, 2, 3};
         list.geometry(s.renderer, s.picture, v, 4, indices, 6);
         movingBox(s, list, n);
     }},
    {"AMeshMovedWithinItsPixelsAndPast",
     [](Screen& s, eng::DrawList& list, int n) {
         // A turned quad nudged a little each frame: mostly within the same whole pixels and
         // texels, now and then into the next ones.
         background(s, list);
         const float d = 0.23f * static_cast<float>(n), du = 0.004f * static_cast<float>(n);
         const SDL_Color tint{255, 220, 200, 230};
         const SDL_Vertex v[4] = {{{30.2f + d, 20.7f}, tint, {du, 0}}, {{250.9f, 35.1f + d}, tint, {1, du}},
                                  {{230.4f - d, 160.3f}, tint, {1, 1}}, {{45.5f, 140.8f - d}, tint, {0, 1}}};
         const int indices[6] = {0, 1, 2, 0, 2, 3};
         list.geometry(s.renderer, s.picture, v, 4, indices, 6);
         movingBox(s, list, n);
     }},
    {"AFanRunningOut",
     [](Screen& s, eng::DrawList& list, int n) {
         // A countdown's fan drawn a triangle a call, as the painter draws one: the first
         // triangles stay, the last one's end sweeps back, and the triangle before it goes
         // when the end passes its corner. Over it, the same fan as one mesh, drawn whole.
         background(s, list);
         std::vector<SDL_Vertex> v = fan(150.5f, 90.5f, 70.0f, 1.0f - 0.023f * static_cast<float>(n));
         static constexpr int kTriangle[3] = {0, 1, 2};
         for (std::size_t t = 1; t + 1 < v.size(); ++t) {
             const SDL_Vertex triangle[3] = {v[0], v[t], v[t + 1]};
             list.geometry(s.renderer, s.picture, triangle, 3, kTriangle, 3);
         }
         v = fan(60.5f, 60.5f, 40.0f, 1.0f - 0.023f * static_cast<float>(n));
         std::vector<int> indices;
         for (int t = 1; t + 1 < static_cast<int>(v.size()); ++t) indices.insert(indices.end(), {0, t, t + 1});
         list.geometry(s.renderer, s.picture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
         movingBox(s, list, n);
     }},
    {"AStretchedRectangleMesh",
     [](Screen& s, eng::DrawList& list, int n) {
         // Two triangles making an axis-aligned rectangle, which SDL draws as a stretched copy:
         // cut by the moving box's region it would take other texels.
         background(s, list);
         const float d = n % 8 < 4 ? 0.0f : 0.4f;
         const SDL_Color white{255, 255, 255, 255};
         const SDL_Vertex v[4] = {{{30.3f + d, 55.7f}, white, {0, 0}}, {{200.6f, 55.7f}, white, {1, 0}},
                                  {{200.6f, 120.2f}, white, {1, 1}}, {{30.3f + d, 120.2f}, white, {0, 1}}};
         const int indices[6] = {0, 1, 2, 0, 2, 3};
         list.geometry(s.renderer, s.picture, v, 4, indices, 6);
         movingBox(s, list, n);
     }},
    {"PlainCopiesAndAChangingClear",
     [](Screen& s, eng::DrawList& list, int n) {
         SDL_SetRenderDrawColor(s.renderer, n < 20 ? 30 : 90, 160, 90, 255);
         list.clear(s.renderer);
         for (int i = 0; i < 5; ++i)
             list.copy(s.renderer, s.picture, nullptr, SDL_FRect{15.0f + 50.0f * i, 50.5f, 37.0f, 23.0f});
         movingBox(s, list, n);
     }},
    {"APictureWhosePixelsChange",
     [](Screen& s, eng::DrawList& list, int n) {
         background(s, list);
         if (n % 7 == 3) {
             SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
             paintPicture(pic, n);
             SDL_UpdateTexture(s.picture, nullptr, pic->pixels, pic->pitch);
             SDL_FreeSurface(pic);
             eng::DrawList::pixelsChanged(s.picture);
         }
         list.copy(s.renderer, s.picture, nullptr, SDL_FRect{100.0f, 50.0f, 37.0f, 23.0f});
         movingBox(s, list, n);
     }},
    {"APictureMadeAnewEachFrame",
     [](Screen& s, eng::DrawList& list, int n) {
         // Freed and made again, often at the very same address, with other pixels each time.
         SDL_DestroyTexture(s.picture);
         s.picture = makePicture(s.renderer, n);
         background(s, list);
         list.copy(s.renderer, s.picture, nullptr, SDL_FRect{100.0f, 50.0f, 37.0f, 23.0f});
         movingBox(s, list, n);
     }},
};

class RetainedFrameTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0); }
    void TearDown() override { SDL_Quit(); }
};

TEST_P(RetainedFrameTest, LandsThePixelsOfAWholeFrameOnEveryFrame) {
    Screen kept, whole;
    ASSERT_TRUE(kept.renderer && whole.renderer && kept.picture && whole.picture);
    ASSERT_TRUE(kept.frame.keeps());
    kept.frame.setEnabled(true);
    whole.frame.setEnabled(false);
    int drawnInPart = 0;
    for (int n = 0; n < kFrames; ++n) {
        for (Screen* s : {&kept, &whole}) {
            GetParam().scene(*s, s->frame.begin(), n);
            s->frame.finish();
            SDL_RenderFlush(s->renderer);
        }
        if (!kept.frame.drawn().whole) ++drawnInPart;
        for (int y = 0; y < kH; ++y)
            ASSERT_EQ(std::memcmp(static_cast<Uint8*>(kept.surface->pixels) + y * kept.surface->pitch,
                                  static_cast<Uint8*>(whole.surface->pixels) + y * whole.surface->pitch, kW * 4),
                      0)
                << "frame " << n << ", row " << y;
    }
    EXPECT_GT(drawnInPart, kFrames / 2);
}

// A mesh moved within its whole pixels and texels is drawn the same, so it is not drawn again;
// moved into the next pixel it is.
TEST(RetainedFrameMesh, MovedWithinItsPixelsIsNotDirtyMovedPastThemIs) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Screen s;
        const SDL_Color white{255, 255, 255, 255};
        auto record = [&](eng::DrawList& list, float d) {
            list.reset();
            const SDL_Vertex v[3] = {{{30.1f + d, 20.2f}, white, {0.01f, 0}}, {{90.3f, 35.6f + d}, white, {1, 0.02f}},
                                     {{60.4f, 90.5f}, white, {0.5f, 1}}};
            const int indices[3] = {0, 1, 2};
            list.geometry(s.renderer, s.picture, v, 3, indices, 3);
        };
        eng::DrawList a, b;
        record(a, 0.0f);
        record(b, 0.3f);
        eng::DirtyRegions within({0, 0, kW, kH});
        within.compare(a, b);
        EXPECT_TRUE(within.boxes().empty());
        record(b, 1.0f);
        eng::DirtyRegions past({0, 0, kW, kH});
        past.compare(a, b);
        EXPECT_FALSE(past.boxes().empty());
    }
    SDL_Quit();
}

// A fan drawn a triangle a call whose last triangle alone changed is drawn again over that
// triangle only; the same fan as one mesh, over all of it.
TEST(RetainedFrameMesh, AFanDrawnATriangleACallIsDirtyOnlyWhereItChanged) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Screen s;
        auto record = [&](eng::DrawList& list, float end, bool oneMesh) {
            list.reset();
            const std::vector<SDL_Vertex> v = fan(100.5f, 90.5f, 70.0f, end);
            static constexpr int kTriangle[3] = {0, 1, 2};
            std::vector<int> indices;
            for (int t = 1; t + 1 < static_cast<int>(v.size()); ++t) {
                const SDL_Vertex triangle[3] = {v[0], v[t], v[t + 1]};
                if (!oneMesh) list.geometry(s.renderer, s.picture, triangle, 3, kTriangle, 3);
                indices.insert(indices.end(), {0, t, t + 1});
            }
            if (oneMesh)
                list.geometry(s.renderer, s.picture, v.data(), static_cast<int>(v.size()), indices.data(),
                              static_cast<int>(indices.size()));
        };
        for (const bool oneMesh : {false, true}) {
            eng::DrawList a, b;
            record(a, 0.9f, oneMesh);
            record(b, 0.85f, oneMesh);
            eng::DirtyRegions dirty({0, 0, kW, kH});
            dirty.compare(a, b);
            dirty.settle(b);
            ASSERT_EQ(dirty.boxes().size(), 1u);
            // The last quarter's triangle: from the centre (100, 90) to the left point (30, 90)
            // and the end (59, 33), a pixel to spare; one mesh: the whole fan.
            const eng::PixelBox want = oneMesh ? eng::PixelBox{29, 19, 172, 162} : eng::PixelBox{29, 32, 102, 92};
            EXPECT_EQ(dirty.boxes()[0], want) << (oneMesh ? "one mesh" : "a triangle a call");
        }
    }
    SDL_Quit();
}

// On the software renderer a mesh given as triangles is kept a triangle an entry, each cut by
// boxes like a lone triangle; a triangle whose index lies past the vertices is left out.
TEST(RetainedFrameMesh, AMeshGivenAsTrianglesIsKeptATriangleAnEntry) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Screen s;
        eng::DrawList list;
        list.reset();
        const std::vector<SDL_Vertex> v = fan(100.5f, 90.5f, 70.0f, 0.6f);
        std::vector<int> indices;
        for (int t = 1; t + 1 < static_cast<int>(v.size()); ++t) indices.insert(indices.end(), {0, t, t + 1});
        const std::size_t triangles = indices.size() / 3;
        indices.insert(indices.end(), {0, 1, static_cast<int>(v.size())});  // past the vertices
        list.triangles(s.renderer, s.picture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
        ASSERT_EQ(list.entries().size(), triangles);
        for (const eng::DrawList::Entry& e : list.entries()) {
            EXPECT_EQ(e.vertexCount, 3);
            EXPECT_FALSE(e.whole);
        }
    }
    SDL_Quit();
}

// Why a mesh of more than one triangle is drawn whole and compared by its own values: SDL may
// take two of its triangles for one rectangle and draw them as a copy. Three quarters of a fan
// through its centre's row: as one mesh its last two triangles land other pixels than drawn a
// triangle a call.
TEST(RetainedFramePremise, TwoTrianglesOfOneMeshMayLandOtherPixelsThanEachDrawnAlone) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Screen one, pieces;
        const std::vector<SDL_Vertex> v = fan(150.3f, 88.6f, 61.0f, 0.75f);
        std::vector<int> indices;
        static constexpr int kTriangle[3] = {0, 1, 2};
        for (int t = 1; t + 1 < static_cast<int>(v.size()); ++t) {
            indices.insert(indices.end(), {0, t, t + 1});
            const SDL_Vertex triangle[3] = {v[0], v[t], v[t + 1]};
            SDL_RenderGeometry(pieces.renderer, pieces.picture, triangle, 3, kTriangle, 3);
        }
        SDL_RenderGeometry(one.renderer, one.picture, v.data(), static_cast<int>(v.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(one.renderer);
        SDL_RenderFlush(pieces.renderer);
        int differ = 0;
        for (int i = 0; i < kW * kH; ++i)
            differ += static_cast<Uint32*>(one.surface->pixels)[i] != static_cast<Uint32*>(pieces.surface->pixels)[i];
        EXPECT_GT(differ, 0);
    }
    SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(Draws, RetainedFrameTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Why a stretched draw is never cut by a region's edge: cut there, SDL's stretch takes other
// texels than when drawn whole.
TEST(RetainedFramePremise, AStretchedCopyCutByAClipLandsOtherPixelsThanDrawnWhole) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Screen cut, uncut;
        for (Screen* s : {&cut, &uncut}) {
            if (s == &cut) {
                const SDL_Rect clip{97, 0, 120, kH};
                SDL_RenderSetClipRect(s->renderer, &clip);
            }
            SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
            SDL_RenderClear(s->renderer);
            const SDL_FRect dst{20.3f, 30.6f, 251.0f, 117.0f};
            SDL_RenderCopyF(s->renderer, s->picture, nullptr, &dst);
            SDL_RenderFlush(s->renderer);
        }
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 97; x < 217; ++x)
                differ += static_cast<Uint32*>(cut.surface->pixels)[y * kW + x] !=
                          static_cast<Uint32*>(uncut.surface->pixels)[y * kW + x];
        EXPECT_GT(differ, 0);
    }
    SDL_Quit();
}

}  // namespace
