// Compares pictures pixel for pixel: two PNG files, or every PNG of one folder with the file of
// the same name in another (tools/shots.sh takes the sets). For each pair it prints "same", or
// how many pixels differ, by how much at most (in 0-255 steps of a channel) and where (the
// bounding box), and with --diff DIR writes a picture of the differences (white where they are).
//
//   tr_picture_diff [--diff DIR] BEFORE AFTER
// Exits 0 when every pair is the same, 1 when a pair differs or a file is missing, 2 on bad use.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"

namespace fs = std::filesystem;

namespace {

struct Difference {
    long pixels = 0;
    int most = 0;  // the largest difference of one channel
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
};

SDL_Surface* load(const std::string& path) {
    std::string error;
    return eng::PngFile::read(path, error);
}

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

Difference compare(const SDL_Surface* a, const SDL_Surface* b, SDL_Surface* marks) {
    Difference d;
    d.minX = a->w;
    d.minY = a->h;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = pixel(a, x, y), q = pixel(b, x, y);
            if (p == q) continue;
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
            ++d.pixels;
            d.most = std::max(d.most, most);
            d.minX = std::min(d.minX, x);
            d.minY = std::min(d.minY, y);
            d.maxX = std::max(d.maxX, x);
            d.maxY = std::max(d.maxY, y);
            if (marks) reinterpret_cast<Uint32*>(static_cast<Uint8*>(marks->pixels) + y * marks->pitch)[x] = 0xFFFFFFFF;
        }
    return d;
}

/// Compares one pair and prints the line; true when they are the same.
bool comparePair(const std::string& label, const fs::path& before, const fs::path& after, const std::string& diffDir) {
    SDL_Surface* a = load(before.string());
    SDL_Surface* b = load(after.string());
    bool same = false;
    if (!a || !b) {
        std::printf("%-36s cannot read %s\n", label.c_str(), (!a ? before : after).string().c_str());
    } else if (a->w != b->w || a->h != b->h) {
        std::printf("%-36s sizes differ: %dx%d and %dx%d\n", label.c_str(), a->w, a->h, b->w, b->h);
    } else {
        SDL_Surface* marks = diffDir.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (marks) SDL_FillRect(marks, nullptr, 0xFF000000);
        const Difference d = compare(a, b, marks);
        same = d.pixels == 0;
        if (same) {
            std::printf("%-36s same\n", label.c_str());
        } else {
            std::printf("%-36s %ld pixels differ (%.3f%%), by at most %d, within x %d-%d, y %d-%d\n", label.c_str(),
                        d.pixels, 100.0 * static_cast<double>(d.pixels) / (a->w * a->h), d.most, d.minX, d.maxX,
                        d.minY, d.maxY);
            std::string error;
            if (marks && !eng::PngFile::write((fs::path(diffDir) / fs::path(label).filename()).string(), marks, error))
                std::fprintf(stderr, "tr_picture_diff: %s: %s\n", label.c_str(), error.c_str());
        }
        if (marks) SDL_FreeSurface(marks);
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    std::string diffDir;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--diff" && i + 1 < argc) diffDir = argv[++i];
        else paths.push_back(arg);
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "usage: tr_picture_diff [--diff DIR] BEFORE AFTER (two PNGs or two folders)\n");
        return 2;
    }
    if (!diffDir.empty()) fs::create_directories(diffDir);
    const fs::path before = paths[0], after = paths[1];
    bool allSame = true;
    if (fs::is_directory(before)) {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(before))
            if (e.path().extension() == ".png") names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        if (names.empty()) {
            std::fprintf(stderr, "tr_picture_diff: no PNG in %s\n", before.string().c_str());
            return 1;
        }
        for (const fs::path& n : names) allSame = comparePair(n.string(), before / n, after / n, diffDir) && allSame;
    } else {
        allSame = comparePair(after.filename().string(), before, after, diffDir);
    }
    return allSame ? 0 : 1;
}
