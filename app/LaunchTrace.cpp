#include "app/LaunchTrace.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

Uint64 firstMark() {
    static const Uint64 first = SDL_GetPerformanceCounter();
    return first;
}

}  // namespace

bool LaunchTrace::on() {
    static const bool enabled = std::getenv(kVariable) != nullptr;
    return enabled;
}

void LaunchTrace::mark(const char* phase) {
    if (!on()) return;
    const Uint64 first = firstMark();
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - first) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    std::fprintf(stderr, "launch: %s %.1f ms\n", phase, ms);
}

void LaunchTrace::renderer(SDL_Renderer* renderer) {
    if (!on() || !renderer) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "launch: renderer %s\n", info.name);
}

}  // namespace app
