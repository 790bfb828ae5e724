// One round at the table, from the accepted deal to the controls coming back: charging the
// stakes, the deal and the drawing rules with the timing the player sees, the outcome, the
// settlement into the profile and the round counter.
#include "Cards/BaccaratHand.h"
#include "GameBaccarat/BaccaratGameScene.h"
#include "Platform/AdmobChartboost.h"
#include "Platform/AudioManager.h"
#include "Platform/GameConstants.h"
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

constexpr int SHOE_DECKS = 8;
constexpr float WIN_SPEED = 1000.f;           // points per second of a winning stack
constexpr float PUSH_OR_LOSS_SPEED = 2000.f;  // returned and lost stacks leave faster
constexpr int BANNER_Z = 50;
constexpr int RATE_GAME_INDEX = 3;  // this game's rate-prompt flag in the profile
constexpr int ROUNDS_PER_INTERSTITIAL = 8;
constexpr int RATE_PROMPT_ROUND = 5;

// Finished rounds in this process, modulo 8; every table visit shares it, nothing saves it.
int32_t spinningCount = 0;

struct Announcement {
    const char* banner;
    const char* sound;
};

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

// The coins for reaching the level after the current one, in 64 bits: a damaged profile may
// stand at the last 32-bit level.
int64_t nextLevelBonus(const PlayerProfile& profile) {
    return (int64_t{static_cast<uint32_t>(profile.getLevel())} + 1) * profile.getLevelUpBonus();
}

// Every movement of coins reaches the file at once, so a crash or a kill by the system
// loses nothing already settled.
void saveProfile() {
    PlayerProfile::getInstance()->Save(PROFILE_FILE_NAME);
}

}  // namespace

int BaccaratGameScene::getSpinningCount() {
    return spinningCount;
}

void BaccaratGameScene::setSpinningCount(int count) {
    spinningCount =
        ((count % ROUNDS_PER_INTERSTITIAL) + ROUNDS_PER_INTERSTITIAL) % ROUNDS_PER_INTERSTITIAL;
}

void BaccaratGameScene::increasePlayerValues(int64_t coins, int, unsigned int experience, bool) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addCoins(coins);
    profile->addExperience(static_cast<int>(experience));
}

void BaccaratGameScene::startRound(int64_t total) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    ledgerRound = RoundRecord{};
    ledgerRound.theme = themeName;
    ledgerRound.balanceBefore = profile->getCoins();
    for (const auto& [type, bet] : bets)
        ledgerRound.stakes[type] = bet.token ? bet.token->getTotalValue() : 0;

    const int experience = profile->getExperienceForCoins(total);
    const bool levelUp = profile->isExperienceEnoughForLevelUp(experience);
    int64_t bonus = 0;
    if (levelUp) {
        bonus = nextLevelBonus(*profile);
        // Made before the experience is added, so the overlay reads the level being left.
        if (CongratulationsView* overlay =
                CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}))
            overlay->show(this);
    }
    ledgerRound.dealBonus = bonus;
    increasePlayerValues(-(total - bonus), 0, static_cast<unsigned>(experience), levelUp);
    saveProfile();
    enableInput(false);
    newRound();
}

CardObject BaccaratGameScene::dealCard(BaccaratHand* hand, float delay,
                                       std::function<void()> onDone) {
    const CardObject card = shoe->DrawCard();
    (hand == playerHand ? ledgerRound.playerCards : ledgerRound.bankerCards)
        .push_back(card.getCardCode());
    hand->Hit(card, delay, std::move(onDone), false);
    return card;
}

void BaccaratGameScene::newRound() {
    // The smallest shoe that can always finish a round: a new one is never needed mid-round.
    if (!shoe || !shoe->CanPlay()) shoe = std::make_unique<BaccaratDeck>(SHOE_DECKS);
    roundInProgress = true;

    dealCard(playerHand, 0.0f, nullptr);
    dealCard(bankerHand, 0.5f, nullptr);
    dealCard(playerHand, 1.0f, nullptr);
    dealCard(bankerHand, 1.5f, nullptr);

    runAction(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([this] { playerHand->showPoints(true); }),
         DelayTime::create(0.5f), CallFunc::create([this] { bankerHand->showPoints(true); }),
         DelayTime::create(1.0f), CallFunc::create([this] { playRound(); })}));
}

void BaccaratGameScene::playRound() {
    const int p = playerHand->getPoints();
    const int b = bankerHand->getPoints();
    auto decideNow = [this] { checkWinOrLose(playerHand->getPoints(), bankerHand->getPoints()); };

    if (BaccaratRules::isNatural(p) || BaccaratRules::isNatural(b)) {
        checkWinOrLose(p, b);
    } else if (BaccaratRules::playerDrawsThirdCard(p)) {
        // The callback runs after the card has landed, so the card must be known first;
        // the banker's decision uses its two-card total b and the card's value.
        auto third = std::make_shared<int>(0);
        const CardObject card = dealCard(playerHand, 0.0f, [this, b, third, decideNow] {
            if (BaccaratRules::bankerDrawsAfterPlayerDrew(b, *third))
                dealCard(bankerHand, 0.0f, decideNow);
            else
                decideNow();
        });
        *third = card.BaccaratValue();
    } else if (BaccaratRules::bankerDrawsAfterPlayerStood(b)) {
        dealCard(bankerHand, 0.0f, decideNow);
    } else {
        checkWinOrLose(p, b);
    }
}

void BaccaratGameScene::checkWinOrLose(int playerPoints, int bankerPoints) {
    const BaccaratBetType winner = BaccaratRules::roundWinner(playerPoints, bankerPoints);
    history.push_front(winner);
    rebuildHistory();

    const Announcement said = announcementFor(winner);
    playSound(said.sound);
    engine::Sprite* banner = engine::Sprite::create(said.banner);
    const engine::Size felt = background->getContentSize();
    banner->setPosition(felt.width / 2, felt.height / 2);
    banner->setOpacity(0);
    banner->setScale(0.5f);
    banner->setName("banner");
    background->addChild(banner, BANNER_Z);
    banner->runAction(Sequence::create(
        {engine::EaseSineIn::create(engine::Spawn::create(
             {engine::ScaleTo::create(0.25f, 1.0f), engine::FadeIn::create(0.25f)})),
         DelayTime::create(1.0f), engine::EaseSineOut::create(engine::FadeOut::create(0.12f)),
         engine::RemoveSelf::create()}));

    runAction(Sequence::create(
        {DelayTime::create(1.5f), CallFunc::create([this, winner] { cleanTable(winner); })}));
}

void BaccaratGameScene::cleanTable(BaccaratBetType winner) {
    BaccaratRules::Stakes stakes{};
    BaccaratRules::Ratios ratios{};
    for (const auto& [type, bet] : bets) {
        stakes[type] = bet.token ? bet.token->getTotalValue() : 0;
        ratios[type] = bet.ratio;
    }
    const BaccaratRules::Settlement settled = BaccaratRules::settleBets(winner, stakes, ratios);
    int64_t credit = settled.credit;

    for (auto& [type, bet] : bets) {
        if (!bet.token) continue;
        const BaccaratRules::AreaSettlement& area = settled.areas[type];
        if (area.fate == BaccaratRules::BetFate::Won)
            sendStackAway(bet.token, toPlayer(), WIN_SPEED);
        else if (area.goesToPlayer())
            sendStackAway(bet.token, toPlayer(), PUSH_OR_LOSS_SPEED);
        else
            sendStackAway(bet.token, toHouse(), PUSH_OR_LOSS_SPEED);
        bet.token = nullptr;
    }
    playerHand->removeCards(1.5f, true);
    bankerHand->removeCards(1.5f, true);

    PlayerProfile* profile = PlayerProfile::getInstance();
    // Pushed stakes earn nothing; won and lost coins each earn their own experience.
    int experience = 0;
    if (settled.winnings > 0) experience += profile->getExperienceForCoins(settled.winnings);
    if (settled.lost > 0) experience += profile->getExperienceForCoins(settled.lost);
    const bool levelUp = profile->isExperienceEnoughForLevelUp(experience);
    if (levelUp) {
        credit += nextLevelBonus(*profile);
        if (CongratulationsView* overlay =
                CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}))
            overlay->show(this);
    }
    if (credit != 0 || experience != 0 || levelUp)
        increasePlayerValues(credit, 0, static_cast<unsigned>(experience), levelUp);
    roundInProgress = false;
    engine::log("hackyhack: BaccaratGameScene --> round is finished!");

    ledgerRound.winner = winner;
    ledgerRound.credit = credit;
    ledgerRound.balanceAfter = profile->getCoins();
    ledgerRound.levelAfter = profile->getLevel();
    RoundLedger::record(ledgerRound);

    spinningCount = (spinningCount + 1) % ROUNDS_PER_INTERSTITIAL;
    if (spinningCount == 0) {
        AdmobChartboost::shared()->showInterstitialAdmob();
    } else if (spinningCount == RATE_PROMPT_ROUND &&
               profile->getShowRateWhenSpinning(RATE_GAME_INDEX) == 0) {
        profile->setShowRateWhenSpinning(RATE_GAME_INDEX, 1);
        if (RatemeAlert* alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) alert->show(this);
    }
    saveProfile();

    runAction(Sequence::create(
        {DelayTime::create(2.0f), CallFunc::create([this] { enableInput(true); })}));
}
