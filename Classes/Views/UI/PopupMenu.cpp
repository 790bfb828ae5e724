/*
 * Shows a small menu built from the ENTRIES table and carries out the entry that is pressed. init
 * makes one button per row of the table and gives it the row's name; ProcessButtonAction compares
 * that name to choose the action. Each press closes the menu first, then opens another overlay or
 * calls the app manager.
 */
#include "Views/UI/PopupMenu.h"

#include "Host/AppManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/TableChoices.h"
#include "Logic/Support/Text.h"
#include "Views/UI/Caption.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/RulesView.h"
#include "Views/UI/SettingsView.h"
#include "engine/render/Sprite.h"

namespace {

// `name` becomes the button's name, `picture` is the file name without folder and ending, and
// `words` is the key of the caption's text.
struct Entry {
    const char* name;
    const char* picture;
    const char* words;
};
// The order here is the order on screen, from the top down. A new row also needs a branch in
// ProcessButtonAction, or pressing it only closes the menu.
constexpr Entry ENTRIES[] = {
    {"rate_us", "menu_rateus", "common.rate_us"},
    {"more_games", "menu_moregames", "menu.more_games"},
    {"settings", "menu_settings", "settings.title"},
    {"about", "menu_about", "menu.about"},
    {"rules", "menu_rules", "menu.how_to_play"},
};
constexpr float FIRST_ENTRY_TOP = 375.f;

}  // namespace

PopupMenu* PopupMenu::create(GameContext& game) {
    return Overlay::make<PopupMenu>(game);
}

bool PopupMenu::init() {
    if (!initWithBackground("ui/MainMenu/popup_menu/popup_menu.png")) return false;
    // Hangs from the point it is placed at: on its top edge, 80 % along.
    setAnchorPoint(engine::Vec2(0.8f, 1.0f));
    const float width = background->getContentSize().width;
    int index = 0;
    for (const Entry& entry : ENTRIES) {
        engine::Button* button = makeButton(
            std::string("ui/MainMenu/popup_menu/") + entry.picture + ".png", "", entry.name);
        button->setZoomScale(0.05f);
        Caption::add(button, Text::get(entry.words), {146, 36}, {166, 34}, 23);
        button->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // Buttons hang by their top edge, each one button height below the last: with pictures 60
        // high the tops are at 375, 315 and 255. The step uses the button's own height, so
        // pictures of unequal height would overlap or leave gaps.
        button->setPosition(width / 2, FIRST_ENTRY_TOP - static_cast<float>(index) *
                                                             button->getContentSize().height);
        background->addChild(button);
        ++index;
    }
    addTouchGuard(true);
    return true;
}

void PopupMenu::show(engine::Node* node) {
    showOn(node, 100);
}

void PopupMenu::ProcessButtonAction(engine::Button* button) {
    // A copy, so the name does not depend on the button once the menu starts to close.
    const std::string buttonName = button->getName();
    // Still in the scene while it fades, so the next dialog finds the scene through it.
    hide();
    if (buttonName == "settings") {
        openSettings();
    } else if (buttonName == "about") {
        showAbout();
    } else if (buttonName == "rate_us") {
        context->appManager().rateMe();
    } else if (buttonName == "more_games") {
        context->appManager().moreGames();
    } else if (buttonName == "rules") {
        // The profile is read at the moment of the press, so the rules shown follow the table
        // choice as it stands then.
        if (RulesView* rules = RulesView::create(*context, readNoCommission(context->profile())
                                                               ? TableRules::NoCommission
                                                               : TableRules::Standard))
            rules->show(this);
    }
}

void PopupMenu::openSettings() {
    if (SettingsView* view = SettingsView::create({}, *context)) view->show(this);
}

void PopupMenu::showAbout() {
    if (MessageAlert* alert = MessageAlert::create(Text::get("alert.coming_soon"), *context))
        alert->show(this);
}
