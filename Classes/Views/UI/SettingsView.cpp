#include "Views/UI/SettingsView.h"

#include <algorithm>

#include "BuildSettings.h"
#include "Host/AppManager.h"
#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Support/Text.h"
#include "Views/App/GameLanguage.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/UI/Caption.h"
#include "Views/UI/LanguageList.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/ScrollBar.h"
#include "Views/UI/SwitchControl.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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

// A row is a switch, or the language chooser (the one text setting with a row).
constexpr bool hasControl(const Settings::Setting& setting) {
    return setting.value == Settings::Value::Switch ||
           setting.applies == Settings::Applies::Language;
}
constexpr bool everyRowHasAControl() {
    for (std::size_t i = 0; i < Settings::ROW_COUNT; ++i)
        if (!hasControl(Settings::rowAt(i))) return false;
    return true;
}
static_assert(everyRowHasAControl(), "a text setting's row needs its chooser built here first");

// The rows that are not settings: links, invitations and the entries not offered yet.
struct RowLabel {
    const char* text;
    float y;
    float size;
    float width;  // ends before the row's controls
};
constexpr RowLabel ROW_LABELS[] = {
    {"settings.privacy_policy", 40, 40, 520},
    {"settings.remove_games", 116, 40, 520},
    // Invitations end before the WhatsApp button; the long connect line runs over the three
    // invitation buttons' full width, above the connect button.
    {"settings.invite_friend", 450 + RAISED, 40, 220},
    {"settings.connect_facebook", 522 + RAISED, 22, LIST_WIDTH - 10},
    {"settings.login", 575 + RAISED, 40, 520},
};

struct ButtonControl {
    const char* name;
    engine::Vec2 position;
    const char* picture;
    const char* words;  // laid over the picture, beside its icon; none for the info buttons
    float size;
};
const ButtonControl BUTTONS[] = {
    {"PrivacyPolicy", {753, 40}, "info_button", nullptr, 0},
    {"RemoveInfo", {753, 116}, "info_button", nullptr, 0},
    {"FacebookConnect", {694, 575 + RAISED}, "fb_connect", "settings.connect", 24},
    {"InviteEMail", {753, 450 + RAISED}, "email_button", "settings.email", 24},
    {"InviteSMS", {541, 450 + RAISED}, "sms_button", "settings.sms", 24},
    {"InviteWhatsapp", {331, 450 + RAISED}, "whatsapp_button", "settings.whatsapp", 21},
};

// The chooser's pill (300 wide) ends where the switches do.
constexpr float CHOOSER_X = SWITCH_X + 62.f - 150.f;
// A setting's caption ends before its control (the chooser's pill begins at 515).
constexpr float CAPTION_WIDTH = 500.f;

engine::Label* rowLabel(const std::string& text, float y, float size, float width) {
    engine::Label* label = engine::Label::createWithTTF(
        text, "fonts/Berlin.ttf", size, engine::Size(width, size * 1.6f),
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setOverflow(engine::Label::Overflow::Shrink);
    label->enableWrap(false);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    label->setPosition(5, y);
    return label;
}

std::string caption(const Settings::Setting& setting) {
    const std::string id = Settings::captionId(setting);
    return Text::has(id) ? Text::get(id) : std::string(setting.label);
}

// What the chooser shows for a stored language choice.
std::string choiceName(const std::string& stored) {
    const Text::Catalogue* catalogue = Text::find(stored);
    return catalogue ? std::string(catalogue->name) : Text::get("settings.language_device");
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

    // The dialog's title on its ribbon.
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("settings.title"), {size.width / 2, size.height - 32},
                 {290, 46}, 34, ribbon, "title");

    for (const RowLabel& row : ROW_LABELS) {
        list->addChild(rowLabel(Text::get(row.text), row.y, row.size, row.width));
    }

    for (std::size_t i = 0; i < Settings::ROW_COUNT; ++i) {
        const Settings::Setting& setting = Settings::rowAt(i);
        list->addChild(rowLabel(caption(setting), rowY(i), ROW_LABEL_SIZE, CAPTION_WIDTH));
        if (setting.value == Settings::Value::Text) {
            // The language chooser: a pill showing the current choice, named after its key.
            const std::string picture = "ui/MainMenu/choice_button.png";
            engine::Button* chooser = makeButton(picture, picture, std::string(setting.key));
            if (!chooser) return false;
            chooser->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            chooser->setPosition(CHOOSER_X, rowY(i));
            const std::string stored = Settings::textOf(context->profile(), setting);
            Caption::Style style;
            style.font =
                Text::find(stored) ? GameLanguage::nameFaceFor(stored) : "fonts/Berlin.ttf";
            Caption::add(chooser, choiceName(stored), {136, 35}, {220, 42}, 28, style, "choice");
            list->addChild(chooser);
            continue;
        }
        // Each switch is named after its profile key and opens as the profile holds it (its
        // default when nothing is stored); a tap applies and records it.
        auto* toggle = SwitchControl::create(
            "ui/MainMenu/switcher_back.png", "ui/MainMenu/switcher_knob.png",
            [this](bool on, const std::string& key) { onSwitchStateChanged(on, key); },
            std::string(setting.key));
        if (!toggle) return false;
        toggle->setCaptions(Text::get("settings.on"), Text::get("settings.off"));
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
        if (control.words) {
            const engine::Size pill = button->getContentSize();
            Caption::add(button, Text::get(control.words),
                         {pill.width / 2 + 16, pill.height / 2 + 2}, {pill.width - 84, 36},
                         control.size);
        }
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
    } else if (buttonName == ProfileKeys::SETTINGS_LANGUAGE) {
        openLanguageList();
    }
}

void SettingsView::openLanguageList() {
    const std::string stored = settingText(context->profile(), ProfileKeys::SETTINGS_LANGUAGE);
    // The list holds the settings until it closes: they may be closed (Back) while it is up.
    engine::RefPtr<SettingsView> self(this);
    if (LanguageList* languages = LanguageList::create(
            stored, [self](const std::string& language) { self->chooseLanguage(language); },
            *context))
        languages->show(this);
}

void SettingsView::chooseLanguage(const std::string& language) {
    PlayerProfile& profile = context->profile();
    profile.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, language);
    profile.Save(PROFILE_FILE_NAME);
    GameLanguage::apply(GameLanguage::resolve(language, GameLanguage::followsDevice()));

    // The screens are built in the new language: at the lobby at once, the whole lobby with
    // these settings over it again; elsewhere the settings themselves, the rest on the next
    // screen.
    engine::Scene* scene = getParent() ? findScene(this) : nullptr;
    if (!scene || isClosing()) return;
    const bool atLobby = std::any_of(
        scene->getChildren().begin(), scene->getChildren().end(),
        [](engine::Node* child) { return dynamic_cast<BaccaratSelectThemeScene*>(child); });
    engine::Node* host = scene;
    if (atLobby) {
        host = BaccaratSelectThemeScene::createScene(*context);
        engine::Director::getInstance()->replaceScene(static_cast<engine::Scene*>(host));
    }
    if (SettingsView* again = SettingsView::create(onClose, *context)) again->show(host);
    if (!atLobby) removeFromParent();
}

void SettingsView::close(engine::Button* button) {
    // Disabled first: a second quick tap must not save or close again.
    button->setEnabled(false);
    context->profile().Save(PROFILE_FILE_NAME);
    hide();
}

void SettingsView::showComingSoon() {
    if (MessageAlert* alert = MessageAlert::create(Text::get("alert.coming_soon"), *context))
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
