#pragma once
// Registers the UI component kinds under the names scene files use: "Canvas", "UIRect", "Text",
// "Image", "Button", "Dialog".
namespace eng {

class Registry;

void addUiKinds(Registry& registry);

}  // namespace eng
