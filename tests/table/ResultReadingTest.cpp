// Reading a round's result: both points stay up until the cards leave, the banner and the net
// keep clear of the cards and the controls, and the areas say how they fared until the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "TableFixture.h"
#include "Views/App/GameLanguage.h"
#include "Views/Cards/BaccaratHand.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

// Two opposite corners are turned into world points, and min and abs put them in order, so a node
// that is flipped or turned by a quarter still gives a positive size: corners (10, 50) and (4, 80)
// give origin (4, 50) and size 6 by 30. At a slanted angle the box would not enclose the node.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0.f, 0.f});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The plate's own flag is not enough: it can stay set while the plate hangs on no parent or its
// hand is hidden, so all three are asked. Opacity plays no part.
bool plateShown(const BaccaratHand* hand) {
    return hand->getPointsPlate()->isVisible() && hand->getPointsPlate()->getParent() &&
           hand->isVisible();
}

// Every card sprite lying in the hands' rows.
std::vector<const engine::Node*> cardsOnTable(Table& table) {
    // A snapshot of borrowed pointers, Player's row first: cards dealt later are not in it, so a
    // caller that wants the current rows gathers them again.
    std::vector<const engine::Node*> cards;
    for (const BaccaratHand* hand : {table.getPlayerHand(), table.getBankerHand()})
        for (const engine::Node* card : hand->getCardRow()->getChildren()) cards.push_back(card);
    return cards;
}

// Player 2 draws a 4, Banker 3 draws a 5: three cards a hand, Banker wins 8 to 6.
const std::vector<CardObject> BOTH_DRAW_BANKER_WINS = {card("KC"), card("2S"), card("2D"),
                                                       card("AH"), card("4C"), card("5D")};
// Player 7 against Banker 6, nobody draws.
const std::vector<CardObject> PLAYER_WINS = {card("7C"), card("6S"), card("KD"), card("10H")};
// 7 against 7.
const std::vector<CardObject> TIE = {card("7C"), card("7S"), card("KD"), card("10H")};

TEST(ResultReading, BothPointsReadableInEveryFrameFromTheirShowingToTheSweep) {
    TableFixture t;
    // Cards go out in turn, Player first: Player K and 2 make 2, Banker 2 and A make 3, then the 4
    // brings Player to 6 and the 5 brings Banker to 8.
    t.stackShoe(BOTH_DRAW_BANKER_WINS);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    BaccaratHand* player = t.table().getPlayerHand();
    BaccaratHand* banker = t.table().getBankerHand();
    ASSERT_TRUE(
        t.game().advanceUntil([&] { return plateShown(player) && plateShown(banker); }, 5.f));
    // From here until the first card moves off its spot after the settlement, both read.
    std::vector<std::pair<const engine::Node*, engine::Vec2>> resting;
    // Set by the first card that leaves its recorded spot. The limit of 900 steps makes a table
    // that never sweeps fail at the assertion after the loop instead of hanging the test.
    bool swept = false;
    for (int frame = 0; frame < 60 * 15 && !swept; ++frame) {
        t.game().step();
        // Positions are recorded once, when the round is no longer in progress. Recording earlier
        // would take the movement of the deal for the sweep.
        if (!t.table().isRoundInProgress() && resting.empty())
            for (const engine::Node* c : cardsOnTable(t.table()))
                resting.emplace_back(c, c->getPosition());
        for (const auto& [c, at] : resting)
            if (!c->getParent() || c->getPosition() != at) swept = true;
        // The frame in which the first card moves is already part of the sweep, so it leaves
        // before the plates are asked for.
        if (swept) break;
        ASSERT_TRUE(plateShown(player)) << "frame " << frame;
        ASSERT_TRUE(plateShown(banker)) << "frame " << frame;
    }
    ASSERT_TRUE(swept) << "the cards never left";
    ASSERT_TRUE(t.waitForControls());
    EXPECT_FALSE(plateShown(player)) << "gone with the cards";
    EXPECT_FALSE(plateShown(banker));
}

TEST(ResultReading, BannerAndNetKeepClearOfTheCardsAndTheControls) {
    struct Screen {
        engine::Size frame;
        float dpi;
    };
    // The shapes run from 4:3 (2048x1536) through about 16:9 to more than 2:1 (2340x1080), so the
    // layout is tried both with little width to spare and with little height.
    const Screen screens[] = {
        {{1366.f, 768.f}, 160.f}, {{2048.f, 1536.f}, 264.f}, {{2340.f, 1080.f}, 400.f}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.frame.width << "x" << screen.frame.height);
        TableFixture::Options options;
        options.frameSize = screen.frame;
        options.dpi = screen.dpi;
        TableFixture t(options);
        // Three cards a hand fill the rows as far as a round can, which leaves the banner and the
        // net the least room.
        t.stackShoe(BOTH_DRAW_BANKER_WINS);
        t.dropChip(1, t.areaCentre(Table::BET_BANKER));
        t.press("deal");
        ASSERT_TRUE(
            t.game().advanceUntil([&] { return t.game().find("banner") != nullptr; }, 10.f));
        // The cards are gathered again at each call, so the same check serves the banner during
        // the round and the net after the settlement. The points plates count as obstacles too.
        auto clearOfCards = [&](const engine::Node* node, const char* what) {
            const engine::Rect box = worldBox(node);
            for (const engine::Node* c : cardsOnTable(t.table()))
                EXPECT_FALSE(box.intersectsRect(worldBox(c))) << what << " over a card";
            for (const BaccaratHand* hand : {t.table().getPlayerHand(), t.table().getBankerHand()})
                EXPECT_FALSE(box.intersectsRect(worldBox(hand->getPointsPlate())))
                    << what << " over the points";
        };
        // Fully grown.
        t.game().advance(0.4f);
        clearOfCards(t.game().find("banner"), "the banner");

        ASSERT_TRUE(t.finishSettlement());
        // The net is looked up once, straight after the settlement, and the same label is then
        // measured at both times below.
        auto* net = t.game().find<engine::Label>("roundResult");
        ASSERT_NE(net, nullptr);
        for (float at : {0.3f, 1.1f}) {
            // The times count from the settlement but advance() adds to the clock, so the second
            // pass takes off what the first has used: 0.3 s, then 1.1 - 0.3 = 0.8 s more.
            t.game().advance(at - (at > 0.5f ? 0.3f : 0.f));
            SCOPED_TRACE(at);
            clearOfCards(net, "the net");
            const engine::Rect box = worldBox(net);
            for (const engine::Button* button : t.table().getButtons())
                EXPECT_FALSE(box.intersectsRect(worldBox(button))) << button->getName();
            EXPECT_FALSE(box.intersectsRect(worldBox(t.table().getFairnessButton())));
            for (const CoinToken* chip : t.table().getTokens())
                EXPECT_FALSE(box.intersectsRect(worldBox(chip))) << "a tray chip";
        }
    }
}

// The outcome's banner says who won in the player's language, on one line across its
// ribbon, and shows with the banner as it grows in.
TEST(ResultReading, TheBannerSaysTheOutcomeInThePlayersLanguage) {
    // The id is looked up in whichever language is current, while the English words are spelled
    // out, so that a wrong entry in the English texts shows as well.
    struct Case {
        const char* what;
        std::vector<CardObject> shoe;
        const char* id;
        const char* english;
    };
    const Case cases[] = {
        {"Player wins", PLAYER_WINS, "table.banner.player_wins", "PLAYER WINS"},
        {"Banker wins", BOTH_DRAW_BANKER_WINS, "table.banner.banker_wins", "BANKER WINS"},
        {"a tie", TIE, "table.banner.tie", "TIE"},
    };
    for (const std::string tag : {"en", "zh-Hans", "th", "ja", "vi"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(tag + ", " + c.what);
            TableFixture::Options options;
            // The tag is captured by value, so the stored callback holds its own copy. The
            // defaults go in before the language, which is then the last thing written.
            options.storedProfile = [tag](PlayerProfile& p) {
                p.setDefaults();
                p.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, tag);
            };
            TableFixture t(options);
            // Without this check a language that was not taken up could go unnoticed below,
            // because the label and Text::get would agree in the same wrong language.
            ASSERT_EQ(Text::current().tag, tag);
            t.stackShoe(c.shoe);
            t.dropChip(0, t.areaCentre(Table::BET_BANKER));
            t.press("deal");
            ASSERT_TRUE(
                t.game().advanceUntil([&] { return t.game().find("banner") != nullptr; }, 10.f));
            t.game().advance(0.3f);  // grown in
            const engine::Node* banner = t.game().find("banner");
            ASSERT_NE(banner, nullptr);
            // The cast gives null both when there is no such child and when it is not a label, so
            // the one assertion after it covers both.
            const auto* words = dynamic_cast<const engine::Label*>(banner->getChildByName("words"));
            ASSERT_NE(words, nullptr);
            // Matching the current language's text is only half the check: the branch after it
            // pins the exact English words and, for the other tags, catches a text that is still
            // the English one.
            EXPECT_EQ(words->getString(), Text::get(c.id));
            if (tag == "en")
                EXPECT_EQ(words->getString(), c.english);
            else
                EXPECT_NE(words->getString(), c.english) << "translated";
            EXPECT_EQ(words->getLines().size(), 1u);
            EXPECT_EQ(words->getDisplayedOpacity(), 255);
        }
    }
    // The language is shared by the whole process and the loop ends on "vi". Later tests here
    // compare whole English sentences, so it is put back.
    GameLanguage::apply(Text::ENGLISH);
}

TEST(ResultReading, TheWinningAreaGlowsAndPushedAreasSaySoUntilTheSweep) {
    struct Case {
        const char* what;
        std::vector<CardObject> shoe;
        std::vector<BetArea> staked;
        // Areas that won, whether or not a chip lies there: with stakes on Banker and Tie only, a
        // Player win still lights Player.
        std::vector<BetArea> glowing;
        // Player and Banker on a tie, again whatever was staked: the case with a chip on Tie alone
        // expects both. It is empty when one side wins.
        std::vector<BetArea> pushed;
    };
    // In the last case Banker's K and 10 are both worth nothing but differ in rank, so they are no
    // pair: the stake on Banker's pair loses, and its area neither glows nor says it was pushed.
    const Case cases[] = {
        {"Banker wins, staked on Banker",
         BOTH_DRAW_BANKER_WINS,
         {Table::BET_BANKER},
         {Table::BET_BANKER},
         {}},
        {"Player wins, staked on Banker and Tie",
         PLAYER_WINS,
         {Table::BET_BANKER, Table::BET_TIE},
         {Table::BET_PLAYER},
         {}},
        {"a tie, staked on Player and Banker",
         TIE,
         {Table::BET_PLAYER, Table::BET_BANKER},
         {Table::BET_TIE},
         {Table::BET_PLAYER, Table::BET_BANKER}},
        {"a tie, staked on Tie",
         TIE,
         {Table::BET_TIE},
         {Table::BET_TIE},
         {Table::BET_PLAYER, Table::BET_BANKER}},
        // Player 7 and 7 (a pair) draws a 2, Banker K and 10 draws a 5: Player wins 6 to 5.
        {"Player wins with a pair, staked on both pairs",
         {card("7H"), card("KD"), card("7S"), card("10H"), card("2C"), card("5D")},
         {Table::BET_PLAYER_PAIR, Table::BET_BANKER_PAIR},
         {Table::BET_PLAYER, Table::BET_PLAYER_PAIR},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableFixture t;
        t.stackShoe(c.shoe);
        for (BetArea type : c.staked) t.dropChip(0, t.areaCentre(type));
        t.press("deal");
        ASSERT_TRUE(
            t.game().advanceUntil([&] { return t.game().find("banner") != nullptr; }, 10.f));
        // Goes through every bet area of the table, not just the listed ones, so a mark on the
        // wrong area fails as surely as a missing one. With shown false no area may have a mark.
        auto marksAre = [&](bool shown) {
            for (const auto& bet : t.table().getBets()) {
                const BetArea type = bet.type;
                SCOPED_TRACE(type);
                const bool glows =
                    std::find(c.glowing.begin(), c.glowing.end(), type) != c.glowing.end();
                const bool pushed =
                    std::find(c.pushed.begin(), c.pushed.end(), type) != c.pushed.end();
                // A mark's name ends in the area's number, which ties each node to its own bet.
                engine::Node* glow = t.game().find("glow" + std::to_string(type));
                engine::Node* push = t.game().find("push" + std::to_string(type));
                EXPECT_EQ(glow != nullptr, shown && glows);
                EXPECT_EQ(push != nullptr, shown && pushed);
                if (glow) {
                    // The point tested is the glow's origin moved one unit inwards, so that a glow
                    // lying exactly on the area's edge does not hang on rounding.
                    EXPECT_TRUE(bet.area.containsPoint(worldBox(glow).origin + engine::Vec2(1, 1)))
                        << "the glow lies on its own area";
                }
            }
        };
        t.game().advance(0.3f);
        marksAre(true);
        ASSERT_TRUE(t.finishSettlement());
        t.game().advance(1.3f);
        marksAre(true);  // the cards are still lying there
        // With the 1.3 s before it this makes 1.8 s after the settlement, so the marks must go
        // between those two moments.
        t.game().advance(0.5f);
        marksAre(false);  // swept
    }
}

}  // namespace

namespace {

TEST(ShoeEnd, TheRoundThatEmptiesTheShoeShowsNewShoeWithItsSummaryWhileTheControlsAreOff) {
    TableFixture t;
    // Nine cards (a shoe this low reshuffles what is left, so the winner is the ledger's): the
    // round takes four to six and what is left is too few for the next one.
    auto shoe = std::make_unique<StackedShoe>(
        std::vector<CardObject>{card("6C"), card("7S"), card("KD"), card("10H")});
    // A round of four cards leaves five and one of six leaves three, both short of the six that a
    // round may need.
    shoe->keepOnly(9);
    t.table().setShoe(std::move(shoe));
    // Both counts are taken after the stacked shoe is laid, so whatever laying it changes is
    // already in them and only the round is measured.
    const int shoes = t.table().getTable().getShoeCount();
    const std::size_t revealed = t.table().getFairnessBook().revealedShoes().size();
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    ASSERT_TRUE(t.finishSettlement());
    EXPECT_EQ(t.table().getTable().getShoeCount(), shoes + 1) << "the next shoe is opened";
    ASSERT_EQ(t.rounds().size(), 1u);
    const Outcome winner = t.rounds()[0].winner;
    // The clock is read before waiting for the new shoe's notice, so the limit below covers the
    // wait, the notice and the return of the controls.
    const double settled = t.game().elapsed();
    ASSERT_TRUE(t.game().advanceUntil([&] { return t.game().find("newShoe") != nullptr; }, 3.f));
    auto* summary = t.game().find<engine::Label>("newShoeSummary");
    ASSERT_NE(summary, nullptr);
    // One round was played, so exactly one of the three counts is 1: a Banker win reads "1 round:
    // Banker 1, Player 0, Tie 0".
    auto won = [&](Outcome side) { return winner == side ? "1" : "0"; };
    EXPECT_EQ(summary->getString(), std::string("1 round: Banker ") + won(Outcome::Banker) +
                                        ", Player " + won(Outcome::Player) + ", Tie " +
                                        won(Outcome::Tie))
        << "a shoe laid by hand had no seed: no reveal to point to";
    EXPECT_NE(t.game().find("shuffleCard"), nullptr);
    EXPECT_FALSE(t.controlsOn());
    // The limit that follows comes to 3.55 s from the settlement; the last 0.05 s is slack for the
    // clock moving in whole frames.
    ASSERT_TRUE(t.waitForControls());
    // At most 1.5 s beyond the usual 2 s with the controls off.
    EXPECT_LE(t.game().elapsed() - settled, 2.0 + 1.5 + 0.05);
    EXPECT_EQ(t.game().find("newShoe"), nullptr) << "gone before the controls come back";
    EXPECT_EQ(t.table().getScoreboard().getStatistics().rounds, 0) << "the strip starts over";
    EXPECT_EQ(t.table().getFairnessBook().revealedShoes().size(), revealed)
        << "a stacked shoe has no seed to reveal";

    // An ordinary round shows nothing of the kind.
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    // This round is dealt from the shoe just opened, which is far from its end.
    t.press("deal");
    ASSERT_TRUE(t.finishSettlement());
    t.game().advance(2.f);
    EXPECT_EQ(t.game().find("newShoe"), nullptr);
}

TEST(ShoeEnd, AVerifiableShoeThatRunsOutPointsToItsRevealInFairShoe) {
    TableFixture t;
    // The fixture's table starts with a shoe of this kind when none is stacked. The pointer is
    // used only before the deal, since the round's end opens another shoe.
    FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    // Counted before the round, so that the one reveal it must add can be told from earlier ones.
    const std::size_t revealed = t.table().getFairnessBook().revealedShoes().size();
    // Down to nine cards: the next round leaves too few for another.
    while (shoe->getCardsLeft() > 9) shoe->DrawCard();
    t.dropChip(1, t.areaCentre(Table::BET_BANKER));
    t.press("deal");
    ASSERT_TRUE(t.finishSettlement());
    ASSERT_TRUE(t.game().advanceUntil([&] { return t.game().find("newShoe") != nullptr; }, 3.f));
    auto* summary = t.game().find<engine::Label>("newShoeSummary");
    ASSERT_NE(summary, nullptr);
    const Outcome winner = t.rounds().at(0).winner;
    auto won = [&](Outcome side) { return winner == side ? "1" : "0"; };
    // The same sentence as for a stacked shoe, plus a second line that points to the reveal. The
    // whole string is compared, so a missing line fails.
    EXPECT_EQ(summary->getString(), std::string("1 round: Banker ") + won(Outcome::Banker) +
                                        ", Player " + won(Outcome::Player) + ", Tie " +
                                        won(Outcome::Tie) + "\nrevealed: check it in FAIR SHOE");
    EXPECT_EQ(t.table().getFairnessBook().revealedShoes().size(), revealed + 1)
        << "the reveal it points to is there";
}

}  // namespace
