/*
 * Reports on stderr how long each phase of a launch took and how much memory the process held by
 * then. The methods are static and share two values, each worked out once on first use: whether
 * the trace is on, and the counter reading that times are measured from. The first mark therefore
 * sets the zero for the later ones.
 */
#include "app/LaunchTrace.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

Uint64 firstMark() {
    static const Uint64 first = SDL_GetPerformanceCounter();
    return first;
}

/// The resident set now and at its highest so far, in MB, from /proc (0 where there is none).
void residentMb(double& now, double& peak) {
    now = peak = 0;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) now = static_cast<double>(kb) / 1024.0;
        else if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) peak = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(f);
}

}  // namespace

bool LaunchTrace::on() {
    // Being set is enough: the variable's value is not looked at.
    static const bool enabled = std::getenv(kVariable) != nullptr;
    return enabled;
}

void LaunchTrace::mark(const char* phase) {
    if (!on()) return;
    // Taken before the counter is read again below, so the unsigned difference cannot wrap on the
    // very first mark.
    const Uint64 first = firstMark();
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - first) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    double now = 0, peak = 0;
    residentMb(now, peak);
    std::fprintf(stderr, "launch: %s %.1f ms, resident %.1f MB (peak %.1f MB)\n", phase, ms, now, peak);
}

void LaunchTrace::firstFrameShown() {
    if (!on()) return;
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(since1970).count();
    // The padding keeps the fraction right: 42 microseconds past the second prints as .000042, not
    // .42.
    std::fprintf(stderr, "launch: first frame at %lld.%06lld\n", us / 1000000, us % 1000000);
}

void LaunchTrace::renderer(SDL_Renderer* renderer) {
    if (!on() || !renderer) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "launch: renderer %s\n", info.name);
}

}  // namespace app
