/*
 * Turns the sprite names of a freshly built scene into one background decoding batch, and later
 * turns that batch into textures. sceneLoaded fills batch_ and render empties it, so one batch at
 * most is held and a frame without one returns at once. Names come from the draw order and from
 * the object list, then are cut down to those worth decoding.
 */
#include "app/ArtPrefetch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

// Null covers two cases: no render system, or a painter that is absent or of another kind.
eng::SdlPainter* painterOf(eng::Runtime& runtime) {
    auto* render = runtime.get<eng::RenderSystem>();
    return render ? dynamic_cast<eng::SdlPainter*>(render->painter()) : nullptr;
}

}  // namespace

void ArtPrefetch::sceneLoaded(eng::Runtime& runtime) {
    batch_.reset();  // a scene left before its first frame: its pictures are not wanted
    auto* render = runtime.get<eng::RenderSystem>();
    if (!draws_ || !render) return;
    std::vector<std::string> names;
    for (eng::Renderer* r : render->drawOrder())
        if (auto* sprite = dynamic_cast<eng::SpriteRenderer*>(r); sprite && !sprite->sprite.empty())
            names.push_back(sprite->sprite);
    for (const auto& object : runtime.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (auto* image = object->getComponent<eng::Image>(); image && image->enabled() && !image->sprite.empty())
            names.push_back(image->sprite);
    }
    // Before the window opens there is no painter yet, and nothing loaded to leave out.
    std::vector<std::string> wanted;
    if (eng::SdlPainter* painter = painterOf(runtime)) {
        wanted = painter->textures().wanted(names);
    } else {
        // Keeps first-seen order and drops repeats: a, b, a becomes a, b.
        for (const std::string& name : names)
            if (eng::TextureCache::goodName(name) && std::find(wanted.begin(), wanted.end(), name) == wanted.end())
                wanted.push_back(name);
    }
    if (!wanted.empty()) batch_ = std::make_unique<eng::PictureBatch>(runtime.assetPath("art"), std::move(wanted));
}

void ArtPrefetch::render(eng::Runtime& runtime) {
    if (!batch_) return;
    eng::SdlPainter* painter = painterOf(runtime);
    // The batch is kept here, so a later call can still adopt it once a painter is attached.
    if (!painter) return;
    lastMade_ = painter->textures().adopt(*batch_);
    batch_.reset();
}

}  // namespace app
