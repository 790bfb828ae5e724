// Betting at the table: chips dropped on and tapped off the five areas, clear, rebet, and
// the checks a deal must pass before the round starts.
#include <cmath>

#include "Host/AudioManager.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/CoinMath.h"
#include "Logic/Support/FormatWithCommas.h"
#include "Logic/Support/Text.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/Caption.h"
#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using engine::Vec2;

namespace {

constexpr const char* CHIP_SOUND = "music/Sounds/effect";
constexpr const char* SELECT_SOUND = "music/SlotsSound/TapBt";
// The middle of the words beside the not-enough notice's coin.
constexpr float NOTICE_WORDS_X = 320.f;
constexpr float CHIP_SPEED = 1000.f;  // points per second
constexpr int NOTICE_Z = 100;

}  // namespace

Vec2 BaccaratGameScene::toPlayer() const {
    return {background->getContentSize().width / 2, -100.f};
}

Vec2 BaccaratGameScene::toHouse() const {
    const engine::Size felt = background->getContentSize();
    return {felt.width / 2, felt.height + 100.f};
}

bool BaccaratGameScene::onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* token) {
    switch (event) {
        case CoinToken::TOKEN_EVENT_DROPPED:
            return dropToken(token);
        case CoinToken::TOKEN_EVENT_STACK_TAPPED:
            return tapStack(token);
        case CoinToken::TOKEN_EVENT_SOURCE_TAPPED:
            return tapTrayChip(token);
        default:
            return false;
    }
}

bool BaccaratGameScene::dropToken(CoinToken* copy) {
    if (!copy) return false;
    const Vec2 p = copy->convertToWorldSpaceAR(Vec2());
    // Areas are walked in the table's order, so a point on a shared border goes to the
    // earlier one.
    BaccaratBet* target = nullptr;
    for (auto& bet : bets) {
        if (bet.area.containsPoint(p)) {
            target = &bet;
            break;
        }
    }
    if (!target) return false;

    if (!target->token) {
        engine::RefPtr<CoinToken> held(copy);
        copy->stopAllActions();
        copy->removeFromParentAndCleanup(false);
        background->addChild(copy);
        copy->setPosition(target->centre());
        copy->setType(CoinToken::TOKEN_TYPE_STACK);
        copy->setCallback(
            [this](CoinToken::CoinTokenEvent e, CoinToken* t) { return onTokenAction(e, t); });
        target->token = copy;
    } else {
        target->token->addToken(copy->getTotalValue(), copy->getSkin(), copy->getSourceToken());
        copy->stopAllActions();
        copy->removeFromParent();
    }
    refreshStake();
    return true;
}

bool BaccaratGameScene::tapStack(CoinToken* stack) {
    if (!stack || isRoundInProgress()) return false;
    BaccaratBet* found = nullptr;
    for (auto& bet : bets) {
        if (bet.token == stack) {
            found = &bet;
            break;
        }
    }
    // With a chip selected a tap on a stack adds to it, like a tap on the felt around it.
    if (selectedChip && found) {
        placeSelectedChip(*found);
        return false;  // the stack's own money sound is for chips coming back
    }
    if (stack->popToken() && found) found->token = nullptr;
    refreshStake();
    return true;
}

bool BaccaratGameScene::tapTrayChip(CoinToken* chip) {
    if (!chip || isRoundInProgress()) return false;
    if (selectedChip) selectedChip->setSelected(false);
    selectedChip = selectedChip == chip ? nullptr : chip;
    if (selectedChip) selectedChip->setSelected(true);
    context->audio().PlaySoundEffect(SELECT_SOUND, false);
    return true;
}

void BaccaratGameScene::placeSelectedChip(const BaccaratBet& area) {
    if (!selectedChip || selectedChip->getEntries().empty()) return;
    const CoinToken::Entry& chip = selectedChip->getEntries().front();
    // The same chip a drag would carry, let go at the area's centre.
    CoinToken* copy =
        CoinToken::create(chip.value, CoinToken::TOKEN_TYPE_DISPLAY, chip.skin, selectedChip);
    if (!copy) return;
    copy->setPosition(area.centre());
    background->addChild(copy);
    if (dropToken(copy)) {
        context->audio().PlaySoundEffect(CHIP_SOUND, false);
    } else {
        copy->removeFromParent();
    }
}

const BaccaratGameScene::BaccaratBet* BaccaratGameScene::areaAt(const Vec2& point) const {
    // The open board hides what lies under it (on a phone, the bet areas too).
    if (scoreboardView && scoreboardView->boardCover().containsPoint(point)) return nullptr;
    for (const auto& bet : bets)
        if (bet.area.containsPoint(point)) return &bet;
    return nullptr;
}

void BaccaratGameScene::listenForAreaTaps() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The felt hears last: stacks, chips and buttons lying on it take their own touches.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        tappedArea = nullptr;
        if (!selectedChip || isRoundInProgress() || !tokensNode->isVisible()) return false;
        tappedArea = areaAt(touch->getLocation());
        return tappedArea != nullptr;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        const BaccaratBet* began = tappedArea;
        tappedArea = nullptr;
        if (began && areaAt(touch->getLocation()) == began && selectedChip && !isRoundInProgress())
            placeSelectedChip(*began);
    };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { tappedArea = nullptr; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, background);
}

int64_t BaccaratGameScene::getStakeTotal() const {
    int64_t total = 0;
    for (const auto& bet : bets)
        if (bet.token) total = saturatingAdd(total, bet.token->getTotalValue());
    return total;
}

void BaccaratGameScene::refreshStake() {
    refreshBetButtons();
    if (!stakeLabel) return;
    const int64_t total = getStakeTotal();
    stakeLabel->setVisible(total > 0);
    stakeLabel->setString(Text::format("table.stake", {{"amount", Text::number(total)}}));
}

bool BaccaratGameScene::canRebet() const {
    bool anyLastBet = false;
    bool sameAsLaid = true;
    for (const auto& bet : bets) {
        const int64_t wanted = lastBets[bet.type];
        const int64_t laid = bet.token ? bet.token->getTotalValue() : 0;
        anyLastBet = anyLastBet || wanted > 0;
        sameAsLaid = sameAsLaid && wanted == laid;
    }
    return anyLastBet && !sameAsLaid;
}

void BaccaratGameScene::refreshBetButtons() {
    if (!clearButton || !rebetButton) return;
    const bool clearActs = controlsOn && getStakeTotal() > 0;
    const bool rebetActs = controlsOn && canRebet();
    for (auto [button, acts] :
         {std::pair{clearButton, clearActs}, std::pair{rebetButton, rebetActs}}) {
        button->setEnabled(acts);
        button->setOpacity(acts ? 255 : 127);
    }
}

void BaccaratGameScene::sendStackAway(CoinToken* stack, const Vec2& to, float speed) {
    // A re-laid stack may still be flying in: its new course replaces the old one.
    stack->stopAllActions();
    const float duration = stack->getPosition().distance(to) / speed;
    stack->runAction(
        engine::Sequence::create({engine::MoveTo::create(duration, to),
                                  engine::CallFunc::create([audio = &context->audio()] {
                                      audio->PlaySoundEffect(CHIP_SOUND, false);
                                  }),
                                  engine::RemoveSelf::create()}));
}

void BaccaratGameScene::clearBets() {
    for (auto& bet : bets) {
        if (!bet.token) continue;
        sendStackAway(bet.token, toPlayer(), CHIP_SPEED);
        bet.token = nullptr;
    }
    refreshStake();
}

void BaccaratGameScene::rebet() {
    for (auto& bet : bets) {
        if (bet.token) {
            sendStackAway(bet.token, toPlayer(), CHIP_SPEED);
            bet.token = nullptr;
        }
        const int64_t last = lastBets[bet.type];
        if (last <= 0) continue;
        CoinToken* stack = CoinToken::create(last, CoinToken::TOKEN_TYPE_STACK,
                                             CoinToken::TOKEN_SKIN_3, tokens.front());
        if (!stack) continue;
        const Vec2 start = toPlayer();
        stack->setPosition(start);
        background->addChild(stack);
        stack->setCallback(
            [this](CoinToken::CoinTokenEvent e, CoinToken* t) { return onTokenAction(e, t); });
        const float duration = start.distance(bet.centre()) / CHIP_SPEED;
        stack->runAction(
            engine::Sequence::create({engine::MoveTo::create(duration, bet.centre()),
                                      engine::CallFunc::create([audio = &context->audio()] {
                                          audio->PlaySoundEffect(CHIP_SOUND, false);
                                      })}));
        bet.token = stack;
    }
    refreshStake();
}

void BaccaratGameScene::deal() {
    // Back released in this same frame (a second finger) has already asked for the loading
    // screen: a round started now would be thrown away with its stakes.
    if (engine::Director::getInstance()->getNextScene()) return;
    int64_t total = 0;
    for (auto& bet : bets) {
        const int64_t stake = bet.token ? bet.token->getTotalValue() : 0;
        total = saturatingAdd(total, stake);
        lastBets[bet.type] = stake;
    }
    if (total == 0) {
        refreshBetButtons();
        showPlaceBet();
        return;
    }
    if (total > context->profile().getCoins()) {
        showNotEnoughView();
        return;
    }
    startRound(total);
}

void BaccaratGameScene::showNotice(engine::Node* notice) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    notice->setPosition(win.width / 2, win.height / 2);
    notice->setOpacity(0);
    addChild(notice, NOTICE_Z);
    notice->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.2f), engine::DelayTime::create(1.3f),
                                  engine::FadeOut::create(0.2f), engine::RemoveSelf::create()}));
}

void BaccaratGameScene::showPlaceBet() {
    engine::Sprite* box = engine::Sprite::create("ui/Roulette/result_back.png");
    box->setCascadeOpacityEnabled(true);
    box->setName("placeBetNotice");
    const engine::Size size = box->getContentSize();
    engine::Label* text = engine::Label::createWithTTF(
        Text::get("table.place_bet"), "fonts/Berlin.ttf", 36, engine::Size(0.8f * size.width, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(size.width / 2, size.height / 2);
    box->addChild(text);
    showNotice(box);
}

void BaccaratGameScene::showNotEnoughView() {
    engine::Sprite* box = engine::Sprite::create("ui/MainMenu/NotEnoughGold.png");
    box->setName("notEnoughNotice");
    box->setCascadeOpacityEnabled(true);
    // Right of the picture's coin: the title, and under it what the player can do.
    Caption::Style title;
    title.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(box, Text::get("table.not_enough.title"), {NOTICE_WORDS_X, 102}, {400, 44}, 36,
                 title, "title");
    Caption::add(box, Text::get("table.not_enough.hint"), {NOTICE_WORDS_X, 58}, {400, 30}, 22,
                 {}, "hint");
    showNotice(box);
}
