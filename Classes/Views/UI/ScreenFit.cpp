/*
 * Converts between design units and millimetres on the glass, and uses that to enlarge small
 * controls and to scale dialogs. The conversions read the Director and the Device on each call, so
 * nothing is cached when the frame changes. growControls and fitDialog walk the shown nodes and
 * measure them by their boxes in world space, which already include the scale of their parents.
 * The nodes must therefore be in their final place in the tree before they are measured.
 */
#include "Views/UI/ScreenFit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Views/UI/CoinToken.h"
#include "Views/UI/SwitchControl.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include "engine/platform/Device.h"
#include "engine/scene/Director.h"

namespace ScreenFit {

float diagonalInches() {
    // Pythagoras in pixels, then divided by dots per inch: 2400 x 1080 at 400 dpi is about 6.6
    // inches, which isPhone() counts as a phone.
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    return std::sqrt(frame.width * frame.width + frame.height * frame.height) /
           engine::Device::getDPI();
}

bool isPhone() {
    return diagonalInches() < PHONE_DIAGONAL_INCHES;
}

float millimetresPerUnit() {
    // Pixels per unit over pixels per inch gives inches per unit, and 25.4 turns that into
    // millimetres. A scale of 1.5 at 381 dpi makes a unit 0.1 mm.
    return engine::Director::getInstance()->getFrameScale() / engine::Device::getDPI() * 25.4f;
}

namespace {

// Air kept between a dialog and the screen's edges.
constexpr float DIALOG_MARGIN = 4.f;

// The upright box around the node's own content rectangle, children not included. All four corners
// are converted because a rotated or mirrored node may have any of them as its lowest or leftmost.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[4] = {node->convertToWorldSpace({0, 0}),
                                     node->convertToWorldSpace({size.width, 0}),
                                     node->convertToWorldSpace({0, size.height}),
                                     node->convertToWorldSpace({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A button over the whole screen only keeps touches from what lies below.
bool isTouchGuard(const engine::Node* node) {
    // Tests only the area covered, with 1 unit of tolerance on each side. isControl adds the
    // button test itself; fitDialog does not, so there a node of any type that covers the visible
    // area counts as a guard.
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Rect box = worldBox(node);
    return box.getMinX() <= origin.x + 1 && box.getMaxX() >= origin.x + visible.width - 1 &&
           box.getMinY() <= origin.y + 1 && box.getMaxY() >= origin.y + visible.height - 1;
}

bool isControl(const engine::Node* node) {
    // Chips are decided here and go no further: one that is not a source is no control, whatever
    // else it is derived from.
    if (const auto* chip = dynamic_cast<const CoinToken*>(node))
        return chip->getType() == CoinToken::TOKEN_TYPE_SOURCE;
    if (dynamic_cast<const SwitchControl*>(node)) return true;
    return dynamic_cast<const engine::Button*>(node) && !isTouchGuard(node);
}

// Visits the shown nodes under `root` (itself included); `visit` returns false to skip a
// node's children.
void walkShown(engine::Node* root, const std::function<bool(engine::Node*)>& visit) {
    // A hidden node hides its whole subtree from the walk. Parents come before children, and visit
    // must not add or remove children while the loop runs over them.
    if (!root->isVisible()) return;
    if (!visit(root)) return;
    for (engine::Node* child : root->getChildren()) walkShown(child, visit);
}

}  // namespace

bool isListRow(const engine::Node* node) {
    const auto* button = dynamic_cast<const engine::Button*>(node);
    if (!button || button->getShownPicture() >= 0) return false;
    const engine::Node* parent = node->getParent();
    // The list may be the parent or the grandparent, so rows can sit in one holder node. A missing
    // grandparent is fine, as dynamic_cast of null gives null.
    return parent && (dynamic_cast<const engine::ScrollView*>(parent) ||
                      dynamic_cast<const engine::ScrollView*>(parent->getParent()));
}

bool isSecondaryControl(const engine::Node* node) {
    return dynamic_cast<const SwitchControl*>(node) || node->getName() == "history" ||
           isListRow(node);
}

float minimumUnits(const engine::Node* control, bool secondary) {
    // A null control counts as primary unless secondary is set. At 0.1 mm a unit the results are
    // 70 units for primary and 50 for secondary.
    const bool second = secondary || (control && isSecondaryControl(control));
    return (second ? SECONDARY_CONTROL_MM : PRIMARY_CONTROL_MM) / millimetresPerUnit();
}

float minimumText() {
    return TEXT_EM_MM / millimetresPerUnit();
}

void growControl(engine::Node* control) {
    if (!control) return;
    const engine::Rect box = worldBox(control);
    const float side = std::min(box.size.width, box.size.height);
    const float least = minimumUnits(control);
    // A side of zero cannot be scaled up and would divide by zero. A 56 x 40 button with a minimum
    // of 70 grows by 1.75 to 98 x 70; multiplying the present scale keeps its proportions.
    if (side > 0 && side < least) {
        const float grow = least / side;
        control->setScale(control->getScaleX() * grow, control->getScaleY() * grow);
    }
}

void growControls(engine::Node* root) {
    walkShown(root, [](engine::Node* node) {
        if (!isControl(node)) return true;
        growControl(node);
        // What lies inside a control has just grown with it, so its children are not visited.
        return false;
    });
}

void fitDialog(engine::Node* dialog) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    // Scaling moves everything in proportion to its distance from this point, so the four reaches
    // below are measured from it.
    const engine::Vec2 centre = dialog->convertToWorldSpaceAR({0, 0});
    // How far the dialog's controls and texts reach from its anchor, and the smallest factor
    // by which they would have to grow. What a scrolling list holds counts as the list.
    float left = 0, right = 0, below = 0, above = 0, grow = 1.f;
    std::vector<engine::Node*> guards;
    const float mm = millimetresPerUnit();
    walkShown(dialog, [&](engine::Node* node) {
        if (isTouchGuard(node)) {
            guards.push_back(node);
            return false;
        }
        const auto* layout = dynamic_cast<const engine::Layout*>(node);
        const bool list = layout && layout->isClippingEnabled();
        const auto* label = dynamic_cast<const engine::Label*>(node);
        const bool text = label && !label->getString().empty();
        // Plain containers and pictures are passed through unmeasured; only controls, non-empty
        // labels and clipping layouts decide how much room the dialog needs.
        if (!isControl(node) && !text && !list) return true;
        const engine::Rect box = worldBox(node);
        left = std::max(left, centre.x - box.getMinX());
        right = std::max(right, box.getMaxX() - centre.x);
        below = std::max(below, centre.y - box.getMinY());
        above = std::max(above, box.getMaxY() - centre.y);
        if (isControl(node)) {
            const float side = std::min(box.size.width, box.size.height);
            if (side > 0) grow = std::max(grow, minimumUnits(node) / side);
        } else if (text) {
            // The em as shown: font size times shown height over own height. A 20 font in a label
            // 24 high but shown 18 high has an em of 15; at 0.1 mm a unit that is 1.5 mm and asks
            // for a growth of about 1.27.
            const float em = label->getTTFFontSize() * box.size.height /
                             std::max(label->getContentSize().height, 1.f);
            if (em > 0) grow = std::max(grow, TEXT_EM_MM / (em * mm));
        }
        // A list's children are left out because scrolled rows may lie far outside it. Children of
        // a button are still visited, so its caption counts as text.
        return !list;
    });
    // Inside a list only the texts and controls' sizes count, wherever it is scrolled.
    walkShown(dialog, [&](engine::Node* node) {
        if (isTouchGuard(node)) return false;
        if (!isControl(node)) return true;
        const engine::Rect box = worldBox(node);
        const float side = std::min(box.size.width, box.size.height);
        if (side > 0) grow = std::max(grow, minimumUnits(node) / side);
        return false;
    });
    auto room = [](float space, float reach) {
        // The largest factor one side allows: a space of 300 and a reach of 400 give 296 / 400 =
        // 0.74. A side nothing reaches towards sets no limit.
        return reach > 0 ? (space - DIALOG_MARGIN) / reach : 1e9f;
    };
    const float fit = std::min(
        {room(centre.x - screen.getMinX(), left), room(screen.getMaxX() - centre.x, right),
         room(centre.y - screen.getMinY(), below), room(screen.getMaxY() - centre.y, above)});
    // Fitting wins over growing: with fit 1.3 and grow 1.5 a phone gets 1.3. Elsewhere the factor
    // never exceeds 1, so dialogs are only made smaller.
    const float scale = std::min(fit, isPhone() ? grow : 1.f);
    if (scale == 1.f) return;
    dialog->setScale(dialog->getScaleX() * scale, dialog->getScaleY() * scale);
    // A touch guard still covers the whole screen.
    for (engine::Node* guard : guards)
        guard->setScale(guard->getScaleX() / scale, guard->getScaleY() / scale);
}

}  // namespace ScreenFit
