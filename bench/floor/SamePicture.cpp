// Compares two screenshots pixel for pixel, to show that making the game cheaper left its picture
// as it was (bench/samepicture.sh runs it over a set of scenes).
//
//   tr_samepicture A.png B.png
// Prints "same" and exits 0, or how many pixels differ, by how much at most and where the first
// one is, and exits 1; exits 2 when a picture cannot be read or the sizes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* readRgba(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "tr_samepicture: %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tr_samepicture A.png B.png\n");
        return 2;
    }
    SDL_Surface* a = readRgba(argv[1]);
    SDL_Surface* b = readRgba(argv[2]);
    int status = 2;
    if (a && b && (a->w != b->w || a->h != b->h)) {
        std::fprintf(stderr, "tr_samepicture: %dx%d against %dx%d\n", a->w, a->h, b->w, b->h);
    } else if (a && b) {
        long differ = 0;
        int largest = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < a->h; ++y) {
            const Uint8* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const Uint8* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                int d = 0;
                for (int c = 0; c < 4; ++c) {
                    const int e = std::abs(ra[4 * x + c] - rb[4 * x + c]);
                    d = e > d ? e : d;
                }
                if (d == 0) continue;
                if (differ++ == 0) firstX = x, firstY = y;
                largest = d > largest ? d : largest;
            }
        }
        if (differ == 0) std::printf("same\n");
        else std::printf("%ld pixels differ, by %d at most, the first at %d,%d\n", differ, largest, firstX, firstY);
        status = differ == 0 ? 0 : 1;
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return status;
}
