// The verifiable shoe at the table: the fairness panel and its client seed button, the
// ledger's shoe fields, the reveal when the player leaves, and the word on a shoe that ended
// with the game.
#include <gtest/gtest.h>

#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/RoundsFile.h"
#include "TableFixture.h"
#include "Views/App/GameApplication.h"
#include "Views/App/GameLanguage.h"
#include "Views/UI/FairnessPanel.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/ShoeRoundsDialog.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

#include <cctype>
#include <functional>
#include <set>

namespace {

using Table = BaccaratGameScene;

// Walks the whole node tree and matches a part of a label's string, so a caller can look for "99"
// or for a full sentence. The text must stand within one label: words split over two labels are
// not found.
bool showsText(GameHarness& game, const std::string& text) {
    bool found = false;
    game.forEachNode([&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            found = found || label->getString().find(text) != std::string::npos;
    });
    return found;
}

// Gives nullptr when the press opened no panel, as while the fairness button is off, so callers
// assert the result before using it.
FairnessPanel* openPanel(TableFixture& t) {
    t.press("fairness");
    return t.game().findFirst<FairnessPanel>();
}

// Taps the child named "close" on the panel's background, then lets half a second pass for the
// closing to finish. The panel pointer must not be used afterwards; a later look at the panel
// needs a new openPanel.
void closePanel(TableFixture& t, FairnessPanel* panel) {
    t.game().tap(GameHarness::centreOf(panel->getBackground()->getChildByName("close")));
    t.game().advance(0.5f);
}

// One shoe is followed through the test: its texts are read from the panel, then the seed is
// changed, then a round is dealt and the same button is tried again. The shoe pointer stays good
// throughout because the table is never left.
TEST(FairnessPanelTest, ShowsTheCommitmentBeforeTheFirstCardAndTakesANewClientSeedUntilThen) {
    TableFixture t;
    const FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    FairnessPanel* panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(showsText(t.game(), shoe->getCommitment()));
    EXPECT_TRUE(showsText(t.game(), shoe->getClientText()));
    EXPECT_TRUE(showsText(t.game(), "cards dealt: 0 of 416"));
    EXPECT_TRUE(showsText(t.game(), "No shoe has been revealed yet."));

    // A copy, not a reference, since the shoe's own text is about to change.
    const std::string before = shoe->getClientText();
    t.game().tap(GameHarness::centreOf(panel->getNewSeedButton()));
    t.game().step();
    const std::string changed = shoe->getClientText();
    EXPECT_NE(changed, before);
    EXPECT_TRUE(showsText(t.game(), changed));
    // The client text is the profile's seed, a colon and the shoe's number, so seed "Xq7Zr9" on
    // shoe 8 reads "Xq7Zr9:8". Building it from the profile also proves that the button stored the
    // new seed there.
    EXPECT_EQ(t.profile().getStringValue(ProfileKeys::CLIENT_SEED, "") + ":" +
                  std::to_string(shoe->getShoeNumber()),
              changed);
    closePanel(t, panel);
    EXPECT_EQ(t.game().findFirst<FairnessPanel>(), nullptr);

    // During the round the panel stays shut; after it the client seed is fixed.
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    EXPECT_FALSE(t.table().getFairnessButton()->isEnabled());
    // The fairness button is off during the round, so both waits have to succeed before the panel
    // can be opened again.
    ASSERT_TRUE(t.finishSettlement());
    ASSERT_TRUE(t.waitForControls());
    ASSERT_EQ(t.rounds().size(), 1u);
    EXPECT_EQ(t.rounds()[0].shoe, shoe->getShoeNumber());
    EXPECT_EQ(t.rounds()[0].commitment, shoe->getCommitment());
    // The first panel was closed above, so its pointer is replaced before anything is asked of the
    // new one.
    panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->getNewSeedButton()->isEnabled());
    // The tap lands on a button that is off; the text must still be the one set before the deal,
    // not a third one.
    t.game().tap(GameHarness::centreOf(panel->getNewSeedButton()));
    EXPECT_EQ(shoe->getClientText(), changed);
    // The finished round can still be read after settlement. Only one round has come from this
    // shoe, so its card count is the shoe's whole count: a round of five cards must read "cards
    // dealt: 5 of 416".
    const int dealt = static_cast<int>(t.table().getTable().currentRound().cards.size());
    EXPECT_TRUE(showsText(t.game(), "cards dealt: " + std::to_string(dealt) + " of 416"));
}

TEST(FairnessPanelTest, TheTypedClientSeedIsTakenBeforeTheFirstCardAndNoKeyReachesTheTable) {
    TableFixture t;
    FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    FairnessPanel* panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::string before = shoe->getClientText();
    // Run after each group of keys: an opened results tab, a ledger entry or a running round would
    // each show that a key got past the panel.
    const auto tableUntouched = [&] {
        EXPECT_FALSE(t.table().isHistoryOpened());
        EXPECT_TRUE(t.rounds().empty());
        EXPECT_FALSE(t.table().isRoundInProgress());
    };
    // The panel open, the field idle: the table's keys do nothing.
    for (engine::KeyCode key : {engine::KeyCode::H, engine::KeyCode::Tab, engine::KeyCode::Space,
                                engine::KeyCode::Enter, engine::KeyCode::R}) {
        // The true result means that something took the key. Together with tableUntouched it shows
        // that the panel swallowed it and the table did not.
        EXPECT_TRUE(t.game().pressKey(key));
        t.game().step();
    }
    tableUntouched();

    // Typed, case kept, what a client seed cannot hold left out; Enter takes it.
    t.game().tap(GameHarness::centreOf(panel->getSeedField()));
    t.game().step();
    ASSERT_TRUE(panel->isTyping());
    EXPECT_TRUE(engine::Application::isTextInputOn());
    // The text arrives in two pieces around a key press. The space of "My Own_" and the mark of
    // "Seed-7!" are dropped, which leaves "MyOwn_" and "Seed-7".
    EXPECT_TRUE(dispatcher->textEntered("My Own_"));
    EXPECT_TRUE(t.game().pressKey(engine::KeyCode::H));  // its text comes as text, not a key
    EXPECT_TRUE(dispatcher->textEntered("Seed-7!"));
    // Had the H press added a letter, it would stand between the two pieces. The bar at the end is
    // only display while typing: the seed taken below is without it.
    EXPECT_TRUE(showsText(t.game(), "MyOwn_Seed-7|"));
    // Enter would deal on a table that had the key; here it ends the typing and hands the text to
    // the shoe.
    EXPECT_TRUE(t.game().pressKey(engine::KeyCode::Enter));
    t.game().step();
    EXPECT_FALSE(panel->isTyping());
    // Text input is a state of the whole application, not of the panel, so it has to be switched
    // off again when typing ends.
    EXPECT_FALSE(engine::Application::isTextInputOn());
    // The player types only the part before the colon; the shoe's number is still added after it.
    const std::string typed = "MyOwn_Seed-7:" + std::to_string(shoe->getShoeNumber());
    EXPECT_EQ(shoe->getClientText(), typed);
    EXPECT_NE(shoe->getClientText(), before);
    EXPECT_TRUE(showsText(t.game(), "Client text  " + typed));
    tableUntouched();

    // Back while typing leaves the seed as it was and the panel open; Back again closes it.
    t.game().tap(GameHarness::centreOf(panel->getSeedField()));
    t.game().step();
    dispatcher->textEntered("Other");
    EXPECT_TRUE(t.game().pressKey(engine::KeyCode::Back));
    t.game().advance(0.5f);
    EXPECT_EQ(shoe->getClientText(), typed);
    // Half a second is the time closePanel gives a closing panel, so finding the same pointer here
    // means the first Back ended the typing and nothing more.
    ASSERT_EQ(t.game().findFirst<FairnessPanel>(), panel);
    EXPECT_TRUE(t.game().pressKey(engine::KeyCode::Back));
    t.game().advance(0.5f);
    EXPECT_EQ(t.game().findFirst<FairnessPanel>(), nullptr);
    tableUntouched();

    // The shoe is shuffled from the typed text; after its first card the field takes nothing.
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
    // The record holds the server seed as hex text. fromHex gives an empty result for text it
    // cannot read, so it is checked before the seed is used.
    const auto seed = ServerSeed::fromHex(shoe->keptRecord().serverSeed);
    ASSERT_TRUE(seed.has_value());
    // Works out the order afresh from the server seed and the full client text, number included,
    // and compares its first card with the first one dealt. A typed seed that was only displayed,
    // but not used for the shuffle, would fail here.
    EXPECT_EQ(dealingOrder(*seed, typed).front(),
              t.table().getTable().currentRound().cards[0].card);
    panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->getSeedField()->isEnabled());
    t.game().tap(GameHarness::centreOf(panel->getSeedField()));
    t.game().step();
    EXPECT_FALSE(panel->isTyping());
    EXPECT_TRUE(t.game().pressKey(engine::KeyCode::H));
    t.game().step();
    EXPECT_FALSE(t.table().isHistoryOpened()) << "no key reaches the table after the first card";
}

// Takes one revealed shoe through its row's buttons, then edits rounds.txt under the open panel
// and checks again. The steps depend on one another: the good result comes first, then one changed
// card, then that card put back and a whole round missing.
TEST(FairnessPanelTest, CheckComparesTheShoeWithItsKeptRoundsAndCopyReachesTheHost) {
    TableFixture t;
    for (int round = 0; round < 3; ++round) {
        t.dropChip(0, t.areaCentre(Table::BET_BANKER));
        ASSERT_TRUE(t.dealAndFinish());
    }
    const std::string folder = t.game().writableDir();
    // Revealed as the game's end would; the panel then lists it with CHECK and COPY.
    ASSERT_TRUE(FairnessBook::revealShoeInPlay(t.profile(), folder, ShoeEnd::QUIT));
    // Counted from the ledger, not from the shoe, so the result line is held against a separate
    // source. Rounds of 4, 5 and 6 cards make 15 and must give "All 15 cards match".
    int cards = 0;
    for (const RoundRecord& round : t.rounds())
        cards += static_cast<int>(round.playerCards.size() + round.bankerCards.size());
    FairnessPanel* panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getListedShoes().size(), 1u);
    // The number after the colon is the row, the same index that rowResult and getListedShoes
    // take.
    engine::Node* check = t.game().find("check:0");
    engine::Node* copy = t.game().find("copy:0");
    ASSERT_TRUE(check && copy);
    t.game().tap(GameHarness::centreOf(check));
    t.game().step();
    EXPECT_EQ(panel->rowResult(0), "All " + std::to_string(cards) + " cards match");

    t.game().tap(GameHarness::centreOf(copy));
    t.game().step();
    // The harness's host records what it is asked to do, so the test can see both that there was
    // exactly one copy and which text it carried.
    const auto copied = t.game().host().callsOf(HostCall::CopyText);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].text, panel->getListedShoes()[0].line());
    EXPECT_EQ(panel->rowResult(0), "Copied shoe " +
                                       std::to_string(panel->getListedShoes()[0].shoe) +
                                       "'s fairness line to the clipboard");

    // The shoe's row lists its kept rounds; a tap on one opens it with its cards.
    t.game().tap(GameHarness::centreOf(t.game().find("rounds:0")));
    t.game().advance(0.3f);
    ShoeRoundsDialog* kept = t.game().findFirst<ShoeRoundsDialog>();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->getRounds().size(), t.rounds().size());
    // Positions in the shoe count from 1 and run on over the rounds: if the first round used 5
    // cards, the second starts at card 6.
    int firstCard = 1;
    for (std::size_t i = 0; i < t.rounds().size(); ++i) {
        const RoundRecord& record = t.rounds()[i];
        const BaccaratRound& round = kept->getRounds()[i];
        std::vector<std::string> player, banker;
        // The dialog's round has one list in dealing order, while the ledger keeps a list for each
        // hand. Splitting by hand keeps the order within each, so the two forms can be compared
        // directly.
        for (const DealtCard& dealt : round.cards)
            (dealt.hand == Side::Player ? player : banker).push_back(dealt.card.getCardCode());
        EXPECT_EQ(player, record.playerCards) << i;
        EXPECT_EQ(banker, record.bankerCards) << i;
        EXPECT_EQ(round.winner, record.winner) << i;
        EXPECT_EQ(round.firstCard, firstCard) << i;
        // Compares what the round won or lost, not the credit alone: a stake of 500 with nothing
        // credited is -500 on both sides.
        EXPECT_EQ(round.settlement.credit - round.totalStake(),
                  record.credit - record.totalStake());
        firstCard += static_cast<int>(round.cards.size());
    }
    // Names count from 0, so this is the second round: the one at index 1 in the ledger and
    // "round=2" in the file.
    t.game().tap(GameHarness::centreOf(t.game().find("round:1")));
    t.game().advance(0.3f);
    ASSERT_NE(t.game().findFirst<RoundDialog>(), nullptr);
    for (const std::string& code : t.rounds()[1].playerCards)
        EXPECT_NE(t.game().find("card:" + code), nullptr) << code;

    // One card of the second round changed in rounds.txt: CHECK names it.
    const std::string path = folder + ROUNDS_FILE;
    std::string text = *engine::FileUtils::getInstance()->getStringFromFile(path);
    const RoundRecord& second = t.rounds()[1];
    const std::string was = second.playerCards[0];
    // The new card must differ from the old one or there would be nothing to find, hence the other
    // choice when the card already is the ace of spades.
    const std::string now = was == "AS" ? "KS" : "AS";
    // The space after the number keeps "round=2" from matching a longer number such as 20.
    const std::size_t line = text.find("round=2 ");
    // The search starts at the second round's line, so the first round's hand is passed over. "
    // player=" is 8 characters long, which puts the position on the first card's code.
    const std::size_t at = text.find(" player=" + was, line) + 8;
    // The codes may differ in length, as "10H" and "AS" do, so the rest of the file can shift. The
    // start of the line lies before the change and stays right for the later search.
    text.replace(at, was.size(), now);
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    // The Player's first card opens a round, so the changed card comes right after all cards of
    // the first round: with 5 there, the message must name card 6.
    const int first =
        static_cast<int>(t.rounds()[0].playerCards.size() + t.rounds()[0].bankerCards.size()) + 1;
    // The panel has stayed open since the file was changed, so the new result also shows that each
    // check reads the rounds again.
    panel->checkShoe(0);
    EXPECT_EQ(panel->rowResult(0), "Card " + std::to_string(first) +
                                       " does not match: the order has " + was +
                                       ", the round dealt " + now);
    // A round lost from the file: its cards have no kept round.
    text = text.substr(0, text.find("round=3 "));
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    // Puts the right card back in the second round. Otherwise its mismatch would be reported in
    // place of the missing round.
    text.replace(text.find(" player=" + now, line) + 8, now.size(), was);
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    panel->checkShoe(0);
    // The shoe still counts the third round's cards as dealt. With 15 in all and 6 in that round,
    // the line must say that 9 kept cards match and 6 have no kept round.
    const int third =
        static_cast<int>(t.rounds()[2].playerCards.size() + t.rounds()[2].bankerCards.size());
    EXPECT_EQ(panel->rowResult(0), "All " + std::to_string(cards - third) + " kept cards match; " +
                                       std::to_string(third) + " dealt cards have no kept round");
}

TEST(FairnessPanelTest, TheBackgroundKeepsTheShoeGoingAndTheGamesEndRevealsIt) {
    TableFixture t;
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
    const std::string path = t.game().writableDir() + FAIRNESS_FILE;
    const FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    // Going to the background saves the profile but does not end the shoe: a reveal here would
    // give away the seed of cards still to be dealt.
    t.game().app().applicationDidEnterBackground();
    t.game().app().applicationWillEnterForeground();
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path)) << "nothing revealed";
    // Loads the saved profile from disk into a separate object, since the running game's own copy
    // would not show what was saved. The shoe's entry comes back among the file-only entries; an
    // empty string stands for no entry.
    const auto kept = [&] {
        PlayerProfile saved;
        const ProfileLoadResult result = loadProfileFrom(saved, t.game().profilePath());
        const auto found = result.fileOnly.find(FileOnlyEntries::SHOE_IN_PLAY);
        return found == result.fileOnly.end() ? std::string() : found->second;
    };
    // The kept entry has the same form as a line of the fairness file, so the same parser reads
    // both.
    const auto keptLine = RevealedShoe::parse(kept());
    ASSERT_TRUE(keptLine.has_value()) << "kept with its cards";
    EXPECT_EQ(keptLine->serverSeed, shoe->keptRecord().serverSeed);
    EXPECT_EQ(keptLine->cardsDealt, shoe->getCardsDealt());

    t.game().app().applicationWillTerminate();
    // The whole file is parsed as one line, which works because this shoe is the only one revealed
    // here.
    const auto line =
        RevealedShoe::parse(*engine::FileUtils::getInstance()->getStringFromFile(path));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->ended, ShoeEnd::QUIT);
    EXPECT_EQ(line->cardsDealt, shoe->getCardsDealt());
    EXPECT_EQ(line->commitment, shoe->getCommitment());
    EXPECT_EQ(kept(), "") << "the reveal's save forgets it";
}

TEST(FairnessPanelTest, LeavingTheTableRevealsTheShoeWithTheCardsItDealt) {
    TableFixture t;
    const FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    // Number, commitment and card count are copied out while the table still stands. The shoe goes
    // with it, so the pointer must not be read after "back" is pressed.
    const uint64_t number = shoe->getShoeNumber();
    const std::string commitment = shoe->getCommitment();
    const std::string path = t.game().writableDir() + FAIRNESS_FILE;
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path));
    const int dealt = static_cast<int>(t.table().getTable().currentRound().cards.size());

    // The table is gone once the loading screen replaces it.
    t.press("back");
    const auto text = engine::FileUtils::getInstance()->getStringFromFile(path);
    ASSERT_TRUE(text.has_value());
    const auto line = RevealedShoe::parse(*text);
    ASSERT_TRUE(line.has_value()) << *text;
    EXPECT_EQ(line->shoe, number);
    EXPECT_EQ(line->commitment, commitment);
    EXPECT_EQ(line->cardsDealt, dealt);
    // The entry for the shoe in play is emptied but the number stays, because the next shoe counts
    // on from it.
    EXPECT_EQ(t.profile().getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
    EXPECT_EQ(t.profile().getLongValue(ProfileKeys::SHOE_NUMBER, 0), static_cast<int64_t>(number));
}

// The stored entry has only a number and a commitment, with no seed to reveal. The game must
// therefore list shoe 41 as lost, start shoe 42 and empty the entry, so that the loss is not found
// again at the next start.
TEST(FairnessPanelTest, AShoeAnOlderBuildLostIsListedInItsPlaceAsNeverRevealed) {
    const std::string commitment(64, 'e');
    TableFixture::Options options;
    options.storedProfile = [&](PlayerProfile& profile) {
        profile.setDefaults();
        profile.setLongValue(ProfileKeys::SHOE_NUMBER, 41);
        profile.setStringValue(ProfileKeys::SHOE_IN_PLAY, "41 " + commitment);
    };
    TableFixture t(options);
    ASSERT_NE(openPanel(t), nullptr);
    EXPECT_TRUE(showsText(t.game(), "Shoe 41  -  NEVER REVEALED: its seed was lost"));
    EXPECT_TRUE(showsText(t.game(), "Shoe 42"));
    EXPECT_TRUE(
        t.game().hasLog("hackyhack: shoe 41 ended with an older game; its seed was never "
                        "revealed"));
    EXPECT_EQ(t.profile().getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
}

// The English words of what the panel shows; none is left in another language.
std::vector<std::string> englishWordsIn(engine::Node* panel) {
    // Kept in lower case, because the walk lowers each letter before it looks a word up.
    static const std::set<std::string> words = {
        "shoe",  "card",     "cards",  "dealt",     "commitment", "client",  "text",  "server",
        "seed",  "revealed", "never",  "lost",      "test",       "start",   "match", "kept",
        "round", "cannot",   "copied", "clipboard", "tap",        "unknown", "line"};
    std::vector<std::string> found;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) walk(child);
        auto* label = dynamic_cast<engine::Label*>(node);
        if (!label) return;
        std::string word;
        // The added space ends the label's last word; without it a word at the very end would
        // never be looked up.
        for (const char c : label->getString() + " ") {
            // The cast matters: bytes of other scripts can be negative as plain char, which
            // isalpha must not be given. Whatever is not a letter ends the word, so "Xq7Zr9:8" is
            // looked up as "xq" and "zr" and not reported.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                continue;
            }
            if (words.count(word)) found.push_back(word + " in \"" + label->getString() + "\"");
            word.clear();
        }
    };
    walk(panel);
    return found;
}

TEST(FairnessPanelTest, ListedShoesAndWhatCheckAndCopySayReadInThePlayersLanguage) {
    for (const char* tag : {"zh-Hans", "zh-Hant", "ko", "ja", "th", "vi"}) {
        SCOPED_TRACE(tag);
        TableFixture::Options options;
        options.storedProfile = [tag](PlayerProfile& stored) {
            stored.setDefaults();
            // Stored before the table starts, so the game comes up in this language by itself, as
            // it would for a returning player.
            stored.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, tag);
        };
        TableFixture t(options);
        ASSERT_EQ(Text::current().tag, tag);
        // Every kind of row: a lost shoe, and a revealed one that came back at a restart from a
        // test seed with cards dealt but none kept.
        RevealedShoe lost;
        // A lost shoe has its own marks for the seed and the card count, which the panel has to
        // put into words.
        lost.shoe = 7;
        lost.commitment = std::string(64, 'a');
        lost.serverSeed = RevealedShoe::UNREVEALED;
        lost.client = "-";
        lost.cardsDealt = RevealedShoe::UNKNOWN_CARDS;
        // Starts as a copy of the lost shoe, so each field that tells the two apart has to be set
        // again below.
        RevealedShoe shown = lost;
        shown.shoe = 8;
        shown.commitment = std::string(64, 'c');
        shown.serverSeed = std::string(64, 'e');
        shown.client = "Xq7Zr9:8";
        shown.cardsDealt = 20;
        shown.ended = ShoeEnd::RESTART;
        shown.testSeed = 99;
        const std::string file = t.game().writableDir() + FAIRNESS_FILE;
        // Both are written before the panel opens. The one written last is listed first, so row 0
        // below is shoe 8 and not shoe 7.
        ASSERT_TRUE(appendRevealedShoe(file, lost) && appendRevealedShoe(file, shown));
        FairnessPanel* panel = openPanel(t);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->getListedShoes().size(), 2u);
        EXPECT_TRUE(showsText(t.game(), "Xq7Zr9:8"));
        EXPECT_TRUE(showsText(t.game(), "99"));
        // Compared with an empty list, not just tested for emptiness, so that a failure prints
        // each word with its label.
        EXPECT_EQ(englishWordsIn(panel), std::vector<std::string>());

        panel->checkShoe(0);
        EXPECT_TRUE(showsText(t.game(), "20")) << panel->rowResult(0);
        EXPECT_EQ(englishWordsIn(panel), std::vector<std::string>());
        t.game().tap(GameHarness::centreOf(t.game().find("copy:0")));
        t.game().step();
        // The sentence differs by language, but the shoe's number is in it in each one.
        EXPECT_NE(panel->rowResult(0).find('8'), std::string::npos) << panel->rowResult(0);
        EXPECT_EQ(englishWordsIn(panel), std::vector<std::string>());
    }
    // The language belongs to the whole process, and other tests look for English labels.
    GameLanguage::apply(Text::ENGLISH);
}

}  // namespace
