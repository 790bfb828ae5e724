// The round view reached from the player page's last rounds: a tap on a row opens that round
// with why each hand drew or stood and where it sat in its shoe, a drag opens nothing; and
// the round of a row found among the rounds file's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/RoundLedger.h"
#include "TableFixture.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/RoundDialog.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

std::string labelText(engine::Node* node, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(engine::Harness::find(node, name));
    return label ? label->getString() : "<none>";
}

TEST(RoundView, ARowOfThePlayerPageTappedOpensItsRoundWithWhyEachHandDrew) {
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        // Marks the rate prompt as already shown, which keeps it from coming up over the views
        // tapped below.
        stored.setShowRateWhenSpinning(3, 1);
    };
    TableFixture t(options);
    // Dealing order P1 B1 P2 B2, then the thirds: a Player natural; both draw on 3 and the
    // Banker stands against an 8; the Player stands on 6 and the Banker draws on 5.
    t.stackShoe({card("4H"), card("10H"), card("5D"), card("7C"),             //
                 card("2H"), card("2D"), card("AH"), card("AD"), card("8H"),  //
                 card("3H"), card("2C"), card("3D"), card("3C"), card("9S")});
    // All three rounds come out of one shoe and use 4, 5 and 5 cards. That gives the places 1 to
    // 4, 5 to 9 and 10 to 14 expected below.
    for (int i = 0; i < 3; ++i) {
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        ASSERT_TRUE(t.dealAndFinish()) << "round " << i + 1;
    }
    PlayerPage* page = PlayerPage::create(t.game().context());
    ASSERT_NE(page, nullptr);
    page->show(&t.table());
    t.game().advance(0.5f);

    // Rows count back from the latest round, so round:2 is the first one dealt. In round:1 the
    // Player's 2 and ace make 3 and draw the 8, and the Banker, also on 3, stands against it.
    const struct {
        const char* row;  // newest first
        const char* reasons;
        const char* place;
    } cases[] = {
        {"round:2", "No third cards: the Player has a natural 9",
         "Cards 1 to 4 of a shoe laid by hand"},
        {"round:1",
         "Player drew on 3: the Player draws on 0 to 5\nBanker stood on 3: the Player's third "
         "card was an 8",
         "Cards 5 to 9 of a shoe laid by hand"},
        {"round:0",
         "Player stood on 6: the Player stands on 6 or 7\nBanker drew on 5: with the Player "
         "standing, the Banker draws on 0 to 5",
         "Cards 10 to 14 of a shoe laid by hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        engine::Node* row = engine::Harness::find(page, c.row);
        ASSERT_NE(row, nullptr);
        t.game().tap(GameHarness::centreOf(row));
        t.game().advance(0.3f);
        RoundDialog* dialog = t.game().findFirst<RoundDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labelText(dialog, "reasons"), c.reasons);
        EXPECT_EQ(labelText(dialog, "place"), c.place);
        // Looked up in the dialog's own background, so that a node of the same name elsewhere
        // can't be tapped instead.
        t.game().tap(GameHarness::centreOf(dialog->getBackground()->getChildByName("close")));
        t.game().advance(0.5f);
        // Fatal on purpose: a dialog left open would be the one found for the next row, and its
        // texts would be compared with the wrong case.
        ASSERT_EQ(t.game().findFirst<RoundDialog>(), nullptr);
    }

    // A touch that travels 10 design units or more, along the list or across it, is no tap.
    const engine::Vec2 first = GameHarness::centreOf(engine::Harness::find(page, "round:1"));
    // Twelve units is just over the limit. Both directions are tried, since a finger moving across
    // the list must cancel the tap as well as one that scrolls it.
    for (const engine::Vec2 by : {engine::Vec2(0.f, 12.f), engine::Vec2(12.f, 0.f)}) {
        t.game().drag(first, first + by);
        t.game().advance(0.5f);
        EXPECT_EQ(t.game().findFirst<RoundDialog>(), nullptr) << by.x << "," << by.y;
    }
}

TEST(RoundView, ThePlayerPageAndTheRoundViewSpeakThePlayersLanguage) {
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setShowRateWhenSpinning(3, 1);
    };
    TableFixture t(options);
    // Player 2 draws a 4, Banker 3 draws on it: Banker 8 against Player 6; 1,000 on Banker.
    t.stackShoe({card("KC"), card("2S"), card("2D"), card("AH"), card("4C"), card("5D")});
    t.dropChip(1, t.areaCentre(Table::BET_BANKER));
    ASSERT_TRUE(t.dealAndFinish());
    // A winning Banker stake of 1,000 gains 950, as 5% is kept as commission. Number style follows
    // the language too: Vietnamese writes the stake as 1.000. The English text also has to say "1
    // round", not "1 rounds".
    const struct {
        const char* language;
        const char* netRecent;
        const char* playerShare;
        const char* row;
        const char* reasons;
    } cases[] = {
        {"en", "Net, last 1 round +950", "Player: not staked on yet",
         "1.  Banker wins   staked 1,000   +950",
         "Player drew on 2: the Player draws on 0 to 5\nBanker drew on 3: the Player's third "
         "card was a 4"},
        {"ja", "直近1ラウンドの収支 +950", "プレイヤー：まだベットなし",
         "1.  バンカーの勝ち   ベット 1,000   +950",
         "プレイヤーは2でドロー：プレイヤーは0〜5でカードを引きます\n"
         "バンカーは3でドロー：プレイヤーの3枚目は4"},
        {"vi", "Ròng, 1 ván gần nhất +950", "Người Chơi: chưa cược lần nào",
         "1.  Nhà Cái thắng   cược 1.000   +950",
         "Người Chơi rút ở 2 điểm: Người Chơi rút khi có 0 đến 5\nNhà Cái rút ở 3 điểm: lá "
         "thứ ba của Người Chơi là 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the page is created, and a new page is made for each language, so every text
        // is built under the language being checked.
        Text::setLanguage(c.language);
        PlayerPage* page = PlayerPage::create(t.game().context());
        ASSERT_NE(page, nullptr);
        page->show(&t.table());
        t.game().advance(0.5f);
        EXPECT_EQ(labelText(page, "netRecent"), c.netRecent);
        EXPECT_EQ(labelText(page, "playerShare"), c.playerShare);
        EXPECT_EQ(labelText(page, "round:0"), c.row);
        t.game().tap(GameHarness::centreOf(engine::Harness::find(page, "round:0")));
        t.game().advance(0.3f);
        RoundDialog* dialog = t.game().findFirst<RoundDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labelText(dialog, "reasons"), c.reasons);
        // Both views are taken down directly and given a moment to go, so the next language's
        // search can't find a dialog from this one.
        dialog->removeFromParent();
        page->removeFromParent();
        t.game().advance(0.1f);
    }
    // The language is shared by the whole program and outlives this test, so English is put back
    // for the tests that follow.
    Text::setLanguage(Text::ENGLISH);
}

// Builds just what the round view needs from a line: the two hands and the shoe they came from.
// The hands are taken by value and moved into the record.
RoundRecord recordOf(std::vector<std::string> player, std::vector<std::string> banker,
                     const std::string& commitment, uint64_t shoe) {
    RoundRecord r;
    r.theme = "city1";
    r.stakes[Table::BET_BANKER] = 100;
    r.playerCards = std::move(player);
    r.bankerCards = std::move(banker);
    r.commitment = commitment;
    r.shoe = shoe;
    return r;
}

TEST(RoundView, ARowsRoundIsItsLineOfTheRoundsFilePlacedAmongItsShoesRounds) {
    // Two different commitments of 64 characters, one for each shoe, go with the shoe numbers 5
    // and 6.
    const std::string a(64, 'a'), b(64, 'b');
    // The oldest line comes first, as in a file that is added to at its end.
    const std::vector<std::string> lines = {
        RoundLedger::formatLine(recordOf({"2H", "3D"}, {"9C", "KH"}, a, 5)),
        RoundLedger::formatLine(recordOf({"2H", "AD", "8S"}, {"2C", "AC"}, a, 5)),
        "not a round",
        RoundLedger::formatLine(recordOf({"3H", "3D"}, {"2C", "3C", "9S"}, b, 6)),
        RoundLedger::formatLine(recordOf({"XX", "3D"}, {"2C", "3C"}, b, 6)),
    };
    // Counting starts at the last line. The line that can't be parsed is not counted, so 2 is the
    // second line of the list. The one with the card XX does parse and takes up number 0, but
    // gives no round. Places add up the cards of earlier rounds from the same shoe: shoe 5 gave
    // four cards, so its next round starts at card 5.
    const struct {
        std::size_t newest;
        const char* place;  // nullptr: no round
        const char* reasons;
    } cases[] = {
        {0, nullptr, nullptr},  // a card that is no card
        {1, "Cards 1 to 5 of shoe 6",
         "Player stood on 6: the Player stands on 6 or 7\nBanker drew on 5: with the Player "
         "standing, the Banker draws on 0 to 5"},
        {2, "Cards 5 to 9 of shoe 5",
         "Player drew on 3: the Player draws on 0 to 5\nBanker stood on 3: the Player's third "
         "card was an 8"},
        {3, "Cards 1 to 4 of shoe 5", "No third cards: the Banker has a natural 9"},
        {4, nullptr, nullptr},  // older than the file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newest);
        const std::optional<BaccaratRound> round = PlayerPage::roundAt(lines, c.newest);
        ASSERT_EQ(round.has_value(), c.place != nullptr);
        // Where no round is expected there is nothing more to compare, and reading through an
        // empty optional would be undefined.
        if (!round) continue;
        EXPECT_EQ(RoundDialog::place(*round), c.place);
        EXPECT_EQ(RoundDialog::reasons(*round), c.reasons);
    }
}

}  // namespace
