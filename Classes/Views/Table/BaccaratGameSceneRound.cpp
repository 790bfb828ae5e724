// One round at the table, from the accepted deal to the controls coming back: the deal and
// the drawing rules with the timing the player sees, the outcome, the chips' flights, and the
// effects the session hands back from the deal and the settlement (level-up overlay,
// interstitial, rating prompt).
#include "Host/AdmobChartboost.h"
#include "Host/AudioManager.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"
#include "Logic/Support/FormatWithCommas.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Support/Text.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/Caption.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/ShapeNode.h"
#include "Views/UI/TopBar.h"
#include "Views/UI/UIConstants.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

namespace {

// The round's timeline, in seconds. The four cards leave at DEAL_INTERVAL apart from the deal.
constexpr float DEAL_INTERVAL = 0.5f;
constexpr float PLAYER_POINTS_AT = 0.5f;  // after the deal
constexpr float BANKER_POINTS_AT = 1.0f;
constexpr float THIRD_CARDS_AT = 2.0f;
constexpr float BANNER_IN = 0.25f;  // the outcome's banner grows in, holds, fades out
constexpr float BANNER_HOLD = 1.0f;
constexpr float BANNER_OUT = 0.12f;
constexpr float SETTLEMENT_AFTER_OUTCOME = 1.5f;
constexpr float SWEEP_DELAY = 1.5f;  // the cards leave this long after the settlement
constexpr float CONTROLS_AFTER_SETTLEMENT = 2.0f;
// The shoe's end: from the sweep, its summary and a shuffle; the controls come back after it,
// 1 s later than after any other round.
constexpr float NEW_SHOE_SECONDS = 1.5f;
constexpr int SHUFFLE_CARDS = 6;
constexpr float WIN_SPEED = 1000.f;           // points per second of a winning stack
constexpr float PUSH_OR_LOSS_SPEED = 2000.f;  // returned and lost stacks leave faster
constexpr int BANNER_Z = 50;
// The round's net rises over the table at the settlement and fades.
constexpr float RESULT_IN = 0.2f;
constexpr float RESULT_RISE = 1.0f;
constexpr float RESULT_OUT = 0.4f;
constexpr float RESULT_RISE_BY = 8.f;  // stays in the gap between the areas and the buttons
constexpr float RESULT_FONT_SIZE = 60.f;
constexpr int RESULT_Z = 60;
// Fast deal runs everything from the deal to the controls coming back at twice the speed.
constexpr float FAST_PACE = 0.5f;
// The timeline goes on this long after a squeezed card has turned.
constexpr float AFTER_SQUEEZE = 0.5f;
// Every card of a phase still face down (the first two cards of each hand, then the third
// cards) turns this long after the phase's first card is ready to be squeezed.
constexpr float SQUEEZE_PHASE_SECONDS = 8.f;
// The banner keeps this far from the cards below it and the top bar above it.
constexpr float BANNER_MARGIN = 8.f;
// The areas' marks: a winning area glows, a pushed one says so, from the outcome to the sweep.
constexpr int AREA_MARK_Z = 40;
constexpr float GLOW_IN = 0.2f;
constexpr float GLOW_FRAME = 6.f;
const engine::Color4B GLOW_FRAME_COLOUR(255, 226, 120, 255);
const engine::Color4B GLOW_FILL_COLOUR(255, 226, 120, 70);
constexpr float PUSH_FONT_SIZE = 30.f;

// The content box of `node` in the coordinates of `space`.
engine::Rect boxIn(const engine::Node* space, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = space->convertToNodeSpace(node->convertToWorldSpace({0.f, 0.f}));
    const engine::Vec2 b =
        space->convertToNodeSpace(node->convertToWorldSpace({size.width, size.height}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

constexpr int ROUNDS_PER_INTERSTITIAL = TableSession::ROUNDS_PER_INTERSTITIAL;

struct Announcement {
    const char* banner;
    const char* words;  // laid over the banner's ribbon
    const char* sound;
};

// By Outcome.
constexpr Announcement ANNOUNCEMENTS[] = {
    {"ui/Baccarat/player_win.png", "table.banner.player_wins", "music/Sounds/player_win"},
    {"ui/Baccarat/banker_win.png", "table.banner.banker_wins", "music/Sounds/banker_win"},
    {"ui/Baccarat/tie.png", "table.banner.tie", "music/Sounds/tie"},
};

const Announcement& announcementFor(Outcome winner) {
    return ANNOUNCEMENTS[static_cast<std::size_t>(winner)];
}

}  // namespace

std::string BaccaratGameScene::roundResultText(const BaccaratRound& round) {
    bool everyStakePushed = true;
    for (const BaccaratRules::AreaSettlement& area : round.settlement.areas)
        if (area.fate != BaccaratRules::BetFate::NoStake &&
            area.fate != BaccaratRules::BetFate::Pushed)
            everyStakePushed = false;
    // What came back less what was staked; the level-up bonus has its own overlay.
    const int64_t net = round.settlement.credit - round.totalStake();
    if (net == 0 && everyStakePushed) return Text::get("table.result.push");
    if (net > 0) return "+" + Text::number(net);
    // A true minus sign, as wide as the plus, not a hyphen.
    if (net < 0) return "\u2212" + Text::number(-net);
    return "0";
}

int BaccaratGameScene::getSpinningCount() const {
    return context->getSpinningCount();
}

void BaccaratGameScene::setSpinningCount(int count) {
    context->setSpinningCount(((count % ROUNDS_PER_INTERSTITIAL) + ROUNDS_PER_INTERSTITIAL) %
                              ROUNDS_PER_INTERSTITIAL);
}

void BaccaratGameScene::increasePlayerValues(int64_t coins, int, unsigned int experience, bool) {
    PlayerProfile* profile = &context->profile();
    profile->addCoins(coins);
    profile->addExperience(static_cast<int>(experience));
}

// The total was checked against the balance by deal(); the round record sums the same stakes.
void BaccaratGameScene::startRound(int64_t) {
    PlayerProfile* profile = &context->profile();
    // The table preferences hold for a whole round: read once, at its deal.
    pace = settingOn(*profile, ProfileKeys::SETTINGS_FAST_DEAL) ? FAST_PACE : 1.f;
    squeezeCards = settingOn(*profile, ProfileKeys::SETTINGS_SQUEEZE);
    playerHand->setPace(pace);
    bankerHand->setPace(pace);

    BaccaratRules::Stakes stakes{};
    for (const auto& bet : bets) stakes[bet.type] = bet.token ? bet.token->getTotalValue() : 0;
    session.deal(table, stakes, rules, themeName);
    enableInput(false);
    newRound();
}

void BaccaratGameScene::showLevelUp() {
    // Made before the experience is added, so the overlay reads the level being left.
    if (CongratulationsView* overlay =
            CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}, *context))
        overlay->show(this);
}

void BaccaratGameScene::saveProfile() {
    context->profile().Save(PROFILE_FILE_NAME);
}

float BaccaratGameScene::paced(float seconds) const {
    return seconds * pace;
}

void BaccaratGameScene::after(float seconds, std::function<void()> then) {
    runAction(
        Sequence::create({DelayTime::create(paced(seconds)), CallFunc::create(std::move(then))}));
}

void BaccaratGameScene::dealCard(BaccaratHand* hand, float delay, std::function<void()> onDone) {
    hand->Hit(delay, std::move(onDone), false);
}

void BaccaratGameScene::squeeze(BaccaratHand* hand, int index, std::function<void()> then) {
    auto opened = [this, hand, then = std::move(then)] {
        squeezingHand = nullptr;
        if (faceDownCards() == 0) openButton->setVisible(false);
        hand->showPoints(true);
        after(AFTER_SQUEEZE, then);
    };
    // Turned already (a tap, OPEN ALL or the phase's timer): the round goes on.
    if (hand->isCardOpen(index)) {
        opened();
        return;
    }
    hand->squeezeCard(
        index,
        [this, hand] {
            showOpenButton(hand);
            startSqueezePhase();
        },
        std::move(opened));
}

void BaccaratGameScene::startSqueezePhase() {
    if (squeezePhaseRunning) return;
    squeezePhaseRunning = true;
    const int phase = ++squeezePhase;
    // Unpaced: the player's own time to look, whatever the deal's pace.
    runAction(
        Sequence::create({DelayTime::create(SQUEEZE_PHASE_SECONDS), CallFunc::create([this, phase] {
                              if (phase == squeezePhase) openAllCards();
                          })}));
}

int BaccaratGameScene::faceDownCards() const {
    int down = 0;
    for (const BaccaratHand* hand : {playerHand, bankerHand})
        for (int i = 0; i < hand->getCardCount(); ++i) down += hand->isCardOpen(i) ? 0 : 1;
    return down;
}

void BaccaratGameScene::openAllCards() {
    squeezePhaseRunning = false;
    ++squeezePhase;
    // The card being squeezed last: its turn moves the round on, and the others are open by then.
    for (BaccaratHand* hand : {playerHand, bankerHand})
        for (int i = 0; i < hand->getCardCount(); ++i)
            if (!(hand == squeezingHand && i == hand->getSqueezedCard())) hand->openCard(i);
    if (squeezingHand) squeezingHand->openCard(squeezingHand->getSqueezedCard());
}

void BaccaratGameScene::showOpenButton(BaccaratHand* hand) {
    squeezingHand = hand;
    // Between the two hands, clear of the cards, the bet areas and the scoreboard strip at
    // the left; one card is squeezed at a time, so one place serves both hands.
    openButton->setPosition((playerHand->getPositionX() + bankerHand->getPositionX()) / 2,
                            hand->getPositionY());
    openButton->setVisible(true);
}

void BaccaratGameScene::newRound() {
    ++squeezePhase;
    squeezePhaseRunning = false;
    dealCard(playerHand, paced(0 * DEAL_INTERVAL), nullptr);
    dealCard(bankerHand, paced(1 * DEAL_INTERVAL), nullptr);
    if (squeezeCards) {
        // Each hand's second card lands face down; the Player's is squeezed first, and
        // each hand's points show once its cards are open.
        playerHand->Hit(paced(2 * DEAL_INTERVAL), nullptr, true);
        bankerHand->Hit(paced(3 * DEAL_INTERVAL), nullptr, true);
        squeeze(playerHand, 1, [this] { squeeze(bankerHand, 1, [this] { playRound(); }); });
        return;
    }
    dealCard(playerHand, paced(2 * DEAL_INTERVAL), nullptr);
    dealCard(bankerHand, paced(3 * DEAL_INTERVAL), nullptr);

    runAction(Sequence::create({DelayTime::create(paced(PLAYER_POINTS_AT)),
                                CallFunc::create([this] { playerHand->showPoints(true); }),
                                DelayTime::create(paced(BANKER_POINTS_AT - PLAYER_POINTS_AT)),
                                CallFunc::create([this] { bankerHand->showPoints(true); }),
                                DelayTime::create(paced(THIRD_CARDS_AT - BANKER_POINTS_AT)),
                                CallFunc::create([this] { playRound(); })}));
}

void BaccaratGameScene::dealThirdCard(BaccaratHand* hand, std::function<void()> then) {
    if (!squeezeCards) {
        dealCard(hand, 0.0f, std::move(then));
        return;
    }
    hand->showPoints(false);
    hand->Hit(0.0f, nullptr, true);
    squeeze(hand, hand->getCardCount() - 1, std::move(then));
}

void BaccaratGameScene::playRound() {
    const BaccaratRound& round = table.currentRound();
    auto decide = [this] {
        const BaccaratRound& dealt = table.currentRound();
        checkWinOrLose(dealt.playerPoints, dealt.bankerPoints);
    };
    // The first cards' phase is over; its timer must not reach the third cards.
    ++squeezePhase;
    squeezePhaseRunning = false;
    if (squeezeCards && round.playerDrew && round.bankerDrew) {
        // Squeezed, the third cards are one phase: both land face down, then turn in order.
        for (BaccaratHand* hand : {playerHand, bankerHand}) hand->showPoints(false);
        playerHand->Hit(0.0f, nullptr, true);
        bankerHand->Hit(paced(DEAL_INTERVAL), nullptr, true);
        squeeze(playerHand, 2, [this, decide] { squeeze(bankerHand, 2, decide); });
        return;
    }
    // Each third card is shown once the one before it has landed (or been squeezed open).
    if (round.playerDrew) {
        const bool bankerDrew = round.bankerDrew;
        dealThirdCard(playerHand, [this, bankerDrew, decide] {
            if (bankerDrew)
                dealThirdCard(bankerHand, decide);
            else
                decide();
        });
    } else if (round.bankerDrew) {
        dealThirdCard(bankerHand, decide);
    } else {
        decide();
    }
}

void BaccaratGameScene::checkWinOrLose(int playerPoints, int bankerPoints) {
    ++squeezePhase;
    squeezePhaseRunning = false;
    const Outcome winner = BaccaratRules::roundWinner(playerPoints, bankerPoints);
    history.push_front(winner);
    rebuildHistory();
    recordOnScoreboard();

    const Announcement& said = announcementFor(winner);
    context->audio().PlaySoundEffect(said.sound, false);
    engine::Sprite* banner = engine::Sprite::create(said.banner);
    // The ribbon's face: 45 points in from each side, 40 down from the top, 90 tall.
    const engine::Size drawn = banner->getContentSize();
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(banner, Text::get(said.words), {drawn.width / 2, drawn.height - 40 - 45},
                 {drawn.width - 90 - 48, 62}, 54, ribbon, "words");
    banner->setCascadeOpacityEnabled(true);
    const engine::Size felt = background->getContentSize();
    // Above both hands, under the top bar: the cards and their points stay in sight. A banner
    // taller than the room there shrinks to fit.
    float handsTop = 0.f;
    for (const BaccaratHand* hand : {playerHand, bankerHand}) {
        for (const engine::Sprite* sprite : hand->getCardSprites())
            handsTop = std::max(handsTop, boxIn(background, sprite).getMaxY());
        if (hand->getPointsPlate()->isVisible())
            handsTop = std::max(handsTop, boxIn(background, hand->getPointsPlate()).getMaxY());
    }
    const float ceiling = topBar ? boxIn(background, topBar).getMinY() : felt.height;
    const float room = ceiling - handsTop - 2 * BANNER_MARGIN;
    const float height = banner->getContentSize().height;
    const float bannerScale = height > room && room > 0 ? room / height : 1.f;
    banner->setPosition(felt.width / 2, handsTop + BANNER_MARGIN + height * bannerScale / 2);
    banner->setOpacity(0);
    banner->setScale(0.5f * bannerScale);
    banner->setName("banner");
    background->addChild(banner, BANNER_Z);
    banner->runAction(
        Sequence::create({engine::EaseSineIn::create(engine::Spawn::create(
                              {engine::ScaleTo::create(paced(BANNER_IN), bannerScale),
                               engine::FadeIn::create(paced(BANNER_IN))})),
                          DelayTime::create(paced(BANNER_HOLD)),
                          engine::EaseSineOut::create(engine::FadeOut::create(paced(BANNER_OUT))),
                          engine::RemoveSelf::create()}));

    markAreas(table.currentRound());
    after(SETTLEMENT_AFTER_OUTCOME, [this, winner] { cleanTable(winner); });
}

void BaccaratGameScene::markAreas(const BaccaratRound& round) {
    // Every area as if one coin lay on it, so an empty winning area glows too.
    BaccaratRules::Stakes everyArea{};
    everyArea.fill(1);
    const BaccaratRules::Settlement fates =
        BaccaratRules::settleBets(round.facts(), round.rules, everyArea);
    const float shown = paced(SETTLEMENT_AFTER_OUTCOME + SWEEP_DELAY);
    for (const auto& bet : bets) {
        const int type = bet.type;
        const BaccaratRules::BetFate fate = fates.areas[bet.type].fate;
        engine::Node* mark = nullptr;
        if (fate == BaccaratRules::BetFate::Won) {
            ShapeNode* glow = ShapeNode::create();
            const engine::Rect box(0.f, 0.f, bet.area.size.width, bet.area.size.height);
            glow->rect(box, GLOW_FILL_COLOUR);
            glow->frame(box, GLOW_FRAME, GLOW_FRAME_COLOUR);
            glow->setPosition(bet.area.origin);
            glow->setName("glow" + std::to_string(type));
            mark = glow;
        } else if (fate == BaccaratRules::BetFate::Pushed) {
            engine::Label* push =
                engine::Label::createWithTTF(Text::get("table.push"), "fonts/Berlin.ttf", PUSH_FONT_SIZE);
            push->enableShadow({0, 0, 0, 220}, {2, -2}, 0);
            push->setAnchorPoint({0.5f, 0.5f});
            push->setPosition(bet.centre());
            push->setName("push" + std::to_string(type));
            mark = push;
        }
        if (!mark) continue;
        mark->setCascadeOpacityEnabled(true);
        mark->setOpacity(0);
        background->addChild(mark, AREA_MARK_Z);
        mark->runAction(Sequence::create({engine::FadeIn::create(paced(GLOW_IN)),
                                          DelayTime::create(std::max(0.f, shown - paced(GLOW_IN))),
                                          engine::RemoveSelf::create()}));
    }
}

void BaccaratGameScene::showRoundResult(const BaccaratRound& round) {
    const std::string text = roundResultText(round);
    engine::Label* result =
        engine::Label::createWithTTF(text, "fonts/Berlin.ttf", RESULT_FONT_SIZE);
    result->setName("roundResult");
    const int64_t net = round.settlement.credit - round.totalStake();
    result->setColor(net > 0   ? engine::Color3B(247, 227, 138)
                     : net < 0 ? engine::Color3B(255, 128, 120)
                               : engine::Color3B(255, 255, 255));
    result->enableShadow({0, 0, 0, 220}, {3, -3}, 0);
    // Where the stake stood, now gone with the stacks: between the areas and the buttons,
    // clear of every card.
    result->setPosition(background->convertToNodeSpace(
        buttonsNode->convertToWorldSpace(stakeLabel->getPosition())));
    result->setOpacity(0);
    result->setScale(0.6f);
    background->addChild(result, RESULT_Z);
    result->runAction(Sequence::create(
        {engine::EaseSineOut::create(
             engine::Spawn::create({engine::ScaleTo::create(paced(RESULT_IN), 1.0f),
                                    engine::FadeIn::create(paced(RESULT_IN))})),
         engine::MoveBy::create(paced(RESULT_RISE), engine::Vec2(0.f, RESULT_RISE_BY)),
         engine::FadeOut::create(paced(RESULT_OUT)), engine::RemoveSelf::create()}));
}

void BaccaratGameScene::cleanTable(Outcome) {
    const BaccaratRound& round = table.currentRound();
    const BaccaratRules::Settlement& settled = round.settlement;
    // Chip flights are speeds: a faster pace divides their durations.
    for (auto& bet : bets) {
        if (!bet.token) continue;
        const BaccaratRules::AreaSettlement& area = settled.areas[bet.type];
        if (area.fate == BaccaratRules::BetFate::Won)
            sendStackAway(bet.token, toPlayer(), WIN_SPEED / pace);
        else if (area.goesToPlayer())
            sendStackAway(bet.token, toPlayer(), PUSH_OR_LOSS_SPEED / pace);
        else
            sendStackAway(bet.token, toHouse(), PUSH_OR_LOSS_SPEED / pace);
        bet.token = nullptr;
    }
    refreshStake();
    showRoundResult(round);
    playerHand->removeCards(paced(SWEEP_DELAY), true);
    bankerHand->removeCards(paced(SWEEP_DELAY), true);

    // Only a verifiable shoe has a seed to reveal; one laid by hand just ends.
    const bool revealed = round.shoeNumber != 0;
    const TableSession::SettlementEffects settledEffects = session.settle(table);
    engine::log("hackyhack: BaccaratGameScene --> round is finished!");

    // The round that ended the shoe: its summary shows while the controls are off, and the
    // strip starts over with the new shoe when they come back.
    float controlsAfter = CONTROLS_AFTER_SETTLEMENT;
    if (settledEffects.shoeRevealed) {
        const ShoeStatistics ended = scoreboard.getStatistics();
        after(SWEEP_DELAY, [this, ended, revealed] { showShoeEnd(ended, revealed); });
        controlsAfter = SWEEP_DELAY + NEW_SHOE_SECONDS;
    }

    if (settledEffects.showInterstitial) {
        context->ads().showInterstitialAdmob();
    } else if (settledEffects.askForRating) {
        if (RatemeAlert* alert = RatemeAlert::create(Text::get("alert.rateme"), *context))
            alert->show(this);
    }

    after(controlsAfter, [this] {
        showNextRoundOdds();
        enableInput(true);
    });
}

void BaccaratGameScene::showShoeEnd(const ShoeStatistics& ended, bool revealed) {
    const engine::Size felt = background->getContentSize();
    const engine::Vec2 centre(felt.width / 2, (playerHand->getPositionY() + felt.height / 2) / 2);
    // A shuffle: card backs riffling in the middle of the table.
    for (int i = 0; i < SHUFFLE_CARDS; ++i) {
        engine::Sprite* back = engine::Sprite::create("ui/Cards/card.png");
        if (!back) continue;
        back->setName("shuffleCard");
        const float side = i % 2 ? 1.f : -1.f;
        back->setPosition(centre + engine::Vec2(0.f, 70.f));
        back->setRotation(side * 8.f);
        background->addChild(back, BANNER_Z - 1);
        const float step = paced(NEW_SHOE_SECONDS) / 6.f;
        back->runAction(
            Sequence::create({DelayTime::create(step * 0.2f * static_cast<float>(i)),
                              engine::MoveBy::create(step, engine::Vec2(side * 60.f, 0.f)),
                              engine::MoveBy::create(step, engine::Vec2(-side * 60.f, 0.f)),
                              engine::MoveBy::create(step, engine::Vec2(side * 60.f, 0.f)),
                              engine::MoveBy::create(step, engine::Vec2(-side * 60.f, 0.f)),
                              engine::FadeOut::create(step), engine::RemoveSelf::create()}));
    }
    engine::Sprite* box = engine::Sprite::create("ui/Roulette/result_back.png");
    if (!box) return;
    box->setName("newShoe");
    box->setCascadeOpacityEnabled(true);
    const engine::Size size = box->getContentSize();
    engine::Label* title =
        engine::Label::createWithTTF(Text::get("table.new_shoe.title"), "fonts/Berlin.ttf", 34);
    title->setName("newShoeTitle");
    title->setPosition(size.width / 2, size.height * 0.72f);
    box->addChild(title);
    std::string summary = Text::plural("table.new_shoe.summary", ended.rounds,
                                       {{"banker", Text::number(ended.bankerWins)},
                                        {"player", Text::number(ended.playerWins)},
                                        {"tie", Text::number(ended.ties)}});
    if (revealed) summary += "\n" + Text::get("table.new_shoe.revealed");
    engine::Label* text = engine::Label::createWithTTF(
        summary, "fonts/Berlin.ttf", 20, engine::Size(0.9f * size.width, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setName("newShoeSummary");
    text->setPosition(size.width / 2, size.height * 0.34f);
    box->addChild(text);
    box->setPosition(centre - engine::Vec2(0.f, 40.f));
    box->setOpacity(0);
    background->addChild(box, BANNER_Z);
    box->runAction(Sequence::create(
        {engine::FadeIn::create(paced(0.15f)), DelayTime::create(paced(NEW_SHOE_SECONDS - 0.3f)),
         engine::FadeOut::create(paced(0.15f)), engine::RemoveSelf::create()}));
}
