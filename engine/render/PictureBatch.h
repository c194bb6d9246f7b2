#pragma once
// Pictures decoded side by side on a few worker threads, from the moment the batch is made, while
// the caller goes on (a scene's first frame is still to be set up, or the window to be opened).
// take() waits for them and hands them over, in the order of the names, to be made textures on
// the renderer's thread (TextureCache::adopt). A batch dropped untaken waits and frees them.
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/DecodedPicture.h"

namespace eng {

class PictureBatch {
public:
    /// Worker threads a batch decodes on at most.
    static constexpr unsigned kThreads = 4;

    /// Starts decoding `artDir`/<name>.png for each name (names given once each).
    PictureBatch(const std::string& artDir, std::vector<std::string> names);
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    /// Readies what SDL sets up unguarded on first use (the CPU's features, the blitters chosen
    /// from them), on the calling thread. Call before other
    /// threads may use them: raced, SDL may keep a half-read list of features and blend with
    /// its plain blitters for the whole run, a few levels off at every soft edge. The
    /// constructor calls it; the program calls it before the mixer's thread starts.
    static void readySdl();

    /// Waits for every picture and hands them over with their names (once; then empty).
    std::vector<std::pair<std::string, DecodedPicture>> take();

private:
    void work();
    void join();

    std::string artDir_;
    std::vector<std::string> names_;
    std::vector<DecodedPicture> decoded_;
    std::atomic<size_t> next_{0};  // the next name no worker has taken
    std::vector<std::thread> workers_;
};

}  // namespace eng
