// The floor the game is measured against (bench/floor.sh): a bare SDL2 program of our own that
// does the least a game window does each frame (clear, one full-screen picture, present) at the
// game's size and pace, so what the game spends beyond it is the game's own cost.
//
//   tr_floor [--frames N] [--fps F] [--picture FILE.png]
// Prints nothing (but with TR_LAUNCH_TRACE set, on stderr, the renderer's name and when the
// first frame was shown); exits 0 after N shown frames (default 600), 1 when SDL cannot start.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/PngFile.h"

namespace {

/// The game's logical size: the window the game opens.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    int fps = 60;
    const char* picture = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--fps") == 0) fps = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--picture") == 0) picture = argv[i + 1];
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tr_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "tr_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // TR_LAUNCH_TRACE names the renderer SDL gave and the moment the first frame was shown, as
    // the game does: bench/floor.sh reads both.
    const bool trace = std::getenv("TR_LAUNCH_TRACE") != nullptr;
    if (SDL_RendererInfo info; trace && SDL_GetRendererInfo(renderer, &info) == 0)
        std::fprintf(stderr, "launch: renderer %s\n", info.name);
    SDL_Texture* texture = nullptr;
    std::string error;
    if (SDL_Surface* pixels = picture ? eng::PngFile::read(picture, error) : nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
    }
    const Uint64 perSecond = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = fps > 0 ? perSecond / static_cast<Uint64>(fps) : 0;
    Uint64 due = SDL_GetPerformanceCounter();
    for (long f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) f = frames;
        }
        SDL_SetRenderDrawColor(renderer, 40, 34, 64, 255);
        SDL_RenderClear(renderer);
        if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (f == 0 && trace) {
            const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
            const long long us = std::chrono::duration_cast<std::chrono::microseconds>(since1970).count();
            std::fprintf(stderr, "launch: first frame at %lld.%06lld\n", us / 1000000, us % 1000000);
        }
        due += frameTicks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / perSecond));
    }
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
