// One round at the table, from the accepted deal to the controls coming back: charging the
// stakes, the deal and the drawing rules with the timing the player sees, the outcome, the
// settlement into the profile and the round counter.
#include "Cards/BaccaratHand.h"
#include "GameBaccarat/BaccaratGameScene.h"
#include "Platform/AdmobChartboost.h"
#include "Platform/AudioManager.h"
#include "Profile/PlayerProfile.h"
#include "UI/CongratulationsView.h"
#include "UI/RatemeAlert.h"
#include "UI/UIConstants.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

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
// Counted from the same moment as the banner, whose 0.25 + 1.0 + 0.12 = 1.37 s fit inside it; a
// longer banner would overlap the settlement.
constexpr float SETTLEMENT_AFTER_OUTCOME = 1.5f;
constexpr float SWEEP_DELAY = 1.5f;  // the cards leave this long after the settlement
// Must stay longer than SWEEP_DELAY: as set, the cards begin to leave 0.5 s before the controls
// return.
constexpr float CONTROLS_AFTER_SETTLEMENT = 2.0f;
constexpr float WIN_SPEED = 1000.f;           // points per second of a winning stack
constexpr float PUSH_OR_LOSS_SPEED = 2000.f;  // returned and lost stacks leave faster
constexpr int BANNER_Z = 50;
constexpr int RATE_GAME_INDEX = 3;  // this game's rate-prompt flag in the profile
constexpr int ROUNDS_PER_INTERSTITIAL = 8;
// Compared with a count that runs from 0 to 7, and 0 is taken by the interstitial, so only 1 to 7
// can match.
constexpr int RATE_PROMPT_ROUND = 5;

// Finished rounds in this process, modulo 8; every table visit shares it, nothing saves it.
int32_t spinningCount = 0;

struct Announcement {
    const char* banner;
    const char* sound;
};

// A tie leaves the switch and shares the final return with any unlisted value, so there is a
// result on every path.
Announcement announcementFor(BaccaratBetTypes::BaccaratBetType winner) {
    switch (winner) {
        case BaccaratBetTypes::BET_PLAYER:
            return {"ui/Baccarat/player_win.png", "music/Sounds/player_win"};
        case BaccaratBetTypes::BET_BANKER:
            return {"ui/Baccarat/banker_win.png", "music/Sounds/banker_win"};
        case BaccaratBetTypes::BET_TIE:
            break;
    }
    return {"ui/Baccarat/tie.png", "music/Sounds/tie"};
}

void playSound(const char* name) {
    AudioManager::getInstance()->PlaySoundEffect(name, false);
}

}  // namespace

int BaccaratGameScene::getSpinningCount() {
    return spinningCount;
}

void BaccaratGameScene::setSpinningCount(int count) {
    // The remainder of a negative count is negative in C++, hence the second step: -3 gives -3,
    // then 5, then 5; 8 gives 0.
    spinningCount =
        ((count % ROUNDS_PER_INTERSTITIAL) + ROUNDS_PER_INTERSTITIAL) % ROUNDS_PER_INTERSTITIAL;
}

// The unnamed int and bool are ignored. Coins may be negative, which is how startRound() takes the
// stakes.
void BaccaratGameScene::increasePlayerValues(int64_t coins, int, unsigned int experience, bool) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addCoins(coins);
    profile->addExperience(static_cast<int>(experience));
}

// The total was checked against the balance by deal(); the round record sums the same stakes.
void BaccaratGameScene::startRound(int64_t) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    BaccaratRules::Stakes stakes{};
    // An area without chips counts as 0. The chips stay on the felt until cleanTable() sends them
    // away.
    for (const auto& [type, bet] : bets) stakes[type] = bet.token ? bet.token->getTotalValue() : 0;
    // The whole round is decided here, third cards and settlement included; the steps that follow
    // only play it out.
    const BaccaratRound& round = table.deal(stakes);

    ledgerRound = RoundRecord{};
    ledgerRound.theme = themeName;
    // Has to be read before increasePlayerValues() below, or the stakes would already be missing
    // from it.
    ledgerRound.balanceBefore = profile->getCoins();
    ledgerRound.stakes = round.stakes;
    for (const DealtCard& dealt : round.cards)
        (dealt.hand == BET_PLAYER ? ledgerRound.playerCards : ledgerRound.bankerCards)
            .push_back(dealt.card.getCardCode());

    const RoundProgression charged = BaccaratTable::stakeProgression(*profile, round);
    // Made before the experience is added, so the overlay reads the level being left.
    if (charged.levelUp) {
        if (CongratulationsView* overlay =
                CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}))
            overlay->show(this);
    }
    // Kept apart because charged.coins mixes the two: stakes of 1500 with a bonus of 2000 would
    // show only as +500.
    ledgerRound.dealBonus = charged.bonus;
    increasePlayerValues(charged.coins, 0, static_cast<unsigned>(charged.experience),
                         charged.levelUp);
    // Input stays off through the whole chain newRound(), playRound(), checkWinOrLose(),
    // cleanTable(), whose last action turns it on again.
    enableInput(false);
    newRound();
}

void BaccaratGameScene::dealCard(BaccaratHand* hand, float delay, std::function<void()> onDone) {
    hand->Hit(delay, std::move(onDone), false);
}

void BaccaratGameScene::newRound() {
    dealCard(playerHand, 0 * DEAL_INTERVAL, nullptr);
    dealCard(bankerHand, 1 * DEAL_INTERVAL, nullptr);
    dealCard(playerHand, 2 * DEAL_INTERVAL, nullptr);
    dealCard(bankerHand, 3 * DEAL_INTERVAL, nullptr);

    // Delays in a sequence add up, so each one is the difference from the moment before: 0.5, 0.5
    // and 1.0 s give 0.5, 1.0 and 2.0 s after the deal. The fourth card leaves at 1.5 s, so a
    // change to DEAL_INTERVAL also calls for a look at these times.
    runAction(Sequence::create({DelayTime::create(PLAYER_POINTS_AT),
                                CallFunc::create([this] { playerHand->showPoints(true); }),
                                DelayTime::create(BANKER_POINTS_AT - PLAYER_POINTS_AT),
                                CallFunc::create([this] { bankerHand->showPoints(true); }),
                                DelayTime::create(THIRD_CARDS_AT - BANKER_POINTS_AT),
                                CallFunc::create([this] { playRound(); })}));
}

// Applies no drawing rule itself: the table's record already says who drew. Each of the branches
// ends in exactly one call of `decide`, without which the round would never settle and input would
// stay off.
void BaccaratGameScene::playRound() {
    const BaccaratRound& round = table.currentRound();
    auto decide = [this] {
        const BaccaratRound& dealt = table.currentRound();
        checkWinOrLose(dealt.playerPoints, dealt.bankerPoints);
    };
    // Each third card is shown once the one before it has landed.
    if (round.playerDrew) {
        const bool bankerDrew = round.bankerDrew;
        // The callback runs after playRound() has returned, so bankerDrew and `decide` are
        // captured by value; references to these locals would dangle.
        dealCard(playerHand, 0.0f, [this, bankerDrew, decide] {
            if (bankerDrew)
                dealCard(bankerHand, 0.0f, decide);
            else
                decide();
        });
    } else if (round.bankerDrew) {
        dealCard(bankerHand, 0.0f, decide);
    } else {
        decide();
    }
}

void BaccaratGameScene::checkWinOrLose(int playerPoints, int bankerPoints) {
    const BaccaratBetType winner = BaccaratRules::roundWinner(playerPoints, bankerPoints);
    // Newest result first.
    history.push_front(winner);
    rebuildHistory();
    recordOnScoreboard();

    const Announcement said = announcementFor(winner);
    playSound(said.sound);
    engine::Sprite* banner = engine::Sprite::create(said.banner);
    const engine::Size felt = background->getContentSize();
    banner->setPosition(felt.width / 2, felt.height / 2);
    // Starting transparent and at half size gives the fade and the growth below something to do.
    banner->setOpacity(0);
    banner->setScale(0.5f);
    banner->setName("banner");
    background->addChild(banner, BANNER_Z);
    // The spawn runs growth and fade together, so they take 0.25 s in all, not 0.5 s. The banner
    // removes itself at the end, so none is left over for the next round.
    banner->runAction(Sequence::create(
        {engine::EaseSineIn::create(engine::Spawn::create(
             {engine::ScaleTo::create(BANNER_IN, 1.0f), engine::FadeIn::create(BANNER_IN)})),
         DelayTime::create(BANNER_HOLD),
         engine::EaseSineOut::create(engine::FadeOut::create(BANNER_OUT)),
         engine::RemoveSelf::create()}));

    // Runs on the scene, not on the banner, so the settlement doesn't depend on a node that
    // removes itself.
    runAction(Sequence::create({DelayTime::create(SETTLEMENT_AFTER_OUTCOME),
                                CallFunc::create([this, winner] { cleanTable(winner); })}));
}

// Settles the round in a fixed order: chips and cards are sent off, the profile is credited, the
// table closes the round, and then the ledger takes the final figures.
void BaccaratGameScene::cleanTable(BaccaratBetType winner) {
    const BaccaratRound& round = table.currentRound();
    const BaccaratRules::Settlement& settled = round.settlement;
    for (auto& [type, bet] : bets) {
        if (!bet.token) continue;
        const BaccaratRules::AreaSettlement& area = settled.areas[type];
        // Tested first so that winnings travel at the slower speed; the next branch is for stacks
        // that go back without having won.
        if (area.fate == BaccaratRules::BetFate::Won)
            sendStackAway(bet.token, toPlayer(), WIN_SPEED);
        else if (area.goesToPlayer())
            sendStackAway(bet.token, toPlayer(), PUSH_OR_LOSS_SPEED);
        else
            sendStackAway(bet.token, toHouse(), PUSH_OR_LOSS_SPEED);
        // Forgets the stack that is leaving, so the next startRound() counts this area as 0 unless
        // new chips are laid.
        bet.token = nullptr;
    }
    playerHand->removeCards(SWEEP_DELAY, true);
    bankerHand->removeCards(SWEEP_DELAY, true);

    PlayerProfile* profile = PlayerProfile::getInstance();
    // Worked out before anything is credited, because it depends on the profile's present state.
    const RoundProgression credited = BaccaratTable::settlementProgression(*profile, round);
    if (credited.levelUp) {
        if (CongratulationsView* overlay =
                CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}))
            overlay->show(this);
    }
    const int64_t credit = credited.coins;
    // A round that brings no coins, experience or level leaves the profile untouched.
    if (credit != 0 || credited.experience != 0 || credited.levelUp)
        increasePlayerValues(credit, 0, static_cast<unsigned>(credited.experience),
                             credited.levelUp);
    // Comes after the settlement has been read and before the odds are shown again, so a replaced
    // shoe is already in place by then.
    table.finishRound();
    engine::log("hackyhack: BaccaratGameScene --> round is finished!");

    ledgerRound.winner = winner;
    ledgerRound.credit = credit;
    // Read after the credit, so the balance and the level include this round's gains.
    ledgerRound.balanceAfter = profile->getCoins();
    ledgerRound.levelAfter = profile->getLevel();
    RoundLedger::record(ledgerRound);

    // Starting from 0, the fifth finished round gives 5 and may ask for a rating; the eighth gives
    // (7 + 1) % 8 = 0 and shows the interstitial.
    spinningCount = (spinningCount + 1) % ROUNDS_PER_INTERSTITIAL;
    if (spinningCount == 0) {
        AdmobChartboost::shared()->showInterstitialAdmob();
    } else if (spinningCount == RATE_PROMPT_ROUND &&
               profile->getShowRateWhenSpinning(RATE_GAME_INDEX) == 0) {
        // Set before the alert is made, so the question isn't repeated at round 13, even if the
        // alert can't be created.
        profile->setShowRateWhenSpinning(RATE_GAME_INDEX, 1);
        if (RatemeAlert* alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) alert->show(this);
    }

    // The last link of the round: the odds are refreshed first, then input is allowed.
    runAction(Sequence::create({DelayTime::create(CONTROLS_AFTER_SETTLEMENT),
                                CallFunc::create([this] {
                                    showNextRoundOdds();
                                    enableInput(true);
                                })}));
}
