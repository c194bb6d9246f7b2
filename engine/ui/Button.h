#pragma once
// A button on the canvas. Pointers press and release it one by one (each finger by its own id),
// so a hold button stays held while any pointer holds it: onPress runs when the first pointer
// presses it, onRelease when the last one lets go. Input decides clicks: a pointer that goes up
// still over the button it pressed clicks it (see Input.h).
//
// A button that stops being active (its popup hidden, its object destroyed) or enabled lets go
// of every pointer at once and runs onRelease, so a hold never outlives its button.
//
// Listeners are plain functions: one that captures another component must be removed (or its
// button gone) before that component is destroyed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"  // isActiveAndEnabled
#include "engine/ui/ButtonEvent.h"

namespace eng {

class Button : public Component {
public:
    bool interactable = true;
    /// The name input scripts press it by ("left", "right", "jump", "fire").
    std::string inputName;
    /// The sprite the object's Image shows while the button is held; empty keeps its own.
    std::string pressedSprite;
    ButtonEvent onClick;
    ButtonEvent onPress;
    ButtonEvent onRelease;

    /// Ignored while the button is inactive, disabled or not interactable, or already held by
    /// this pointer.
    void press(int pointerId);
    /// Ignored unless this pointer holds the button.
    void release(int pointerId);
    /// Lets go of every pointer (onRelease once, when it was held).
    void releaseAll();
    /// Runs onClick when the button is active, enabled and interactable.
    void click();

    bool held() const { return !holders_.empty(); }
    bool heldBy(int pointerId) const;

    void onDisable() override;

    static void describe(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable)
            .field("inputName", &Button::inputName)
            .field("pressedSprite", &Button::pressedSprite)
            .field("onClick", &Button::onClick)
            .field("onPress", &Button::onPress)
            .field("onRelease", &Button::onRelease);
    }

private:
    bool usable() const { return interactable && isActiveAndEnabled(); }
    std::vector<int> holders_;
};

}  // namespace eng
