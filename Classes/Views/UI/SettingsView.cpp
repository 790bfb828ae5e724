#include "Views/UI/SettingsView.h"

#include "BuildSettings.h"
#include "Host/AppManager.h"
#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"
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
const engine::Vec2 LIST_POSITION(49.f, 30.f);

// The settings' rows, one per row of the settings table in its order, stand a row height
// apart down to the lowest at y = 195. The design's list held three of them: each further row
// raises the rows above them (the invitations and the connect rows) and grows the list by a
// row height, so those keep their distance from its top.
constexpr float ROW_HEIGHT = 85.f;
constexpr float LOWEST_ROW_Y = 195.f;
constexpr std::size_t DESIGN_ROWS = 3;
static_assert(Settings::ROW_COUNT >= DESIGN_ROWS);
constexpr float RAISED = float(Settings::ROW_COUNT - DESIGN_ROWS) * ROW_HEIGHT;
constexpr float CONTENT_HEIGHT = 620.f + RAISED;
constexpr float ROW_LABEL_SIZE = 40.f;
constexpr float SWITCH_X = 753.f;

constexpr float rowY(std::size_t index) {
    return LOWEST_ROW_Y + float(Settings::ROW_COUNT - 1 - index) * ROW_HEIGHT;
}

constexpr bool everyRowIsASwitch() {
    for (std::size_t i = 0; i < Settings::ROW_COUNT; ++i)
        if (Settings::rowAt(i).value != Settings::Value::Switch) return false;
    return true;
}
static_assert(everyRowIsASwitch(), "a text setting's row needs its chooser built here first");

// The rows that are not settings: links, invitations and the entries not offered yet.
struct RowLabel {
    const char* text;
    float y;
    float size;
};
constexpr RowLabel ROW_LABELS[] = {
    {"Privacy Policy", 40, 40},
    {"Remove games", 116, 40},
    {"Invite friend", 450 + RAISED, 40},
    {"Connect to Facebook & get FREE Coins from friends!", 532 + RAISED, 22},
    {"Login", 575 + RAISED, 40},
};

struct ButtonControl {
    const char* name;
    engine::Vec2 position;
    const char* picture;
};
const ButtonControl BUTTONS[] = {
    {"PrivacyPolicy", {753, 40}, "info_button"},
    {"RemoveInfo", {753, 116}, "info_button"},
    {"FacebookConnect", {694, 575 + RAISED}, "fb_connect"},
    {"InviteEMail", {753, 450 + RAISED}, "email_button"},
    {"InviteSMS", {541, 450 + RAISED}, "sms_button"},
    {"InviteWhatsapp", {331, 450 + RAISED}, "whatsapp_button"},
};

engine::Label* rowLabel(std::string_view text, float y, float size) {
    engine::Label* label =
        engine::Label::createWithTTF(std::string(text), "fonts/Berlin.ttf", size);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    label->setPosition(5, y);
    return label;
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

    for (const RowLabel& row : ROW_LABELS) list->addChild(rowLabel(row.text, row.y, row.size));

    for (std::size_t i = 0; i < Settings::ROW_COUNT; ++i) {
        const Settings::Setting& setting = Settings::rowAt(i);
        list->addChild(rowLabel(setting.label, rowY(i), ROW_LABEL_SIZE));
        // Each switch is named after its profile key and opens as the profile holds it (its
        // default when nothing is stored); a tap applies and records it.
        auto* toggle = SwitchControl::create(
            "ui/MainMenu/switcher_back.png", "ui/MainMenu/switcher_knob.png",
            [this](bool on, const std::string& key) { onSwitchStateChanged(on, key); },
            std::string(setting.key));
        if (!toggle) return false;
        toggle->setState(Settings::isOn(context->profile(), setting), false);
        toggle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        toggle->setPosition(SWITCH_X, rowY(i));
        list->addChild(toggle);
    }

    for (const ButtonControl& control : BUTTONS) {
        const std::string picture = std::string("ui/MainMenu/") + control.picture + ".png";
        engine::Button* button = makeButton(picture, picture, control.name);
        if (!button) return false;
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(control.position);
        list->addChild(button);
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
    const Settings::Setting* setting = Settings::find(key);
    if (!setting || setting->value != Settings::Value::Switch) return;
    if (setting->applies == Settings::Applies::Audio) context->audio().applySetting(key, on);
    // The others are read where the table says: at the next deal, by the board as it polls.
    context->profile().setUIntValue(key, on ? 1 : 0);
}
