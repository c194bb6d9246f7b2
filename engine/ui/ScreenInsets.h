#pragma once
// How far in from each edge of the canvas the screen can show everything: a phone's notch, its
// rounded corners and its gesture bar take that much away. The platform sets the insets once it
// knows them (in canvas pixels); the desktop build takes them from the command line so a layout
// can be checked against a phone's. Only objects with a SafeArea keep out of the insets.
#include <string>

#include "engine/core/Subsystem.h"

namespace eng {

struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const Insets&) const = default;
};

class ScreenInsets : public Subsystem {
public:
    /// A phone in landscape with its notch on the left: the cut-out and the rounded corners take
    /// about this much of a 1280 x 720 canvas (the desktop build's "phone" preset).
    static constexpr Insets kNotchedPhone{88.0f, 0.0f, 44.0f, 24.0f};

    explicit ScreenInsets(Insets insets = {}) : insets_(insets) {}

    const Insets& insets() const { return insets_; }
    void setInsets(Insets insets) { insets_ = insets; }

    /// Reads "phone" or "LEFT,TOP,RIGHT,BOTTOM" (canvas pixels, each 0 to a third of the canvas
    /// side it cuts); false with a reason otherwise.
    static bool parse(const std::string& text, Insets& out, std::string& error);

private:
    Insets insets_;
};

}  // namespace eng
