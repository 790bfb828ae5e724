// The pieces the two alerts share: the close button in the top-right corner and the
// message laid out in the middle of the box.
#pragma once

#include <string>

#include "Views/UI/Overlay.h"

namespace AlertParts {

// Adds "close" and the message text to the overlay's background.
void addCloseAndText(Overlay* alert, engine::Button* close, const std::string& text);

}  // namespace AlertParts
