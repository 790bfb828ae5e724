/*
 * Turns the running scene into a snapshot that the monkey can aim at. lookAt() names the screen,
 * then walks the node tree once, collecting the open dialogs and the controls that would take a
 * touch, each with its rectangle, its weight and the dialog it belongs to. The events draw from
 * those targets by weight, and the checks use the same snapshot to find and close dialogs. It
 * holds plain pointers into the scene, so it is good for the moment it was taken and must be taken
 * again once frames have run.
 */
#include "MonkeyInput.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Views/App/LoadingScene.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CoinToken.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/FairnessPanel.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/RulesView.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShoeRoundsDialog.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/SwitchControl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace monkey {
namespace {

// The area in which targets count as reachable, in the world coordinates that worldRect() returns.
constexpr float SCREEN_WIDTH = 1366.f;
constexpr float SCREEN_HEIGHT = 768.f;

// How much the monkey likes a button, by name; what is not listed weighs 1.
double buttonWeight(const std::string& name, const Screen& screen) {
    // Built once, on the first call. The names whose weight depends on the situation are handled
    // below, before the lookup.
    static const std::map<std::string, double> weights = {
        {"rebet", 4.0},         {"clear", 0.8},        {"history", 0.6},    {"city1", 4.0},
        {"city2", 4.0},         {"city3", 4.0},        {"city4", 4.0},      {"city5", 4.0},
        {"city6", 4.0},         {"city7", 4.0},        {"city8", 4.0},      {"settings", 0.8},
        {"close", 3.0},         {"coin", 5.0},         {"chestbutton0", 3}, {"chestbutton1", 3},
        {"chestbutton2", 3},    {"blank", 0.2},        {"freecoins", 1.5},  {"stats", 0.8},
        {"gifts", 0.6},         {"leaderboard", 0.6},  {"profile", 0.8},    {"rateme", 1.0},
        {"PrivacyPolicy", 0.5}, {"noCommission", 0.5}, {"rules", 0.15},
        // The same as the coin above it, which the monkey already likes.
        {"collect", 0.0},
        // A phone's board covers the table: opened now and then, closed like a dialog.
        {"scoreboardClose", 3.0}, {"scoreboard", 0.5},
    };
    // With chips on the table dealing is by far the likeliest choice. Without them it is still
    // tried now and then, to see the game refuse it.
    if (name == "deal") return stakesOnTable(screen.table) > 0 ? 9.0 : 0.8;
    // Leaving the table is rare enough that most of a session is played at it.
    if (name == "back") return screen.kind == "table" ? 0.35 : 0.15;
    if (name == "buybutton") return screen.hasDialog("ShopView") ? 2.0 : 0.6;
    // Matches anywhere in the name, so one rule covers the buttons named after store products.
    if (name.find(".iap") != std::string::npos) return 0.6;
    // The fairness panel's rows (each shoe's CHECK, COPY and rounds) and a shoe's rounds: a
    // player looks at a few, not every one.
    for (const char* row : {"check:", "copy:", "rounds:", "round:"})
        if (name.rfind(row, 0) == 0) return 0.05;
    const auto found = weights.find(name);
    return found == weights.end() ? 1.0 : found->second;
}

// Starts at the node itself and climbs its parents. Null means that the target belongs to the bare
// screen. Callers compare the result with topDialog() to keep to the dialog in front.
engine::Node* nearestDialog(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!dialogName(n).empty()) return n;
    return nullptr;
}

// The middle decides. A button 40 wide at x = 1340 has its centre at 1360 and counts, while one
// 100 wide at the same place has it at 1390 and does not. Anything no larger than 1 in either
// direction is left out too.
bool onScreen(const engine::Rect& rect) {
    const engine::Vec2 centre(rect.getMidX(), rect.getMidY());
    return rect.size.width > 1.f && rect.size.height > 1.f && centre.x >= 0 &&
           centre.x <= SCREEN_WIDTH && centre.y >= 0 && centre.y <= SCREEN_HEIGHT;
}

// Visits a node before its children and skips an invisible node with all that is below it. The
// dialogs therefore end up in tree order, which topDialog() relies on when it reads them from the
// back.
void collect(engine::Node* node, Screen& screen) {
    if (!node || !node->isVisible()) return;
    if (!dialogName(node).empty()) screen.dialogs.push_back(node);

    Target target;
    bool aimable = false;
    if (auto* list = dynamic_cast<engine::ScrollView*>(node)) {
        target.kind = Target::Kind::List;
        aimable = list->isEnabled();
        target.weight = 0.8;
    } else if (auto* button = dynamic_cast<engine::Button*>(node)) {
        target.kind = Target::Kind::Button;
        aimable = button->isEnabled() && button->isTouchEnabled();
        // The weight may depend on the screen as gathered so far. That works because lookAt() sets
        // the kind and the table before the walk, and because a dialog is listed before its own
        // buttons are reached: the shop's "buybutton" gets 2.0.
        target.weight = buttonWeight(node->getName(), screen);
    } else if (auto* chip = dynamic_cast<CoinToken*>(node)) {
        const auto type = chip->getType();
        // Chips of other types are given a kind and a weight below as well, but as they are not
        // aimable they do not become targets.
        aimable = chip->isEnabled() &&
                  (type == CoinToken::TOKEN_TYPE_SOURCE || type == CoinToken::TOKEN_TYPE_STACK);
        target.kind =
            type == CoinToken::TOKEN_TYPE_SOURCE ? Target::Kind::SourceChip : Target::Kind::Stack;
        // Tray chips are mostly dragged (a drag event of their own); a tap only sends the
        // copy home.
        target.weight = type == CoinToken::TOKEN_TYPE_SOURCE ? 0.8 : 1.5;
    } else if (dynamic_cast<SwitchControl*>(node)) {
        target.kind = Target::Kind::Switch;
        aimable = true;
        target.weight = 1.5;
    }
    if (aimable) {
        target.node = node;
        target.name = node->getName();
        target.rect = worldRect(node);
        if (onScreen(target.rect)) {
            target.overlay = nearestDialog(node);
            screen.targets.push_back(target);
        }
    }
    // Children are visited whether or not the node itself became a target, so the buttons inside a
    // list are found along with the list.
    for (engine::Node* child : node->getChildren()) collect(child, screen);
}

}  // namespace

// Otherwise the last dialog in tree order is the top one. CongratulationsView is passed over
// because it closes by itself, so null can also mean that it alone is up; ask hasDialog() to tell
// the two apart.
engine::Node* Screen::topDialog() const {
    // The shop is drawn above everything else in its scene.
    for (engine::Node* dialog : dialogs)
        if (dynamic_cast<ShopView*>(dialog)) return dialog;
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (!dynamic_cast<CongratulationsView*>(*it)) return *it;
    return nullptr;
}

bool Screen::hasDialog(const std::string& name) const {
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [&name](const engine::Node* d) { return dialogName(d) == name; });
}

// Gives an empty name for null and for a node that is no Overlay, which is how the callers tell
// dialogs from other nodes. A dialog class without a line here goes by "Overlay", so its own name
// would be missing from the tallies.
std::string dialogName(const engine::Node* node) {
    if (!dynamic_cast<const Overlay*>(node)) return {};
    if (dynamic_cast<const ShopView*>(node)) return "ShopView";
    if (dynamic_cast<const SettingsView*>(node)) return "SettingsView";
    if (dynamic_cast<const PopupMenu*>(node)) return "PopupMenu";
    if (dynamic_cast<const ChestsView*>(node)) return "ChestsView";
    if (dynamic_cast<const MessageAlert*>(node)) return "MessageAlert";
    if (dynamic_cast<const RatemeAlert*>(node)) return "RatemeAlert";
    if (dynamic_cast<const CongratulationsView*>(node)) return "CongratulationsView";
    if (dynamic_cast<const PlayerPage*>(node)) return "PlayerPage";
    if (dynamic_cast<const RulesView*>(node)) return "RulesView";
    if (dynamic_cast<const LeaveGameAlert*>(node)) return "LeaveGameAlert";
    if (dynamic_cast<const FairnessPanel*>(node)) return "FairnessPanel";
    if (dynamic_cast<const RoundDialog*>(node)) return "RoundDialog";
    if (dynamic_cast<const ShoeRoundsDialog*>(node)) return "ShoeRoundsDialog";
    return "Overlay";
}

// Without a scene the result has an empty kind and no targets.
Screen lookAt(engine::Scene* running) {
    Screen screen;
    engine::Scene* scene = running;
    // During a fade the incoming scene is searched for targets, but the kind stays "transition"
    // and the table stays null, so callers do not treat a table that is still fading in as ready.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(running)) {
        screen.kind = "transition";
        scene = fade->getIncomingScene();
    }
    if (!scene) return screen;
    engine::Node* layer = scene->getChildren().empty() ? nullptr : scene->getChildren().at(0);
    if (screen.kind.empty()) {
        if (auto* table = dynamic_cast<BaccaratGameScene*>(layer)) {
            screen.kind = "table";
            screen.table = table;
        } else if (dynamic_cast<BaccaratSelectThemeScene*>(layer)) {
            screen.kind = "lobby";
        } else if (dynamic_cast<LoadingSplash*>(layer)) {
            screen.kind = "loading";
        } else if (dynamic_cast<LoadingScene*>(layer)) {
            screen.kind = "logo";
        } else {
            screen.kind = "unknown";
        }
    }
    collect(scene, screen);
    return screen;
}

// Converts two opposite corners and sorts them, so a mirrored node still gets a positive size:
// corners (300, 200) and (250, 260) give a rectangle at (250, 200), 50 wide and 60 high.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// Adds up the chips on all bets; a bet without a token has none. No table counts as 0, so
// buttonWeight() may ask on any screen.
long long stakesOnTable(const BaccaratGameScene* table) {
    if (!table) return 0;
    long long total = 0;
    for (const auto& bet : table->getBets())
        if (bet.token) total += bet.token->getTotalValue();
    return total;
}

}  // namespace monkey
