// The screen's dots per inch as the desktop reports it.
#pragma once

namespace engine {

// Diagonal dpi of the display, or 0 when SDL's video system or the display cannot say.
float queryScreenDpi(int displayIndex = 0);

// Sets Device's dpi: `overrideDpi` when positive, else what the display reports, else
// leaves Device's default.
void applyScreenDpi(float overrideDpi, int displayIndex = 0);

}  // namespace engine
