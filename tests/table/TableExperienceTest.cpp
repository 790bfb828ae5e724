// What a player sees and does at the table beyond dragging chips: a chip chosen with a tap
// and laid with taps, the stake total and the round's net over the table, the fast deal,
// and squeezing face-down cards open.
#include <gtest/gtest.h>

#include <algorithm>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TableFixture.h"
#include "Views/Cards/BaccaratHand.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace {

using Table = BaccaratGameScene;
using engine::Vec2;

int countOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Player 7 (7C, KD) against Banker 6 (6S, 10H): nobody draws, Player wins.
const std::vector<CardObject> PLAYER_WINS = {card("7C"), card("6S"), card("KD"), card("10H")};
// Player 6 against Banker 7: nobody draws, Banker wins.
const std::vector<CardObject> BANKER_WINS = {card("6C"), card("7S"), card("KD"), card("10H")};
// 7 against 7.
const std::vector<CardObject> TIE = {card("7C"), card("7S"), card("KD"), card("10H")};
// Player 2 + 3 draws a 4; Banker 5 then draws on it (a 2): Player 9 against Banker 7.
const std::vector<CardObject> BOTH_DRAW = {card("2C"), card("KS"), card("3D"),
                                           card("5H"), card("4H"), card("2S")};

TableFixture::Options withSettings(std::initializer_list<const char*> on) {
    TableFixture::Options options;
    std::vector<std::string> keys(on.begin(), on.end());
    options.storedProfile = [keys](PlayerProfile& stored) {
        stored.setDefaults();
        for (const std::string& key : keys) stored.setUIntValue(key, 1);
    };
    return options;
}

// The ledger line of a round on this shoe with a 1,000 chip dragged onto Player and no
// table preferences: what the other ways of playing it must match.
RoundRecord draggedRound(const std::vector<CardObject>& shoe) {
    TableFixture t;
    t.stackShoe(shoe);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    EXPECT_TRUE(t.dealAndFinish());
    return t.rounds().empty() ? RoundRecord{} : t.rounds()[0];
}

Vec2 trayChip(TableFixture& t, int index) {
    return GameHarness::centreOf(t.table().getTokens().at(static_cast<std::size_t>(index)));
}

TEST(TapToBet, ASelectedChipIsLaidByTapsAndTheRoundMatchesADraggedChip) {
    const RoundRecord dragged = draggedRound(PLAYER_WINS);

    TableFixture t;
    t.stackShoe(PLAYER_WINS);
    CoinToken* chip = t.table().getTokens().at(1);
    t.game().tap(trayChip(t, 1));
    EXPECT_EQ(t.table().getSelectedChip(), chip);
    EXPECT_TRUE(chip->isSelected());
    ASSERT_NE(chip->getSelectionRing(), nullptr);
    EXPECT_TRUE(chip->getSelectionRing()->isVisible());
    EXPECT_GT(chip->getSkinSprite()->getPositionY(), chip->getContentSize().height * 0.5f)
        << "a selected chip is raised";
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 0) << "selecting lays nothing";

    // A tap near the corner of the area lays exactly one chip, with the drop's sound.
    t.game().clearSounds();
    t.game().tap(Vec2(430, 175));
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 1000);
    EXPECT_EQ(t.table().getBets().at(Table::BET_PLAYER).token->getEntries().size(), 1u);
    EXPECT_EQ(countOf(t.game().playedEffects(), "music/Sounds/effect.mp3"), 1);
    // On the stack itself it adds one more, like a tap on the felt around it.
    t.game().tap(t.areaCentre(Table::BET_PLAYER));
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 2000);
    EXPECT_EQ(t.stakeOn(Table::BET_TIE), 0);
    EXPECT_EQ(t.stakeOn(Table::BET_BANKER), 0);

    // The selected chip tapped again lets go; a stack tap then takes a chip back.
    t.game().tap(trayChip(t, 1));
    EXPECT_EQ(t.table().getSelectedChip(), nullptr);
    EXPECT_FALSE(chip->isSelected());
    EXPECT_FALSE(chip->getSelectionRing()->isVisible());
    t.game().tap(t.areaCentre(Table::BET_PLAYER));
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 1000);
    // With nothing selected the felt does nothing.
    t.game().tap(Vec2(700, 200));
    EXPECT_EQ(t.stakeOn(Table::BET_TIE), 0);

    ASSERT_TRUE(t.dealAndFinish());
    ASSERT_EQ(t.rounds().size(), 1u);
    const RoundRecord& tapped = t.rounds()[0];
    EXPECT_EQ(tapped.stakes, dragged.stakes);
    EXPECT_EQ(tapped.credit, dragged.credit);
    EXPECT_EQ(tapped.balanceAfter - tapped.balanceBefore,
              dragged.balanceAfter - dragged.balanceBefore);
}

TEST(TapToBet, TheSelectionOutlastsARoundAndADragStillWorks) {
    TableFixture t;
    t.stackShoe(PLAYER_WINS);
    t.game().tap(trayChip(t, 0));
    t.game().tap(t.areaCentre(Table::BET_BANKER));
    // A drag of another chip is a drop as ever, selection or not.
    t.dropChip(2, t.areaCentre(Table::BET_TIE));
    EXPECT_EQ(t.stakeOn(Table::BET_BANKER), 500);
    EXPECT_EQ(t.stakeOn(Table::BET_TIE), 2000);
    t.press("deal");
    // Mid-round a tap on the felt lays nothing.
    t.game().tap(t.areaCentre(Table::BET_PLAYER));
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 0);
    ASSERT_TRUE(t.finishSettlement() && t.waitForControls());
    EXPECT_EQ(t.table().getSelectedChip(), t.table().getTokens().at(0));
    t.game().tap(t.areaCentre(Table::BET_PLAYER));
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 500);
}

struct ResultCase {
    const char* name;
    std::vector<std::pair<Table::BetArea, int>> chips;  // area, tray chip
    std::vector<CardObject> shoe;
    const char* stake;
    const char* result;
};

class RoundResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(RoundResultTest, TheStakeShowsWhileBettingAndTheNetOverTheTable) {
    const ResultCase& c = GetParam();
    TableFixture t;
    t.stackShoe(c.shoe);
    engine::Label* stake = t.table().getStakeLabel();
    ASSERT_NE(stake, nullptr);
    EXPECT_FALSE(stake->isVisible()) << "nothing staked yet";
    for (const auto& [area, chip] : c.chips) t.dropChip(chip, t.areaCentre(area));
    EXPECT_TRUE(stake->isVisible());
    EXPECT_EQ(stake->getString(), c.stake);

    t.press("deal");
    ASSERT_TRUE(t.finishSettlement());
    auto* result = t.game().find<engine::Label>("roundResult");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getString(), c.result);
    EXPECT_FALSE(stake->isVisible()) << "the stakes left the table";
    ASSERT_TRUE(t.waitForControls());
    EXPECT_EQ(t.game().find("roundResult"), nullptr) << "it fades before the controls return";
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundResultTest,
    ::testing::Values(
        ResultCase{"Win", {{Table::BET_BANKER, 1}}, BANKER_WINS, "Stake: 1,000", "+950"},
        ResultCase{"Loss", {{Table::BET_PLAYER, 1}}, BANKER_WINS, "Stake: 1,000", "\u22121,000"},
        ResultCase{
            "Push", {{Table::BET_PLAYER, 1}, {Table::BET_BANKER, 1}}, TIE, "Stake: 2,000", "Push"},
        ResultCase{"Mixed",
                   {{Table::BET_PLAYER, 1}, {Table::BET_BANKER, 1}},
                   BANKER_WINS,
                   "Stake: 2,000",
                   "\u221250"},
        ResultCase{"BigTieWin",
                   {{Table::BET_TIE, 3}, {Table::BET_PLAYER, 3}},
                   TIE,
                   "Stake: 10,000",
                   "+40,000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FastDeal, HalvesTheRoundFromTheDealToTheControls) {
    TableFixture t(withSettings({ProfileKeys::SETTINGS_FAST_DEAL}));
    t.stackShoe(PLAYER_WINS);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    const int64_t start = t.profile().getCoins();
    t.game().clearSounds();
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    EXPECT_EQ(t.table().getPlayerHand()->getPace(), 0.5f);

    // The outcome comes at 1.0 s instead of 2.0 s ...
    t.game().advance(0.9f);
    EXPECT_EQ(t.game().find("banner"), nullptr);
    EXPECT_EQ(t.table().getPlayerHand()->getCardCount(), 2);
    EXPECT_TRUE(t.table().getBankerHand()->isCardOpen(1)) << "the last card has landed";
    t.game().advance(0.15f);
    EXPECT_NE(t.game().find("banner"), nullptr);
    // ... the settlement at 1.75 s instead of 3.5 s ...
    t.game().advance(0.6f);
    EXPECT_TRUE(t.table().isRoundInProgress());
    t.game().advance(0.15f);
    EXPECT_FALSE(t.table().isRoundInProgress());
    EXPECT_EQ(t.profile().getCoins(), start + 1000);
    // ... and the controls at 2.75 s instead of 5.5 s.
    t.game().advance(0.9f);
    EXPECT_FALSE(t.controlsOn());
    t.game().advance(0.15f);
    EXPECT_TRUE(t.controlsOn());
    // Same sounds: four cards, the banner, the one stack coming home.
    EXPECT_EQ(countOf(t.game().playedEffects(), "music/Sounds/sendcard.mp3"), 4);
    EXPECT_EQ(countOf(t.game().playedEffects(), "music/Sounds/player_win.mp3"), 1);
    EXPECT_EQ(countOf(t.game().playedEffects(), "music/Sounds/effect.mp3"), 1);
}

// Drags from 5 points inside the bottom edge of a hand's card up to `share` of its height.
void peel(TableFixture& t, BaccaratHand* hand, int index, float share, bool release = true) {
    engine::Sprite* sprite = hand->getCardSprites().at(static_cast<std::size_t>(index));
    const Vec2 centre = GameHarness::centreOf(sprite);
    const float height = sprite->getContentSize().height;
    const Vec2 from = centre - Vec2(0, height / 2 - 5);
    const Vec2 to = centre + Vec2(0, height * (share - 0.5f));
    if (release) {
        t.game().drag(from, to, 8);
        return;
    }
    t.game().touchDown(from);
    for (int i = 1; i <= 8; ++i) {
        t.game().touchMove(from + (to - from) * (float(i) / 8));
        t.game().step();
    }
}

TEST(Squeeze, ACardStaysClosedUntilPeeledPastHalfOrOpenedAndTheRoundSettlesAsEver) {
    TableFixture t(withSettings({ProfileKeys::SETTINGS_SQUEEZE}));
    t.stackShoe(PLAYER_WINS);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    const int64_t start = t.profile().getCoins();
    t.press("deal");
    BaccaratHand* player = t.table().getPlayerHand();
    BaccaratHand* banker = t.table().getBankerHand();
    engine::Button* open = t.table().getOpenButton();

    t.game().advance(3.0f);
    EXPECT_TRUE(player->isCardOpen(0));
    EXPECT_FALSE(player->isCardOpen(1)) << "the second card waits for the player";
    EXPECT_FALSE(banker->isCardOpen(1));
    EXPECT_FALSE(player->getPointsPlate()->isVisible());
    EXPECT_EQ(t.game().find("banner"), nullptr);
    EXPECT_TRUE(open->isVisible());
    ASSERT_TRUE(player->isSqueezeReady());
    EXPECT_FALSE(banker->isSqueezeReady()) << "the Banker's card is squeezed after the Player's";

    // Short of half it falls back closed.
    peel(t, player, 1, 0.4f);
    EXPECT_FALSE(player->isCardOpen(1));
    t.game().advance(0.5f);
    EXPECT_EQ(player->getPeel()->getDepth(), 0.f);
    // Past half it turns over, and the points show.
    peel(t, player, 1, 0.7f);
    EXPECT_TRUE(player->isCardOpen(1));
    EXPECT_TRUE(player->getPointsPlate()->isVisible());
    EXPECT_EQ(player->getPointsLabel()->getString(), "7");
    EXPECT_FALSE(banker->isSqueezeReady());

    // The Banker's card is next, 0.5 s later; "Open" turns it.
    t.game().advance(0.55f);
    ASSERT_TRUE(banker->isSqueezeReady());
    t.game().tap(GameHarness::centreOf(open));
    EXPECT_TRUE(banker->isCardOpen(1));
    EXPECT_FALSE(open->isVisible());

    ASSERT_TRUE(t.finishSettlement() && t.waitForControls());
    ASSERT_EQ(t.rounds().size(), 1u);
    EXPECT_EQ(t.rounds()[0].winner, Outcome::Player);
    EXPECT_EQ(t.rounds()[0].credit, 2000);
    EXPECT_EQ(t.profile().getCoins(), start + 1000);
}

TEST(Squeeze, UntouchedCardsTurnAfterEightSecondsAndTheRoundMatchesOneWithoutSqueeze) {
    const RoundRecord plain = draggedRound(BOTH_DRAW);
    TableFixture t(withSettings({ProfileKeys::SETTINGS_SQUEEZE}));
    t.stackShoe(BOTH_DRAW);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    BaccaratHand* player = t.table().getPlayerHand();
    // It lands about 1.25 s after the deal.
    t.game().advance(1.0f + HandView::SQUEEZE_TIMEOUT - 0.1f);
    EXPECT_FALSE(player->isCardOpen(1));
    t.game().advance(0.5f);
    EXPECT_TRUE(player->isCardOpen(1)) << "eight seconds without a touch";
    // Four squeezed cards in all (two second cards, two third cards), one after another.
    ASSERT_TRUE(t.finishSettlement(4 * (HandView::SQUEEZE_TIMEOUT + 1.5f)));
    ASSERT_TRUE(t.waitForControls());
    EXPECT_EQ(player->getCardCount(), 0);
    ASSERT_EQ(t.rounds().size(), 1u);
    const RoundRecord& squeezed = t.rounds()[0];
    EXPECT_EQ(squeezed.playerCards, plain.playerCards);
    EXPECT_EQ(squeezed.bankerCards, plain.bankerCards);
    EXPECT_EQ(squeezed.playerCards.size(), 3u);
    EXPECT_EQ(squeezed.bankerCards.size(), 3u);
    EXPECT_EQ(squeezed.winner, plain.winner);
    EXPECT_EQ(squeezed.credit, plain.credit);
}

// Every card both hands hold that lies face down.
int faceDown(TableFixture& t) {
    int down = 0;
    for (const BaccaratHand* hand : {t.table().getPlayerHand(), t.table().getBankerHand()})
        for (int i = 0; i < hand->getCardCount(); ++i) down += hand->isCardOpen(i) ? 0 : 1;
    return down;
}

TEST(Squeeze, OpenAllTurnsEveryFaceDownCardOfThePhaseAtOnce) {
    TableFixture t(withSettings({ProfileKeys::SETTINGS_SQUEEZE}));
    t.stackShoe(BOTH_DRAW);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    engine::Button* open = t.table().getOpenButton();
    for (const char* phase : {"the second cards", "the third cards"}) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(
            t.game().advanceUntil([&] { return open->isVisible() && faceDown(t) == 2; }, 6.f));
        // Between the hands.
        const float x = GameHarness::centreOf(open).x;
        EXPECT_GT(x, GameHarness::centreOf(t.table().getPlayerHand()).x);
        EXPECT_LT(x, GameHarness::centreOf(t.table().getBankerHand()).x);
        t.game().tap(GameHarness::centreOf(open));
        EXPECT_EQ(faceDown(t), 0) << "both turn with one press";
    }
    ASSERT_TRUE(t.finishSettlement(5.f)) << "the round goes on by itself";
    ASSERT_EQ(t.rounds().size(), 1u);
    EXPECT_EQ(t.rounds()[0].playerCards.size(), 3u);
    EXPECT_EQ(t.rounds()[0].bankerCards.size(), 3u);
}

TEST(Squeeze, ATapTurnsAFaceDownCardAtOnceButADragOrALongPressDoesNot) {
    struct Case {
        const char* what;
        BaccaratHand* (*hand)(TableFixture&);
        Vec2 offset;  // from the card's centre
        Vec2 moveBy;
        float heldFor;
        bool turns;
    };
    auto player = [](TableFixture& t) { return t.table().getPlayerHand(); };
    auto banker = [](TableFixture& t) { return t.table().getBankerHand(); };
    const Case cases[] = {
        {"a tap in the middle of the squeezed card", player, {0, 0}, {0, 0}, 0.1f, true},
        {"a tap by its lower edge", player, {0, -62}, {0, 0}, 0.1f, true},
        {"a tap on the Banker's card, not yet squeezed", banker, {0, 0}, {0, 0}, 0.1f, true},
        {"a touch that moves 9 units", banker, {0, 0}, {9, 0}, 0.1f, true},
        {"a touch that moves 12 units", banker, {0, 0}, {12, 0}, 0.1f, false},
        {"a touch held 0.4 s", banker, {0, 0}, {0, 0}, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableFixture t(withSettings({ProfileKeys::SETTINGS_SQUEEZE}));
        t.stackShoe(PLAYER_WINS);
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        t.press("deal");
        ASSERT_TRUE(t.game().advanceUntil(
            [&] { return t.table().getPlayerHand()->isSqueezeReady(); }, 5.f));
        t.game().advance(1.0f);  // the Banker's card has landed too
        BaccaratHand* hand = c.hand(t);
        ASSERT_FALSE(hand->isCardOpen(1));
        const Vec2 at = GameHarness::centreOf(hand->getCardSprites().at(1)) + c.offset;
        t.game().touchDown(at);
        t.game().touchMove(at + c.moveBy);
        t.game().advance(c.heldFor);
        t.game().touchUp(at + c.moveBy);
        EXPECT_EQ(hand->isCardOpen(1), c.turns);
    }
}

TEST(Squeeze, EachPhaseTurnsWhatIsStillDownEightSecondsAfterItsFirstCard) {
    TableFixture t(withSettings({ProfileKeys::SETTINGS_SQUEEZE}));
    t.stackShoe(BOTH_DRAW);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    BaccaratHand* player = t.table().getPlayerHand();
    for (int card : {1, 2}) {
        SCOPED_TRACE(card == 1 ? "the second cards" : "the third cards");
        ASSERT_TRUE(t.game().advanceUntil([&] { return player->isSqueezeReady(); }, 6.f));
        const double ready = t.game().elapsed();
        ASSERT_TRUE(t.game().advanceUntil([&] { return faceDown(t) < 2; }, 12.f));
        EXPECT_NEAR(t.game().elapsed() - ready, HandView::SQUEEZE_TIMEOUT, 0.1);
        EXPECT_EQ(faceDown(t), 0) << "both cards of the phase turn together";
    }
    ASSERT_TRUE(t.finishSettlement(5.f));
}

}  // namespace
