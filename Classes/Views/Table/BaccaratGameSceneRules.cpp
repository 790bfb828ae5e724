// The felt's words and the table's rules: the names and pays of the bet areas and the rule
// line, drawn over the plain felt so they follow the rules, and the NO COMMISSION toggle.
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/TableChoices.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/TableTexts.h"

#include <algorithm>
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/ScreenFit.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* FELT_FONT = "fonts/Berlin.ttf";
const engine::Color3B GOLD_LIGHT{246, 222, 140};
const engine::Color3B PAYS_WHITE{255, 255, 255};
constexpr float NAME_SIZE = 22.f;
constexpr float PAYS_SIZE = 15.f;
constexpr float NAME_BELOW_TOP = 27.f;  // the name's centre under the area's top edge
constexpr float PAYS_ABOVE_BOTTOM = 14.f;
// A pair's area is narrower and lower: its words sit nearer the edges, clear of the stack.
constexpr float PAIR_NAME_SIZE = 17.f;
constexpr float PAIR_NAME_BELOW_TOP = 15.f;
constexpr float PAIR_PAYS_ABOVE_BOTTOM = 11.f;
// The rule line above the hands, centred on the felt in two short lines, so it stays clear of
// the city logo on the narrowest screens (5:4 shows only the middle 960 units).
constexpr float RULE_LINE_X = 683.f;
constexpr float RULE_LINE_Y = 620.f;
constexpr float RULE_LINE_SIZE = 19.f;
constexpr int FELT_TEXT_Z = 0;  // over the felt, under the stacks and the scoreboard
// The toggle lies on the rail between the chip tray and CLEAR, narrow enough for the
// tray's reach on 4:3 and 5:4 screens; where the row grows for a thumb, it steps left of it.
constexpr float TOGGLE_X = 350.f;
constexpr float TOGGLE_GAP = 12.f;  // at least, between the toggle and CLEAR
constexpr float TOGGLE_BOTTOM_GAP = 4.f;
// The theme's logo keeps this far left of the rule line.
constexpr float LOGO_GAP = 12.f;
constexpr float TOGGLE_Y = 40.f;
constexpr float TOGGLE_TEXT_SIZE = 13.f;
constexpr float AREA_TEXT_INSET = 4.f;  // between an area's words and its sides
constexpr float TOGGLE_TEXT_INSET = 6.f;  // between the words and the toggle's sides
constexpr const char* TOGGLE_OFF = "ui/Baccarat/rules_toggle.png";
constexpr const char* TOGGLE_ON = "ui/Baccarat/rules_toggle_on.png";

// The hands' names over their card places, in the hands' colours.
struct HandName {
    const char* id;
    const char* node;
    float x;
    engine::Color3B colour;
};
const HandName HAND_NAMES[] = {
    {"table.hand.player", "handNamePlayer", 483.f, engine::Color3B(159, 182, 255)},
    {"table.hand.banker", "handNameBanker", 883.f, engine::Color3B(255, 154, 168)},
};
constexpr float HAND_NAME_Y = 524.f;
constexpr float HAND_NAME_SIZE = 26.f;
constexpr float HAND_NAME_ROOM = 200.f;  // the card places' width

// The felt's words are at least the smallest text this screen may show.
engine::Label* feltText(const std::string& text, float size, const engine::Color3B& colour) {
    size = std::max(size, ScreenFit::minimumText());
    engine::Label* label = engine::Label::createWithTTF(text, FELT_FONT, size);
    label->setColor(colour);
    label->enableShadow({0, 0, 0, 200}, {1.5f, -1.5f}, 0);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    return label;
}

// A name longer than its area (a language's longer words) shrinks to the area's width, down to
// the smallest text, and takes a second line from there.
void fitFeltText(engine::Label* label, float room) {
    const float width = label->getContentSize().width;
    if (width <= room || width <= 0.f || room <= 0.f) return;
    const float least = std::min(1.f, ScreenFit::minimumText() / label->getTTFFontSize());
    const float scale = std::max(least, room / width);
    label->setScale(scale);
    if (width * scale > room) label->setDimensions(room / scale, 0.f);
}

// Keeps a word's box inside its area's height: the faces whose lines stand taller than the
// Latin one would otherwise reach past the area's bottom or top edge.
void keepInside(engine::Label* label, const engine::Rect& area) {
    const float half = label->getBoundingBox().size.height / 2;
    const float low = area.getMinY() + half, high = area.getMaxY() - half;
    label->setPositionY(low > high ? area.getMidY()
                                   : std::clamp(label->getPositionY(), low, high));
}

}  // namespace

void BaccaratGameScene::buildFeltLabels() {
    for (const BaccaratRules::BetAreaRow& row : BaccaratRules::BET_AREAS) {
        const engine::Rect& area = bets[row.id].area;
        const bool pair = area.size.width < 120.f;
        engine::Label* areaName =
            feltText(Text::get(TableTexts::areaNameId(row)), pair ? PAIR_NAME_SIZE : NAME_SIZE, GOLD_LIGHT);
        fitFeltText(areaName, area.size.width - 2 * AREA_TEXT_INSET);
        areaName->setName(std::string("areaName") + std::to_string(row.id));
        areaName->setPosition(area.getMidX(),
                              area.getMaxY() - (pair ? PAIR_NAME_BELOW_TOP : NAME_BELOW_TOP));
        keepInside(areaName, area);
        background->addChild(areaName, FELT_TEXT_Z);
        engine::Label* pays = feltText(Text::get(TableTexts::paysId(row, rules)), PAYS_SIZE, PAYS_WHITE);
        fitFeltText(pays, area.size.width - 2 * AREA_TEXT_INSET);
        pays->setName(std::string("areaPays") + std::to_string(row.id));
        pays->setPosition(area.getMidX(),
                          area.getMinY() + (pair ? PAIR_PAYS_ABOVE_BOTTOM : PAYS_ABOVE_BOTTOM));
        keepInside(pays, area);
        background->addChild(pays, FELT_TEXT_Z);
        paysLabels[row.id] = pays;
    }
    // Each hand's name above its card places.
    for (const HandName& hand : HAND_NAMES) {
        engine::Label* handName = feltText(Text::get(hand.id), HAND_NAME_SIZE, hand.colour);
        handName->enableShadow({10, 20, 48, 230}, {2.f, -2.f}, 0);
        fitFeltText(handName, HAND_NAME_ROOM);
        handName->setName(hand.node);
        handName->setPosition(hand.x, HAND_NAME_Y);
        background->addChild(handName, FELT_TEXT_Z);
    }
    rulesLine = feltText("", RULE_LINE_SIZE, GOLD_LIGHT);
    rulesLine->setName("rulesLine");
    rulesLine->setPosition(RULE_LINE_X, RULE_LINE_Y);
    background->addChild(rulesLine, FELT_TEXT_Z);
    // The theme's logo stays left of the rule line under either rules, shrunk on a screen too
    // narrow for both side by side.
    float ruleLeft = RULE_LINE_X;
    for (TableRules shown : {TableRules::Standard, TableRules::NoCommission}) {
        rulesLine->setString(Text::get(TableTexts::rulesLineId(shown)));
        ruleLeft = std::min(ruleLeft, rulesLine->getBoundingBox().getMinX());
    }
    if (engine::Node* logo = background->getChildByName("logo")) {
        const float room = ruleLeft - LOGO_GAP - logo->getPositionX();
        const float width = logo->getContentSize().width;
        if (width > room && room > 0) logo->setScale(room / width);
    }
    refreshRulesLabels();
}

void BaccaratGameScene::refreshRulesLabels() {
    for (const BaccaratRules::BetAreaRow& row : BaccaratRules::BET_AREAS)
        if (engine::Label* pays = paysLabels[row.id]) {
            pays->setScale(1.f);
            pays->setDimensions(0.f, 0.f);
            pays->setString(Text::get(TableTexts::paysId(row, rules)));
            fitFeltText(pays, bets[row.id].area.size.width - 2 * AREA_TEXT_INSET);
            keepInside(pays, bets[row.id].area);
        }
    if (rulesLine) rulesLine->setString(Text::get(TableTexts::rulesLineId(rules)));
    if (rulesToggle) {
        const char* picture = rules == TableRules::NoCommission ? TOGGLE_ON : TOGGLE_OFF;
        rulesToggle->loadTextures(picture, picture, picture);
    }
    if (scoreboardView) scoreboardView->setRules(rules);
}

void BaccaratGameScene::placeRulesToggle() {
    rulesToggle = engine::Button::create(TOGGLE_OFF, TOGGLE_OFF, TOGGLE_OFF);
    rulesToggle->setName("noCommission");
    rulesToggle->setAnchorPoint({0.5f, 0.5f});
    rulesToggle->setPosition(TOGGLE_X, TOGGLE_Y);
    rulesToggle->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            onButtonPressed(sender, type);
        });
    const engine::Size size = rulesToggle->getContentSize();
    engine::Label* words =
        engine::Label::createWithTTF(Text::get("table.no_commission"), FELT_FONT, TOGGLE_TEXT_SIZE);
    words->setColor(PAYS_WHITE);
    words->enableShadow({0, 0, 0, 200}, {1.5f, -1.5f}, 0);
    words->setHorizontalAlignment(engine::TextHAlignment::Center);
    words->setName("noCommissionText");
    words->setPosition(size.width / 2, size.height / 2 + 1.f);
    // The words shrink to stay inside the toggle's picture, though never below the smallest
    // text this screen shows (the inset still leaves them room there); the toggle grows with
    // them where that smallest text is larger.
    const float wordsWidth = words->getContentSize().width;
    const float least = std::min(1.f, ScreenFit::minimumText() / TOGGLE_TEXT_SIZE);
    const float fit =
        wordsWidth > 0
            ? std::max(least, std::min(1.f, (size.width - 2 * TOGGLE_TEXT_INSET) / wordsWidth))
            : 1.f;
    words->setScale(fit);
    rulesToggle->addChild(words);
    rulesToggle->setScale(std::max(1.f, ScreenFit::minimumText() / (TOGGLE_TEXT_SIZE * fit)));
    background->addChild(rulesToggle);
    refreshRulesLabels();
}

void BaccaratGameScene::keepRulesToggleOffTheRow() {
    // Once the row has grown for a thumb: the toggle stays left of CLEAR and, grown, above
    // the screen's bottom edge.
    rulesToggle->setPositionY(
        std::max(TOGGLE_Y, rulesToggle->getBoundingBox().size.height / 2 + TOGGLE_BOTTOM_GAP));
    const engine::Rect toggle = rulesToggle->getBoundingBox();
    float rowLeft = toggle.getMaxX() + TOGGLE_GAP;
    for (engine::Button* button : buttons) {
        const engine::Rect box = button->getBoundingBox();
        rowLeft = std::min(rowLeft, buttonsNode->convertToWorldSpace(box.origin).x);
    }
    const float overlap = toggle.getMaxX() + TOGGLE_GAP - rowLeft;
    if (overlap > 0) rulesToggle->setPositionX(rulesToggle->getPositionX() - overlap);
}

bool BaccaratGameScene::setNoCommission(bool on) {
    if (isRoundInProgress()) return false;
    rules = on ? TableRules::NoCommission : TableRules::Standard;
    storeNoCommission(context->profile(), on);
    saveProfile();
    refreshRulesLabels();
    return true;
}
