#include "engine/render/PictureBatch.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace eng {

PictureBatch::PictureBatch(const std::string& artDir, std::vector<std::string> names)
    : artDir_(artDir), names_(std::move(names)), decoded_(names_.size()) {
    readySdl();
    const size_t threads = std::min<size_t>(kThreads, names_.size());
    for (size_t t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
}

void PictureBatch::readySdl() {
    // The features, read once; then a blit, which makes SDL choose its blitters by them.
    SDL_HasSSE2();
    if (SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ABGR8888)) {
        if (SDL_Surface* other = SDL_ConvertSurfaceFormat(one, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_SetSurfaceBlendMode(one, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(one, nullptr, other, nullptr);
            SDL_FreeSurface(other);
        }
        SDL_FreeSurface(one);
    }
}

PictureBatch::~PictureBatch() {
    join();
    for (DecodedPicture& d : decoded_) d.release();
}

void PictureBatch::work() {
    // Each worker takes the next picture nobody has taken, so one large picture does not hold up
    // the small ones behind it.
    for (size_t i = next_++; i < names_.size(); i = next_++)
        decoded_[i] = DecodedPicture::read(artDir_ + "/" + names_[i] + ".png");
    // SDL keeps an error message per thread; a thread it did not start must free its own.
    SDL_TLSCleanup();
}

void PictureBatch::join() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
}

std::vector<std::pair<std::string, DecodedPicture>> PictureBatch::take() {
    join();
    std::vector<std::pair<std::string, DecodedPicture>> out;
    out.reserve(names_.size());
    for (size_t i = 0; i < names_.size(); ++i) out.emplace_back(names_[i], std::move(decoded_[i]));
    names_.clear();
    decoded_.clear();
    return out;
}

}  // namespace eng
