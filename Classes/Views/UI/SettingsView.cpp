#include "Views/UI/SettingsView.h"

#include "BuildSettings.h"
#include "Host/AppManager.h"
#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/GameConstants.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/ScrollBar.h"
#include "Views/UI/SwitchControl.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float LIST_WIDTH = 850.f;
constexpr float LIST_HEIGHT = 462.f;
constexpr float ROW_HEIGHT = 85.f;
// The table preferences sit in three rows right below Sounds: the rows above them are
// raised by as much as the list grows, so they keep their distance from its top.
constexpr float RAISED = 3 * ROW_HEIGHT;
constexpr float CONTENT_HEIGHT = 620.f + RAISED;
const engine::Vec2 LIST_POSITION(49.f, 30.f);

struct RowLabel {
    const char* text;
    float y;
    float size;
};
constexpr RowLabel ROW_LABELS[] = {
    {"Privacy Policy", 40, 40},
    {"Remove games", 116, 40},
    {"Background music", 195, 40},
    {"Notifications", 280, 40},
    {"Colour-blind marks", 280 + ROW_HEIGHT, 40},
    {"Squeeze cards", 280 + 2 * ROW_HEIGHT, 40},
    {"Fast deal", 280 + 3 * ROW_HEIGHT, 40},
    {"Sounds", 365 + RAISED, 40},
    {"Invite friend", 450 + RAISED, 40},
    {"Connect to Facebook & get FREE Coins from friends!", 532 + RAISED, 22},
    {"Login", 575 + RAISED, 40},
};

struct Control {
    const char* name;
    bool isSwitch;
    engine::Vec2 position;
    const char* picture;
    // What a switch shows when the profile holds nothing: the table preferences start off.
    bool offUnlessStored = false;
};
const Control CONTROLS[] = {
    {"PrivacyPolicy", false, {753, 40}, "info_button"},
    {"RemoveInfo", false, {753, 116}, "info_button"},
    // The switches are named after the profile keys they record.
    {ProfileKeys::SETTINGS_MUSIC, true, {753, 195}, nullptr},
    {ProfileKeys::SETTINGS_NOTIFICATION, true, {753, 280}, nullptr},
    {ProfileKeys::SETTINGS_COLOUR_BLIND, true, {753, 280 + ROW_HEIGHT}, nullptr, true},
    {ProfileKeys::SETTINGS_SQUEEZE, true, {753, 280 + 2 * ROW_HEIGHT}, nullptr, true},
    {ProfileKeys::SETTINGS_FAST_DEAL, true, {753, 280 + 3 * ROW_HEIGHT}, nullptr, true},
    {ProfileKeys::SETTINGS_SOUNDS, true, {753, 365 + RAISED}, nullptr},
    {"FacebookConnect", false, {694, 575 + RAISED}, "fb_connect"},
    {"InviteEMail", false, {753, 450 + RAISED}, "email_button"},
    {"InviteSMS", false, {541, 450 + RAISED}, "sms_button"},
    {"InviteWhatsapp", false, {331, 450 + RAISED}, "whatsapp_button"},
};

bool isTablePreference(const std::string& name) {
    return name == ProfileKeys::SETTINGS_FAST_DEAL || name == ProfileKeys::SETTINGS_SQUEEZE ||
           name == ProfileKeys::SETTINGS_COLOUR_BLIND;
}

}  // namespace

SettingsView* SettingsView::create(std::function<void()> onClose, GameContext& game) {
    return Overlay::make<SettingsView>(game, std::move(onClose));
}

bool SettingsView::init(std::function<void()> closeCallback) {
    if (!initWithBackground("ui/MainMenu/setting_back.png")) return false;
    onClose = std::move(closeCallback);
    const engine::Size size = background->getContentSize();

    engine::Button* close =
        engine::Button::create("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png",
                               "ui/MainMenu/close_button.png");
    close->setName("close");
    close->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 10, size.height - 10);
    background->addChild(close);

    list = engine::ScrollView::create();
    list->setName("list");
    list->setContentSize(engine::Size(LIST_WIDTH, LIST_HEIGHT));
    list->setAnchorPoint(engine::Vec2(0.f, 0.f));
    list->setPosition(LIST_POSITION);
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setInnerContainerSize(engine::Size(LIST_WIDTH, CONTENT_HEIGHT));
    list->setScrollBarEnabled(false);
    list->setInertiaScrollEnabled(true);
    list->setBounceEnabled(true);
    background->addChild(list);

    for (const RowLabel& row : ROW_LABELS) {
        engine::Label* label = engine::Label::createWithTTF(row.text, "fonts/Berlin.ttf", row.size);
        label->setColor(engine::Color3B(255, 255, 255));
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        label->setPosition(5, row.y);
        list->addChild(label);
    }

    for (const Control& control : CONTROLS) {
        engine::Node* node = nullptr;
        if (control.isSwitch) {
            // Each switch opens as the profile holds it (a table preference off, the others
            // on, when nothing is stored); a tap applies and records it.
            auto* toggle = SwitchControl::create(
                "ui/MainMenu/switcher_back.png", "ui/MainMenu/switcher_knob.png",
                [this](bool on, const std::string& key) { onSwitchStateChanged(on, key); },
                control.name);
            if (toggle) {
                const uint32_t unset = control.offUnlessStored ? 0 : 1;
                toggle->setState(context->profile().getUIntValue(control.name, unset) == 1, false);
            }
            node = toggle;
        } else {
            const std::string picture = std::string("ui/MainMenu/") + control.picture + ".png";
            node = makeButton(picture, picture, control.name);
        }
        if (!node) return false;
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(control.position);
        list->addChild(node);
    }

    engine::Sprite* separator = engine::Sprite::create("ui/MainMenu/delimiter_line.png");
    separator->setPosition(LIST_WIDTH / 2, 500 + RAISED);
    list->addChild(separator);

    ScrollBar* bar =
        ScrollBar::create(list, "ui/MainMenu/scrollbar_area.png", "ui/MainMenu/scrollbar_knob.png");
    if (!bar) return false;
    bar->setName("scrollbar");
    bar->setPosition(LIST_POSITION.x + LIST_WIDTH + 5, LIST_POSITION.y);
    background->addChild(bar);

    addTouchGuard(false);
    return true;
}

void SettingsView::show(engine::Node* node) {
    showInScene(node, 100);
}

void SettingsView::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "close") {
        close(button);
    } else if (buttonName == "RemoveInfo" || buttonName == "FacebookConnect") {
        showComingSoon();
    } else if (buttonName == "InviteEMail") {
        invite(1);
    } else if (buttonName == "InviteSMS") {
        invite(2);
    } else if (buttonName == "InviteWhatsapp") {
        invite(0);
    } else if (buttonName == "PrivacyPolicy") {
        openPrivacyPolicy();
    }
}

void SettingsView::close(engine::Button* button) {
    // Disabled first: a second quick tap must not save or close again.
    button->setEnabled(false);
    context->profile().Save(PROFILE_FILE_NAME);
    hide();
}

void SettingsView::showComingSoon() {
    if (MessageAlert* alert = MessageAlert::create(MCONSTANTS_TEXT_COMING_SOON, *context))
        alert->show(this);
}

void SettingsView::invite(int channel) {
    context->appManager().shareTheGame(channel);
}

void SettingsView::openPrivacyPolicy() {
    if (engine::Application* app = engine::Application::getInstance())
        app->openURL(PRIVACY_POLICY_URL);
}

void SettingsView::onSwitchStateChanged(bool on, const std::string& key) {
    PlayerProfile* profile = &context->profile();
    AudioManager* audio = &context->audio();
    if (key == ProfileKeys::SETTINGS_NOTIFICATION) {
        profile->setUIntValue(ProfileKeys::SETTINGS_NOTIFICATION, on ? 1 : 0);
    } else if (key == ProfileKeys::SETTINGS_MUSIC) {
        if (on) {
            audio->setMusicVolume(1.0f);
            audio->ResumeBackgroundMusic();
        } else {
            audio->PauseBackgroundMusic();
            audio->setMusicVolume(0.0f);
        }
        profile->setUIntValue(ProfileKeys::SETTINGS_MUSIC, on ? 1 : 0);
    } else if (key == ProfileKeys::SETTINGS_SOUNDS) {
        audio->setSoundsVolume(on ? 1.0f : 0.0f);
        profile->setUIntValue(ProfileKeys::SETTINGS_SOUNDS, on ? 1 : 0);
    } else if (isTablePreference(key)) {
        // Read by the table at its next deal and by the scoreboard as it draws.
        profile->setUIntValue(key, on ? 1 : 0);
    }
}
