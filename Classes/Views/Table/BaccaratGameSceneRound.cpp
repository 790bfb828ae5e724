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
#include "Views/Cards/BaccaratHand.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/UIConstants.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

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
constexpr float WIN_SPEED = 1000.f;           // points per second of a winning stack
constexpr float PUSH_OR_LOSS_SPEED = 2000.f;  // returned and lost stacks leave faster
constexpr int BANNER_Z = 50;
// The round's net rises over the table at the settlement and fades.
constexpr float RESULT_IN = 0.2f;
constexpr float RESULT_RISE = 1.0f;
constexpr float RESULT_OUT = 0.4f;
constexpr float RESULT_RISE_BY = 30.f;
constexpr float RESULT_FONT_SIZE = 72.f;
constexpr int RESULT_Z = 60;
// Fast deal runs everything from the deal to the controls coming back at twice the speed.
constexpr float FAST_PACE = 0.5f;
// The timeline goes on this long after a squeezed card has turned.
constexpr float AFTER_SQUEEZE = 0.5f;
constexpr int ROUNDS_PER_INTERSTITIAL = TableSession::ROUNDS_PER_INTERSTITIAL;

struct Announcement {
    const char* banner;
    const char* sound;
};

// By Outcome.
constexpr Announcement ANNOUNCEMENTS[] = {
    {"ui/Baccarat/player_win.png", "music/Sounds/player_win"},
    {"ui/Baccarat/banker_win.png", "music/Sounds/banker_win"},
    {"ui/Baccarat/tie.png", "music/Sounds/tie"},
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
    if (net == 0 && everyStakePushed) return "Push";
    if (net > 0) return "+" + FormatWithCommas(static_cast<long long>(net));
    // A true minus sign, as wide as the plus, not a hyphen.
    if (net < 0) return "\u2212" + FormatWithCommas(static_cast<long long>(-net));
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
    hand->squeezeCard(
        index, [this, hand] { showOpenButton(hand); },
        [this, hand, then = std::move(then)] {
            squeezingHand = nullptr;
            openButton->setVisible(false);
            hand->showPoints(true);
            after(AFTER_SQUEEZE, then);
        });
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
    const Outcome winner = BaccaratRules::roundWinner(playerPoints, bankerPoints);
    history.push_front(winner);
    rebuildHistory();
    recordOnScoreboard();

    const Announcement& said = announcementFor(winner);
    context->audio().PlaySoundEffect(said.sound, false);
    engine::Sprite* banner = engine::Sprite::create(said.banner);
    const engine::Size felt = background->getContentSize();
    banner->setPosition(felt.width / 2, felt.height / 2);
    banner->setOpacity(0);
    banner->setScale(0.5f);
    banner->setName("banner");
    background->addChild(banner, BANNER_Z);
    banner->runAction(
        Sequence::create({engine::EaseSineIn::create(engine::Spawn::create(
                              {engine::ScaleTo::create(paced(BANNER_IN), 1.0f),
                               engine::FadeIn::create(paced(BANNER_IN))})),
                          DelayTime::create(paced(BANNER_HOLD)),
                          engine::EaseSineOut::create(engine::FadeOut::create(paced(BANNER_OUT))),
                          engine::RemoveSelf::create()}));

    after(SETTLEMENT_AFTER_OUTCOME, [this, winner] { cleanTable(winner); });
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
    const engine::Size felt = background->getContentSize();
    result->setPosition(felt.width / 2, felt.height / 2);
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

    const TableSession::SettlementEffects settledEffects = session.settle(table);
    engine::log("hackyhack: BaccaratGameScene --> round is finished!");
    if (settledEffects.showInterstitial) {
        context->ads().showInterstitialAdmob();
    } else if (settledEffects.askForRating) {
        if (RatemeAlert* alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME, *context))
            alert->show(this);
    }

    after(CONTROLS_AFTER_SETTLEMENT, [this] {
        showNextRoundOdds();
        enableInput(true);
    });
}
