/*
 * Builds the settings window: a close button and a vertically scrolling list of labels, buttons
 * and switches laid out from two tables, with a scroll bar beside it. Controls are told apart by
 * name: ProcessButtonAction picks a button's action by it, and onSwitchStateChanged also uses a
 * switch's name as its profile key. Flipping a switch updates the profile in memory at once, but
 * this code writes it to disk only when the close button is pressed.
 */
#include "UI/SettingsView.h"

#include "BuildSettings.h"
#include "Platform/AppManager.h"
#include "Platform/AudioManager.h"
#include "Profile/PlayerProfile.h"
#include "UI/MessageAlert.h"
#include "UI/ScrollBar.h"
#include "UI/SwitchControl.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float LIST_WIDTH = 850.f;
constexpr float LIST_HEIGHT = 462.f;
// Taller than the visible 462, which leaves 158 units to scroll.
constexpr float CONTENT_HEIGHT = 620.f;
const engine::Vec2 LIST_POSITION(49.f, 30.f);

// One text of the list. y is the label's vertical middle, as init anchors it there, so a control
// with the same y in CONTROLS sits level with it: Background music and SettingsMusic both use 195.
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
    {"Sounds", 365, 40},
    {"Invite friend", 450, 40},
    {"Connect to Facebook & get FREE Coins from friends!", 532, 22},
    {"Login", 575, 40},
};

// One button or switch of the list. A switch's name is also the key of its stored value, so
// renaming it here would lose the player's setting and miss its branch in onSwitchStateChanged.
// picture is a file name without folder or extension; it is null for switches, which share fixed
// pictures.
struct Control {
    const char* name;
    bool isSwitch;
    engine::Vec2 position;
    const char* picture;
};
const Control CONTROLS[] = {
    {"PrivacyPolicy", false, {753, 40}, "info_button"},
    {"RemoveInfo", false, {753, 116}, "info_button"},
    {"SettingsMusic", true, {753, 195}, nullptr},
    {"SettingsNotification", true, {753, 280}, nullptr},
    {"SettingsSounds", true, {753, 365}, nullptr},
    {"FacebookConnect", false, {694, 575}, "fb_connect"},
    {"InviteEMail", false, {753, 450}, "email_button"},
    {"InviteSMS", false, {541, 450}, "sms_button"},
    {"InviteWhatsapp", false, {331, 450}, "whatsapp_button"},
};

}  // namespace

SettingsView* SettingsView::create(std::function<void()> onClose) {
    return build<SettingsView>(std::move(onClose));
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
            // Each switch opens as the profile holds it (on unless stored otherwise); a tap
            // applies and records it.
            auto* toggle = SwitchControl::create(
                "ui/MainMenu/switcher_back.png", "ui/MainMenu/switcher_knob.png",
                [this](bool on, const std::string& name) { onSwitchStateChanged(on, name); },
                control.name);
            // A switch that could not be created stays null here and makes init fail at the check
            // after both branches.
            if (toggle)
                toggle->setState(PlayerProfile::getInstance()->getUIntValue(control.name, 1) == 1,
                                 false);
            node = toggle;
        } else {
            // For example, email_button becomes ui/MainMenu/email_button.png. A null picture must
            // not get here, since adding a null pointer to a std::string is undefined; in CONTROLS
            // only switches have one.
            const std::string picture = std::string("ui/MainMenu/") + control.picture + ".png";
            node = makeButton(picture, picture, control.name);
        }
        if (!node) return false;
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(control.position);
        list->addChild(node);
    }

    engine::Sprite* separator = engine::Sprite::create("ui/MainMenu/delimiter_line.png");
    separator->setPosition(LIST_WIDTH / 2, 500);
    list->addChild(separator);

    ScrollBar* bar =
        ScrollBar::create(list, "ui/MainMenu/scrollbar_area.png", "ui/MainMenu/scrollbar_knob.png");
    if (!bar) return false;
    bar->setName("scrollbar");
    // Five units past the list's right edge: 49 + 850 + 5 = 904. The bar is a child of the
    // background, not of the list, so it does not scroll away with the rows.
    bar->setPosition(LIST_POSITION.x + LIST_WIDTH + 5, LIST_POSITION.y);
    background->addChild(bar);

    addTouchGuard(false);
    return true;
}

void SettingsView::show(engine::Node* node) {
    showInScene(node, 100);
}

// The names are those of the buttons in CONTROLS, plus close, which init sets itself. A name
// without a branch does nothing, so a new button needs one here.
void SettingsView::ProcessButtonAction(engine::Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        // Disabled first: a second quick tap must not save or close again.
        button->setEnabled(false);
        PlayerProfile::getInstance()->Save("profile.dat");
        hide();
    } else if (name == "RemoveInfo" || name == "FacebookConnect") {
        if (MessageAlert* alert = MessageAlert::create(MCONSTANTS_TEXT_COMING_SOON))
            alert->show(this);
    } else if (name == "InviteEMail") {
        AppManager::shared()->shareTheGame(1);
    } else if (name == "InviteSMS") {
        AppManager::shared()->shareTheGame(2);
    } else if (name == "InviteWhatsapp") {
        AppManager::shared()->shareTheGame(0);
    } else if (name == "PrivacyPolicy") {
        if (engine::Application* app = engine::Application::getInstance())
            app->openURL(PRIVACY_POLICY_URL);
    }
}

// Stores 1 for on and 0 for off, which init compares with 1 when the window is next built. A name
// without a branch is neither applied nor stored.
void SettingsView::onSwitchStateChanged(bool on, const std::string& name) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    AudioManager* audio = AudioManager::getInstance();
    if (name == "SettingsNotification") {
        profile->setUIntValue(name, on ? 1 : 0);
    } else if (name == "SettingsMusic") {
        if (on) {
            // Volume first, so that the music does not resume at the 0 that switching off left
            // behind. Switching off runs the other way round, pausing before the volume drops.
            audio->setMusicVolume(1.0f);
            audio->ResumeBackgroundMusic();
        } else {
            audio->PauseBackgroundMusic();
            audio->setMusicVolume(0.0f);
        }
        profile->setUIntValue(name, on ? 1 : 0);
    } else if (name == "SettingsSounds") {
        // Sounds are silenced by volume alone; unlike the music, nothing is paused or resumed.
        audio->setSoundsVolume(on ? 1.0f : 0.0f);
        profile->setUIntValue(name, on ? 1 : 0);
    }
}
