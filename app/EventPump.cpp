/*
 * Drains SDL's queue and passes each event first to the gamepads, then to the key, pointer or
 * window handling here. Every pause and resume goes through setPaused, which acts only on a
 * change. The event watch touches nothing but the atomic pendingPause_; poll picks that up after
 * the queue is empty. SDL holds this object's address from constructor to destructor, so the
 * object must not move in between.
 */
#include "app/EventPump.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Letterbox.h"

namespace app {
namespace {

// With no events coming, a waiting loop wakes about 20 times a second (1000 / 50).
constexpr Uint32 kBackgroundWaitMs = 50;

// Returns false and leaves the output untouched for a key the game has no use for.
bool keyOf(SDL_Keycode k, eng::Key& out) {
    switch (k) {
        case SDLK_LEFT: out = eng::Key::Left; return true;
        case SDLK_RIGHT: out = eng::Key::Right; return true;
        case SDLK_UP: out = eng::Key::Up; return true;
        case SDLK_DOWN: out = eng::Key::Down; return true;
        case SDLK_SPACE: out = eng::Key::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = eng::Key::Enter; return true;
        case SDLK_ESCAPE: out = eng::Key::Escape; return true;
        case SDLK_AC_BACK: out = eng::Key::Back; return true;
        default:
            if (k >= SDLK_a && k <= SDLK_z) {
                // Relies on the letters of eng::Key being consecutive like SDL's: SDLK_c is 2 past
                // SDLK_a, so it becomes Key::A + 2.
                out = static_cast<eng::Key>(static_cast<int>(eng::Key::A) + (k - SDLK_a));
                return true;
            }
            return false;
    }
}

}  // namespace

EventPump::EventPump(eng::Runtime& runtime) : runtime_(runtime) {
    SDL_AddEventWatch(&EventPump::watch, this);
#ifdef __ANDROID__
    // A phone is played by touch from the start.
    if (auto* input = runtime_.get<eng::Input>()) input->noteTouch();
#endif
}

// SDL finds the watch by callback and pointer together, so both must match those given in the
// constructor.
EventPump::~EventPump() { SDL_DelEventWatch(&EventPump::watch, this); }

int EventPump::watch(void* self, SDL_Event* e) {
    auto* pump = static_cast<EventPump*>(self);
    // Only note it here: this may run on another thread, and the game is touched on the main one.
    if (e->type == SDL_APP_WILLENTERBACKGROUND) pump->pendingPause_ = 1;
    else if (e->type == SDL_APP_DIDENTERFOREGROUND) pump->pendingPause_ = 0;
    // SDL ignores the result of an event watch; the event stays in the queue either way.
    return 1;
}

void EventPump::setPaused(bool paused) {
    // Losing focus and being minimized can both arrive for one action; the second is dropped here,
    // so the game hears of one pause.
    if (paused == paused_) return;
    paused_ = paused;
    if (auto* audio = runtime_.get<eng::AudioSystem>()) audio->pause(paused);
    // A key let go while the program is away may never be reported, so held input is dropped on
    // the way out.
    if (auto* input = runtime_.get<eng::Input>(); input && paused) input->releaseAll();
    runtime_.applicationPause(paused);
}

void EventPump::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Reading and clearing in one step keeps a note that the other thread writes meanwhile. Only
    // the latest note counts: a pause and a resume between two polls leave 0, and -1 means nothing
    // new.
    int pending = pendingPause_.exchange(-1);
    if (pending >= 0) {
        background_ = pending == 1;
        setPaused(background_);
    }
}

void EventPump::waitBriefly() {
    SDL_Event e;
    // Takes one event at most and does not look at pendingPause_, so poll must still be called in
    // the background for a phone's return to be noticed.
    if (SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) handle(e);
}

void EventPump::handle(const SDL_Event& e) {
    auto* input = runtime_.get<eng::Input>();
    if (pads_.handle(e, input)) return;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
                // Focus alone does not resume a minimized or backgrounded game; that waits for the
                // restore or foreground event. Losing focus, in turn, pauses without setting
                // background_.
                case SDL_WINDOWEVENT_FOCUS_GAINED: if (!background_) setPaused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: background_ = true; setPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: background_ = false; setPaused(false); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            eng::Key k{};
            // A held key sends repeated down events; skipping them makes one press one event.
            if (input && !e.key.repeat && keyOf(e.key.keysym.sym, k)) input->keyEvent(k, e.type == SDL_KEYDOWN);
            break;
        }
        // With the renderer's logical size set, mouse positions already are reference pixels.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches. Those are skipped, since the finger
            // events below already report the same touch.
            if (input && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input->pointerEvent(eng::Input::kMouse,
                                    e.type == SDL_MOUSEBUTTONDOWN ? eng::PointerPhase::Down : eng::PointerPhase::Up,
                                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is down, so hovering sends nothing.
            if (input && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                input->pointerEvent(eng::Input::kMouse, eng::PointerPhase::Move,
                                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (!input) break;
            // Fingers come normalised to the window; the canvas sits letterboxed inside it.
            int w = 0, h = 0;
            SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID);
            if (!win) win = SDL_GetMouseFocus();
            if (win) SDL_GetWindowSize(win, &w, &h);
            eng::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
            // First to window units, then to the canvas: 0.5 across a window 1600 wide is 800
            // before the letterbox is taken into account.
            eng::Vec2 pos = eng::windowToCanvas({e.tfinger.x * size.x, e.tfinger.y * size.y}, size);
            eng::PointerPhase phase = e.type == SDL_FINGERDOWN ? eng::PointerPhase::Down
                                      : e.type == SDL_FINGERUP ? eng::PointerPhase::Up
                                                               : eng::PointerPhase::Move;
            // The 64-bit finger id is cut to its low 30 bits, so it fits an int and is never
            // negative.
            input->pointerEvent(static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF), phase, pos);
            break;
        }
        default: break;
    }
}

}  // namespace app
