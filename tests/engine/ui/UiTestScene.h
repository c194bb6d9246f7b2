#pragma once
// A HUD-like scene for UI and input tests (tests/data/ui/scenes/hud.json): four hold and tap
// buttons along the bottom edge, wired by name to a Recorder, and a hidden popup with a blocking
// backdrop, a "Play" button in the middle and a "Close" button in its top-right corner.
//
//   Left  x 40..200,   Right x 240..400,  Fire x 880..1040,  Jump x 1080..1240   (all y 520..680)
//   Popup: Play x 540..740 y 320..400, Close x 1200..1260 y 20..80
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"
#include "support/TestRuntime.h"

namespace uitest {

/// Stands in for the game's screen controller: notes every operation a button calls.
class Recorder : public eng::Component {
public:
    eng::GameObject* popup = nullptr;
    std::vector<std::string> calls;

    void note(const std::string& s) { calls.push_back(s); }
    void OnLeft() { note("OnLeft"); }
    void OutLeft() { note("OutLeft"); }
    void OnRight() { note("OnRight"); }
    void OutRight() { note("OutRight"); }
    void Jump() { note("Jump"); }
    void CallFire() { note("CallFire"); }
    void ClickPlay() { note("ClickPlay"); }
    void ClickLevel(int h) { note("ClickLevel(" + std::to_string(h) + ")"); }
    void GetMorHeart(const std::string& id) { note("GetMorHeart(" + id + ")"); }
    void ClosePopup() {
        note("ClosePopup");
        if (popup) popup->setActive(false);
    }

    static void describe(eng::TypeBuilder<Recorder>& t) {
        t.field("popup", &Recorder::popup)
            .op("OnLeft", &Recorder::OnLeft)
            .op("OutLeft", &Recorder::OutLeft)
            .op("OnRight", &Recorder::OnRight)
            .op("OutRight", &Recorder::OutRight)
            .op("Jump", &Recorder::Jump)
            .op("CallFire", &Recorder::CallFire)
            .op("ClickPlay", &Recorder::ClickPlay)
            .op("ClickLevel", &Recorder::ClickLevel)
            .op("GetMorHeart", &Recorder::GetMorHeart)
            .op("ClosePopup", &Recorder::ClosePopup);
    }
};

/// A second kind answering to one of the same names, to show that a call can pick its kind.
class Echo : public eng::Component {
public:
    void ClickPlay() { gameObject().getComponent<Recorder>()->note("Echo.ClickPlay"); }
    static void describe(eng::TypeBuilder<Echo>& t) { t.op("ClickPlay", &Echo::ClickPlay); }
};

using Calls = std::vector<std::string>;

struct UiScene {
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime(TR_TEST_DATA "/ui");
    eng::Input* input = nullptr;
    std::string loadLog;

    UiScene() {
        eng::addUiKinds(rt->registry());
        rt->registry().add<Recorder>("Recorder");
        rt->registry().add<Echo>("Echo");
        input = rt->add(std::make_unique<eng::Input>());
        eng::LogCapture log;
        std::string error;
        if (rt->loadSceneIndex(error)) rt->loadSceneNow("Hud");
        loadLog = log.text() + error;
    }

    eng::GameObject& object(const std::string& path) const {
        eng::GameObject* o = rt->find("Canvas")->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    eng::Button& button(const std::string& path) const { return *object(path).getComponent<eng::Button>(); }
    eng::Vec2 centerOf(const std::string& path) const { return eng::Canvas::rectOf(object(path))->center(); }
    Recorder& recorder() const { return *rt->find("Game")->getComponent<Recorder>(); }
    Calls takeCalls() const {
        Calls c;
        c.swap(recorder().calls);
        return c;
    }
    void showPopup(bool on) const { object("Popup").setActive(on); }
    void frame() const { test::runFrames(*rt, 1); }

    void down(int id, eng::Vec2 p) const { input->pointerEvent(id, eng::PointerPhase::Down, p); }
    void move(int id, eng::Vec2 p) const { input->pointerEvent(id, eng::PointerPhase::Move, p); }
    void up(int id, eng::Vec2 p) const { input->pointerEvent(id, eng::PointerPhase::Up, p); }
};

}  // namespace uitest
