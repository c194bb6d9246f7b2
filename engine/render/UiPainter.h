#pragma once
// Draws the UI canvases over the world, in reference pixels: images (tinted, partly filled,
// aspect kept when asked), texts with SDL_ttf in the built fonts, and a darker look for a held
// button. Text textures (and their outlines) are kept while the same text, size and colour stay
// on screen.
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/ui/CanvasRect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Runtime;
class Image;
class Text;
class TextureCache;
class ScaledTextures;
class DrawList;

class UiPainter {
public:
    /// Text textures kept at most; the least recently drawn go first.
    static constexpr size_t kMaxCachedTexts = 256;
    /// How much a held button's image darkens.
    static constexpr float kHeldShade = 0.75f;

    UiPainter(SDL_Renderer* renderer, TextureCache& textures, ScaledTextures& scaled, std::string fontDir);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// The list this frame's draws go into; set before any draw of the frame.
    void setList(DrawList& list) { draws_ = &list; }
    void paint(Runtime& runtime);
    /// Draws `text` placed by its alignment in `area` (drawing-space pixels, y down), its glyphs
    /// `scale` times their font size: world texts follow their object's scale and the zoom.
    void drawText(const Text& text, const CanvasRect& area, float scale = 1.0f);
    /// Once the frame's list has been drawn: frees the text textures dropped meanwhile.
    void endFrame();

private:
    void drawImage(const Image& image, const CanvasRect& area, float shade);
    TTF_Font* font(const std::string& name, int size, int outline = 0);

    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::list<std::string>::iterator age;
    };
    const CachedText* textTexture(const Text& text, int size, SDL_Color color, float wrapWidth, int outline = 0);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    ScaledTextures& scaled_;
    std::string fontDir_;
    /// One opened font a name, set to the size and outline each text asks for: a font opened
    /// for every size and outline (ten in a level) held ~1.2 MB more of FreeType's and HarfBuzz's
    /// tables; a text is rendered once and kept, so the sizes seldom change.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0, outline = 0;
    };
    std::map<std::string, OpenFont> fonts_;
    std::unordered_map<std::string, CachedText> texts_;
    std::list<std::string> ages_;  // most recently drawn first
    // Dropped from texts_ this frame; the frame's list may still draw them.
    std::vector<SDL_Texture*> retired_;
    DrawList* draws_ = nullptr;
};

}  // namespace eng
