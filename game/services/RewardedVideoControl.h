#pragma once
// The desktop's rewarded-video overlay: a full-screen panel that shows while the desktop video
// service plays a video, with the seconds left, a skip button during the countdown and a close
// button after it. It only mirrors the service (read once a frame) and forwards its buttons; the
// service decides the result. With another video service (a phone's) it stays hidden.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class DesktopVideoAds;
class GameObject;
class Text;
class Image;
}  // namespace eng

namespace game {

class RewardedVideoControl : public eng::Component {
public:
    eng::GameObject* panel = nullptr;
    eng::Text* txtCountdown = nullptr;
    /// Fills as the video plays.
    eng::Image* imgProgress = nullptr;
    eng::GameObject* btnClose = nullptr;
    eng::GameObject* btnSkip = nullptr;

    void Close();
    void Skip();

    void awake() override;
    void update() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<RewardedVideoControl>& t);

private:
    eng::DesktopVideoAds* service() const;
    void show(bool playing);
};

}  // namespace game
