#include "engine/ui/UiKinds.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UIRect.h"

namespace eng {

void addUiKinds(Registry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UIRect>("UIRect");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Dialog>("Dialog");  // a popup's default and cancel buttons, for keys
    registry.add<TouchControls>("TouchControls");  // on-screen controls shown once a touch came
    registry.add<SafeArea>("SafeArea");  // keeps a screen's panel out from under a phone's notch
}

}  // namespace eng
