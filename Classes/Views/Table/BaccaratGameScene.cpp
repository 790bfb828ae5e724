// Building the table, routing its buttons and switching its controls around a round.
#include "Views/Table/BaccaratGameScene.h"

#include <algorithm>

#include "Host/AudioManager.h"
#include "Host/HostServices.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/TableChoices.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratConfig.h"
#include "Logic/Table/RoundsFile.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/Caption.h"
#include "Views/UI/FairnessPanel.h"
#include "Views/UI/Overlay.h"
#include "Views/UI/RulesView.h"
#include "Views/UI/ScreenFit.h"
#include "Views/UI/TopBar.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

using engine::Button;
using engine::Director;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using engine::Widget;

namespace {

constexpr const char* INGAME_MUSIC = "music/BackgroundMusic/Ingame";
constexpr float HAND_OFFSET_X = 200.f;
constexpr float HAND_Y = 423.f;
constexpr float BUTTON_GAP = 10.f;
constexpr int TRAY_CHIPS = 4;
// Only this strip of the results tab shows at the right edge while it is closed.
constexpr float HISTORY_HANDLE_WIDTH = 35.f;
// The stake total sits on the felt, centred above the button row and under the bet areas,
// where a long total never runs into the buttons on the rail.
constexpr float STAKE_RISE = 85.f;  // above the row's centre
constexpr float STAKE_FONT_SIZE = 28.f;
const engine::Color3B STAKE_COLOUR{247, 227, 138};
constexpr int OPEN_BUTTON_Z = 40;  // above the hands, below the banner
// The fairness button sits at the right end of the rail, clear of the button row, the tray
// and the results tab.
constexpr float FAIRNESS_BUTTON_MARGIN = 24.f;
const engine::Vec2 RULES_BUTTON_AT(1010.f, 620.f);  // right of the payouts printed on the felt

// Where each bet area lies on the felt, by area: Player, Banker, Tie, then the pairs outside
// Player and Banker, 15 units inside the gold line.
constexpr std::array<engine::Rect, BetAreas::BET_AREA_COUNT> AREA_RECTS{{
    {419, 165, 176, 141},
    {771, 165, 176, 141},
    {595, 165, 176, 141},
    {310, 175, 105, 131},
    {951, 175, 105, 131},
}};

}  // namespace

engine::Scene* BaccaratGameScene::createScene(std::string themeName, GameContext& game) {
    engine::Scene* scene = engine::Scene::create();
    if (BaccaratGameScene* layer = create(std::move(themeName), game)) scene->addChild(layer);
    return scene;
}

BaccaratGameScene* BaccaratGameScene::create(std::string themeName, GameContext& game) {
    auto* layer = new (std::nothrow) BaccaratGameScene(game);
    if (!layer) return nullptr;
    if (layer->init(std::move(themeName))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

BaccaratGameScene::BaccaratGameScene(GameContext& game)
    : context(&game),
      fairness(game.profile(), engine::FileUtils::getInstance()->getWritablePath()),
      table(&fairness),
      session(game.profile(), game.ledger(), sessionHooks()) {}

TableSession::Hooks BaccaratGameScene::sessionHooks() {
    TableSession::Hooks hooks;
    hooks.roundsCounted = [game = context] { return game->getSpinningCount(); };
    hooks.setRoundsCounted = [game = context](int32_t count) { game->setSpinningCount(count); };
    hooks.save = [this] { saveProfile(); };
    hooks.beforeLevelUp = [this] { showLevelUp(); };
    hooks.keepRound = [this](const std::string& line) {
        roundsFile(fairness.roundsPath()).append(line);
    };
    hooks.now = [game = context] { return game->host().unixTime(); };
    return hooks;
}

BaccaratGameScene::~BaccaratGameScene() = default;

void BaccaratGameScene::onEnter() {
    Layer::onEnter();
    PlayBackgroundMusic();
}

void BaccaratGameScene::PlayBackgroundMusic() {
    context->audio().PlayBackgroundMusic(INGAME_MUSIC);
}

void BaccaratGameScene::onBackButtonPressed() {
    // Leaving discards the shoe, so its seed is revealed now.
    table.close();
    Director::getInstance()->replaceScene(
        LoadingSplash::createScene(LoadingSplash::TARGET_SELECT_THEME, "", *context));
}

namespace {

// The words of a button whose picture is a plain pill, centred on the pill.
void captionPill(Button* button, const std::string& id, float inset, float size) {
    const engine::Size pill = button->getContentSize();
    Caption::add(button, Text::get(id), {pill.width / 2, pill.height / 2 + 2},
                 {pill.width - 2 * inset, pill.height * 0.55f}, size);
}

}  // namespace

Button* BaccaratGameScene::makeButton(const std::string& normal, const std::string& pressed,
                                      const std::string& buttonName) {
    Button* button = Button::create(normal, pressed, normal);
    button->setName(buttonName);
    button->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    buttons.pushBack(button);
    buttonsNode->addChild(button);
    return button;
}

bool BaccaratGameScene::init(std::string chosenTheme) {
    if (!Layer::init()) return false;
    themeName = std::move(chosenTheme);
    chapter = BaccaratConfig::themeNameToChapter(themeName);

    Director* director = Director::getInstance();
    const engine::Size win = director->getWinSize();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();

    background = Sprite::create("ui/Baccarat/background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, 0);
    const engine::Size felt = background->getContentSize();
    // The felt and the rail go on beside the table to the edges of a screen wider than it.
    for (bool right : {false, true}) {
        Sprite* side = Sprite::create(right ? "ui/Baccarat/background_right.png"
                                            : "ui/Baccarat/background_left.png");
        if (!side) continue;
        side->setAnchorPoint({right ? 0.f : 1.f, 0.f});
        // Each piece repeats the table's outermost point, so the joins show no gap.
        side->setPosition(right ? felt.width - 1.f : 1.f, 0.f);
        side->setName(right ? "feltRight" : "feltLeft");
        background->addChild(side, -1);
    }

    HandView::preloadCardPictures();
    playerHand = BaccaratHand::create(table.getPlayerHand());
    bankerHand = BaccaratHand::create(table.getBankerHand());
    if (!playerHand || !bankerHand) return false;
    playerHand->setPosition(win.width / 2 - HAND_OFFSET_X, HAND_Y);
    playerHand->setName("playerHand");
    background->addChild(playerHand);
    bankerHand->setPosition(win.width / 2 + HAND_OFFSET_X, HAND_Y);
    bankerHand->setName("bankerHand");
    background->addChild(bankerHand);

    Sprite* logo = Sprite::create("ui/Cities/" + themeName + "/logo.png");
    logo->setAnchorPoint({0.f, 0.5f});
    logo->setPosition(origin.x + 15, felt.height - 120);
    logo->setName("logo");
    background->addChild(logo);

    topBar = TopBar::create([this] { onBackButtonPressed(); }, *context);
    if (topBar) {
        topBar->setPosition(felt.width / 2, felt.height);
        background->addChild(topBar, 100);
    }

    buttonsNode = Node::create();
    buttonsNode->setPosition(felt.width * 0.497f, 40);
    background->addChild(buttonsNode);
    clearButton =
        makeButton("ui/Baccarat/clear_button.png", "ui/Baccarat/clear_button_pressed.png", "clear");
    makeButton("ui/Baccarat/deal_button.png", "ui/Baccarat/deal_button_pressed.png", "deal");
    rebetButton =
        makeButton("ui/Baccarat/rebet_button.png", "ui/Baccarat/rebet_button_pressed.png", "rebet");
    for (Button* button : buttons) captionPill(button, "table." + button->getName(), 22.f, 29.f);
    float rowWidth = 0;
    for (Button* button : buttons) rowWidth += button->getContentSize().width;
    float x = -(rowWidth + 2 * BUTTON_GAP) / 2;
    for (Button* button : buttons) {
        const float width = button->getContentSize().width;
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(x + width / 2, 0);
        x += width + BUTTON_GAP;
    }
    // Where a thumb needs bigger buttons the row grows as one, so they never run into each
    // other.
    float rowGrow = 1.f;
    for (Button* button : buttons) {
        const engine::Size size = button->getContentSize();
        rowGrow =
            std::max(rowGrow, ScreenFit::minimumUnits(button) / std::min(size.width, size.height));
    }
    buttonsNode->setScale(rowGrow);
    stakeLabel = engine::Label::createWithTTF(Text::format("table.stake", {{"amount", Text::number(0)}}), "fonts/Berlin.ttf", STAKE_FONT_SIZE);
    stakeLabel->setName("stake");
    stakeLabel->setColor(STAKE_COLOUR);
    stakeLabel->enableShadow({0, 0, 0, 192}, {2, -2}, 0);
    stakeLabel->setAnchorPoint({0.5f, 0.5f});
    stakeLabel->setPosition(0, STAKE_RISE);
    stakeLabel->setVisible(false);
    buttonsNode->addChild(stakeLabel);

    fairnessButton =
        Button::create("ui/Baccarat/fairness_button.png", "ui/Baccarat/fairness_button_pressed.png",
                       "ui/Baccarat/fairness_button.png");
    fairnessButton->setName("fairness");
    fairnessButton->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    fairnessButton->setAnchorPoint({1.f, 0.5f});
    fairnessButton->setPosition(origin.x + visibleSize.width - FAIRNESS_BUTTON_MARGIN, 40);
    ScreenFit::growControl(fairnessButton);
    // On a narrow screen the rail has no room for the words: the button shrinks to its icon.
    const float rowRight = buttonsNode->getPositionX() + rowGrow * (rowWidth + 2 * BUTTON_GAP) / 2;
    if (fairnessButton->getBoundingBox().getMinX() < rowRight + BUTTON_GAP) {
        fairnessButton->loadTextures("ui/Baccarat/fairness_icon.png",
                                     "ui/Baccarat/fairness_icon_pressed.png",
                                     "ui/Baccarat/fairness_icon.png");
        fairnessButton->setName("fairness");
    } else {
        // Right of the shield.
        const engine::Size pill = fairnessButton->getContentSize();
        Caption::add(fairnessButton, Text::get("table.fair_shoe"),
                     {pill.width / 2 + 20, pill.height / 2 + 2}, {pill.width - 100, 34}, 24);
    }
    background->addChild(fairnessButton);

    for (const BaccaratRules::BetAreaRow& row : BaccaratRules::BET_AREAS)
        bets[row.id] = BaccaratBet(row.id, AREA_RECTS[row.id]);
    rules = readNoCommission(context->profile()) ? TableRules::NoCommission : TableRules::Standard;
    buildFeltLabels();
    placeRulesToggle();

    // The tray's wood stands at the screen's left edge, under the chips, and stays there
    // while a round hides the chips.
    Sprite* tray = Sprite::create("ui/Baccarat/chip_tray.png");
    if (tray) {
        tray->setAnchorPoint({0.f, 0.f});
        tray->setPosition(origin);
        tray->setName("tray");
        background->addChild(tray);
    }
    tokensNode = Node::create();
    tokensNode->setPosition(origin);
    tokensNode->setName("tokens");
    background->addChild(tokensNode);
    for (int i = 0; i < TRAY_CHIPS; ++i) {
        const std::size_t k = static_cast<std::size_t>(chapter - 1 + i);
        if (k >= BaccaratConfig::BetValues.size()) continue;
        CoinToken* chip =
            CoinToken::create(BaccaratConfig::BetValues[k], CoinToken::TOKEN_TYPE_SOURCE,
                              static_cast<CoinToken::CoinTokenSkin>(i), nullptr);
        if (!chip) continue;
        chip->setCallback([this](CoinToken::CoinTokenEvent event, CoinToken* token) {
            return onTokenAction(event, token);
        });
        const engine::Size chipSize = chip->getContentSize();
        chip->setPosition(0.6f * chipSize.width, (float(i) + 0.6f) * chipSize.height);
        chip->setName("tray" + std::to_string(i));
        tokensNode->addChild(chip);
        tokens.pushBack(chip);
    }

    // Under the results tab, so the tab slides over an open board.
    buildScoreboard();

    historyTab = Sprite::create("ui/Roulette/history_tab.png");
    const engine::Size tab = historyTab->getContentSize();
    historyTab->setAnchorPoint({tab.width > 0 ? HISTORY_HANDLE_WIDTH / tab.width : 0.f, 0.5f});
    historyTab->setPosition(origin.x + visibleSize.width, 400);
    historyTab->setName("historyTab");
    background->addChild(historyTab);
    Button* handle = Button::create();
    handle->setScale9Enabled(true);
    // Where the tab's strip is too narrow for a thumb, the handle reaches out over the felt.
    const float handleWidth = std::max(HISTORY_HANDLE_WIDTH, ScreenFit::minimumUnits(handle, true));
    handle->setContentSize({handleWidth, tab.height});
    handle->setAnchorPoint({0.f, 0.f});
    handle->setPosition(HISTORY_HANDLE_WIDTH - handleWidth, 0);
    handle->setName("history");
    handle->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    historyTab->addChild(handle);
    historyNode = Node::create();
    historyNode->setContentSize({65, 490});
    historyNode->setAnchorPoint({0.f, 0.f});
    historyNode->setPosition(47, 17);
    historyNode->setName("historyColumn");
    historyTab->addChild(historyNode);
    // OPEN ALL: between the hands while any card lies face down.
    openButton =
        Button::create("ui/Baccarat/open_button.png", "ui/Baccarat/open_button_pressed.png",
                       "ui/Baccarat/open_button.png");
    openButton->setName("open");
    captionPill(openButton, "table.open_all", 18.f, 22.f);
    openButton->setVisible(false);
    openButton->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    background->addChild(openButton, OPEN_BUTTON_Z);

    // How to play, at the end of the felt's payout line.
    Button* howToPlay =
        Button::create("ui/MainMenu/rules_button.png", "ui/MainMenu/rules_button.png",
                       "ui/MainMenu/rules_button.png");
    howToPlay->setName("rules");
    howToPlay->setPosition(RULES_BUTTON_AT);
    howToPlay->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    background->addChild(howToPlay);

    listenForAreaTaps();
    // Every control as big as a thumb needs on this screen.
    ScreenFit::growControls(background);
    keepRulesToggleOffTheRow();

    // Heard after every dialog on the table: those are drawn above the layer.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { return onKeyPressed(key); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    refreshColourBlindMarks();
    followBoardSettings();
    refreshBetButtons();
    return true;
}

bool BaccaratGameScene::onKeyPressed(engine::KeyCode key) {
    using engine::KeyCode;
    // 1 to 4 select the tray's chips from the lowest up, as a tap on them would; a replay can
    // then bet by key and tap the areas, which sit at the same place on every screen.
    if (key >= KeyCode::Digit1 && key <= KeyCode::Digit4) {
        const auto index =
            static_cast<std::size_t>(static_cast<int>(key) - static_cast<int>(KeyCode::Digit1));
        if (index < tokens.size() && tokens.at(index) != selectedChip)
            tapTrayChip(tokens.at(index));
        return true;
    }
    Button* button = nullptr;
    switch (key) {
        case KeyCode::Back:
            // Mid-round the bar is off, and Back with it.
            if (topBar && !isRoundInProgress()) button = topBar->getBackButton();
            break;
        case KeyCode::Space:
        case KeyCode::Enter:
            button = dynamic_cast<Button*>(buttonsNode->getChildByName("deal"));
            break;
        case KeyCode::Backspace:
            button = clearButton;
            break;
        case KeyCode::R:
            button = rebetButton;
            break;
        case KeyCode::H:
            button = dynamic_cast<Button*>(historyTab->getChildByName("history"));
            break;
        case KeyCode::Tab:
            if (scoreboardView) button = scoreboardView->getToggle();
            break;
        case KeyCode::N:
            // The rules stay as they are while a dialog is up, whatever it shows.
            if (!isDialogOpen()) button = rulesToggle;
            break;
        default:
            return false;
    }
    if (button) button->click();
    return key == KeyCode::Back || button;
}

bool BaccaratGameScene::isDialogOpen() const {
    auto anyDialog = [](const engine::Node* holder) {
        if (!holder) return false;
        for (const engine::Node* child : holder->getChildren())
            if (child->isVisible() && dynamic_cast<const Overlay*>(child)) return true;
        return false;
    };
    return anyDialog(this) || anyDialog(getParent());
}

void BaccaratGameScene::onButtonPressed(engine::Ref* sender, Widget::TouchEventType type) {
    if (Button* released = ButtonFeedback::handle(context->audio(), sender, type))
        ProcessButtonAction(released);
}

void BaccaratGameScene::ProcessButtonAction(Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "history") {
        slideHistoryTab();
    } else if (buttonName == "deal") {
        deal();
    } else if (buttonName == "clear") {
        clearBets();
    } else if (buttonName == "rebet") {
        rebet();
    } else if (buttonName == "open") {
        openAllCards();
    } else if (buttonName == "fairness") {
        showFairnessPanel();
    } else if (buttonName == "scoreboard") {
        toggleScoreboard();
    } else if (buttonName == "rules") {
        if (RulesView* view = RulesView::create(*context, rules)) view->show(this);
    } else if (buttonName == "noCommission") {
        setNoCommission(rules != TableRules::NoCommission);
    }
}

void BaccaratGameScene::showFairnessPanel() {
    if (FairnessPanel* panel = FairnessPanel::create(fairness, table.getFairShoe(), *context))
        panel->show(this);
}

void BaccaratGameScene::enableInput(bool enabled) {
    if (topBar) topBar->setEnabled(enabled);
    tokensNode->setVisible(enabled);
    for (CoinToken* chip : tokens) chip->setEnabled(enabled);
    for (Button* button : buttons) {
        button->setEnabled(enabled);
        button->setOpacity(enabled ? 255 : 127);
    }
    // The panel stays shut during a round: its count of cards dealt would tell of third
    // cards before they are shown.
    fairnessButton->setEnabled(enabled);
    fairnessButton->setOpacity(enabled ? 255 : 127);
    if (rulesToggle) {
        rulesToggle->setEnabled(enabled);
        rulesToggle->setOpacity(enabled ? 255 : 127);
    }
    for (auto& bet : bets)
        if (bet.token) bet.token->setEnabled(false);
    controlsOn = enabled;
    refreshBetButtons();
}
