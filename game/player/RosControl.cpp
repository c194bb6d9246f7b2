/*
 * Draws the thread as a two-point line: awake fixes point 0 at this object's place, then start and
 * each update move point 1 to the spider, leaving it where it was once the spider is gone.
 */
#include "game/player/RosControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

eng::Transform* RosControl::liveSpider() {
    // Forgetting the spider here lets later calls return null without reading its object again.
    if (spider && spider->gameObject().destroyed()) spider = nullptr;
    return spider;
}

void RosControl::awake() {
    if (line) line->setPosition(0, transform().position());
}

void RosControl::start() {
    if (!line) return;
    if (eng::Transform* s = liveSpider()) line->setPosition(1, s->position());
}

void RosControl::update() {
    if (!line) return;
    if (eng::Transform* s = liveSpider()) line->setPosition(1, s->position());
}

void RosControl::describe(eng::TypeBuilder<RosControl>& t) {
    t.field("line", &RosControl::line).field("spider", &RosControl::spider);
}

}  // namespace game
