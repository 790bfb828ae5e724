// What the screen is in the hand: one definition of a phone, and how big a design unit is
// on the glass, for the minimum sizes of controls and text.
#pragma once

namespace ScreenFit {

// A screen whose diagonal is under this is a phone.
inline constexpr float PHONE_DIAGONAL_INCHES = 7.f;
// Smallest sizes on the glass: primary controls (chips, bet areas, rail and dialog buttons,
// back and gear) on their shorter side, secondary ones (switches, list rows, the results
// tab's handle), and the em of any text (12 sp).
inline constexpr float PRIMARY_CONTROL_MM = 7.f;
inline constexpr float SECONDARY_CONTROL_MM = 5.f;
inline constexpr float TEXT_EM_MM = 1.9f;

// The frame's diagonal in inches at the device's dots per inch.
float diagonalInches();
bool isPhone();
// Millimetres on the glass of one design unit.
float millimetresPerUnit();

}  // namespace ScreenFit

namespace engine {
class Node;
}

namespace ScreenFit {

// A row of a scrolling list: a button without a picture over what the row shows.
bool isListRow(const engine::Node* node);
// Switches, list rows and the results tab's handle; every other control is primary.
bool isSecondaryControl(const engine::Node* node);
// The minimum on the glass of a control, in design units at this screen's density (a
// secondary one's when `secondary`, whatever the node).
float minimumUnits(const engine::Node* control, bool secondary = false);
// The smallest em text may have on this screen, in design units.
float minimumText();

// Scales up, about its anchor, each control under `root` whose shorter side is below its
// minimum on this screen (buttons, switches, the tray's chips; a button covering the whole
// screen is a touch guard, not a control). Nothing changes where every control is big enough.
void growControls(engine::Node* root);
// The same for one control, shown or not.
void growControl(engine::Node* control);

// A dialog, as shown: scaled about its anchor down until all it shows fits inside the
// visible area, and on a phone up until its controls and texts meet their minimums, as far
// as it still fits.
void fitDialog(engine::Node* dialog);

}  // namespace ScreenFit
