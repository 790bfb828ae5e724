// The player's shoes over time: numbering, a client seed of each shoe's own drawn after its
// commitment, the shoe in play kept whole in the enciphered file only, reveals into
// fairness.txt with how each shoe ended, and the shoes the last run left in play.
#include "Logic/Fairness/FairnessBook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Random.h"
#include "Logic/Table/BaccaratTable.h"
#include "TestSupport.h"

namespace {

// Built from the byte range, so a zero byte in the enciphered profile does not cut the text short
// and a search covers the whole file.
std::string fileText(const std::string& path) {
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Splits at line breaks so a whole file can be compared with a list. A final line break adds no
// empty entry: "a\nb\n" gives {"a", "b"}, and empty text gives an empty list. A blank line in the
// middle would stay as an empty string and fail the comparison.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // On the last line without a break, end is npos, so the count is far too large and substr
        // stops at the end of the text.
        out.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// What the saved file keeps beside the entries, as the next start reads it.
std::string keptShoe(const std::string& profilePath) {
    // Loads into a profile of its own, so the profile under test keeps its state and the answer
    // comes from the disk alone. A missing entry and an empty one both come back as an empty
    // string.
    PlayerProfile saved;
    const ProfileLoadResult result = loadProfileFrom(saved, profilePath);
    const auto found = result.fileOnly.find(FileOnlyEntries::SHOE_IN_PLAY);
    return found == result.fileOnly.end() ? std::string() : found->second;
}

TEST(FairnessBookTest, KeepsTheShoeInPlayOnlyInTheEncipheredFileAndRevealsItOnce) {
    // The seed 3 is also data here: it has to turn up as test_seed in the kept record and in the
    // revealed line.
    testsupport::SeededRandom random(3);
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    profile.setDefaults();  // a file without coins, level and experience loads as damaged
    // The stored number is that of the last shoe opened, so 16 makes the next shoe 17.
    profile.setLongValue(ProfileKeys::SHOE_NUMBER, 16);
    FairnessBook book(profile, dir.path());

    std::unique_ptr<FairShoe> shoe = book.openShoe();
    EXPECT_EQ(shoe->getShoeNumber(), 17u);
    EXPECT_EQ(profile.getLongValue(ProfileKeys::SHOE_NUMBER, 0), 17);
    const std::string client = profile.getStringValue(ProfileKeys::CLIENT_SEED, "");
    EXPECT_TRUE(isValidClientSeed(client)) << client;
    // The text that goes into the shuffle is the client seed, a colon and the shoe's number, so
    // the same seed would still give another text for shoe 18.
    EXPECT_EQ(shoe->getClientText(), client + ":17");

    // Saved at once; each deal's note brings the cards dealt up to date for the next save.
    const RevealedShoe expected = shoe->keptRecord();
    auto kept = RevealedShoe::parse(keptShoe(dir.file("profile.dat")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->serverSeed, expected.serverSeed);
    EXPECT_EQ(kept->client, client + ":17");
    EXPECT_EQ(kept->cardsDealt, 0);
    EXPECT_EQ(kept->testSeed, 3u);
    for (int i = 0; i < 10; ++i) shoe->DrawCard();
    book.noteDealt(*shoe);
    profile.saveToPath(dir.file("profile.dat"));
    kept = RevealedShoe::parse(keptShoe(dir.file("profile.dat")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->cardsDealt, 10);

    // No entry the game or the profile tool sees holds the seed, nor does the file's text.
    PlayerProfile saved;
    loadProfileFrom(saved, dir.file("profile.dat"));
    // The shoe in play travels in result.fileOnly, apart from the entries. If it were moved into
    // them, this loop would find the server seed in one of the values.
    for (const auto& [key, value] : saved.getEntries())
        EXPECT_EQ(value.find(expected.serverSeed), std::string::npos) << key;
    EXPECT_EQ(fileText(dir.file("profile.dat")).find(expected.serverSeed), std::string::npos);

    // Revealed once: its line is in the file with how it ended, the entry is gone, a second
    // close adds nothing.
    const RevealedShoe revealed = book.closeShoe(*shoe, ShoeEnd::LEFT);
    EXPECT_EQ(revealed.cardsDealt, 10);
    EXPECT_EQ(profile.getShoeInPlay(), "");
    book.closeShoe(*shoe, ShoeEnd::LEFT);
    EXPECT_EQ(fileText(book.fairnessPath()), revealed.line() + "\n");
    EXPECT_NE(revealed.line().find(" cards_dealt=10 ended=left test_seed=3"), std::string::npos)
        << revealed.line();
    // The reveal is checked in memory above; this save puts that state on disk, so that the next
    // read proves the entry does not come back at the next start.
    profile.saveToPath(dir.file("profile.dat"));
    EXPECT_EQ(keptShoe(dir.file("profile.dat")), "");
}

TEST(FairnessBookTest, EachShoeDrawsItsOwnClientSeedAfterItsCommitment) {
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    FairnessBook book(profile, dir.path());
    // Seeded directly and not through SeededRandom, so the test must hand the source back itself
    // with nullptr below.
    baccarat::seedRandomSource(21);
    std::unique_ptr<FairShoe> first = book.openShoe();
    std::unique_ptr<FairShoe> second = book.openShoe();
    // The same source again: the server seed comes first, then the client seed.
    baccarat::seedRandomSource(21);
    // The calls must stand in this order, because both take from one stream. If openShoe drew the
    // client seed before the server seed, both comparisons would fail.
    EXPECT_EQ(ServerSeed::generate().commitment(), first->getCommitment());
    EXPECT_EQ(makeClientSeed(), first->getClientSeed());
    baccarat::setRandomSource(nullptr);

    EXPECT_NE(second->getClientSeed(), first->getClientSeed());
    EXPECT_EQ(profile.getStringValue(ProfileKeys::CLIENT_SEED, ""), second->getClientSeed());

    // A source that repeats itself still never gives a shoe the last shoe's client seed.
    baccarat::setRandomSource([] { return 7u; });
    std::unique_ptr<FairShoe> third = book.openShoe();
    std::unique_ptr<FairShoe> fourth = book.openShoe();
    baccarat::setRandomSource(nullptr);
    EXPECT_NE(third->getClientSeed(), fourth->getClientSeed());
    EXPECT_NE(third->getClientSeed(), second->getClientSeed());
}

TEST(FairnessBookTest, TheClientSeedIsThePlayersOwnUntilTheFirstCard) {
    testsupport::SeededRandom random(4);
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    profile.setDefaults();
    FairnessBook book(profile, dir.path());
    std::unique_ptr<FairShoe> shoe = book.openShoe();
    const std::string before = shoe->getClientText();
    ASSERT_TRUE(book.newClientSeed(*shoe));
    EXPECT_NE(shoe->getClientText(), before);
    // The client text is written as seed:number inside a line of fields parted by spaces, so a
    // space, a colon or a line break would make the record ambiguous. Empty text, a letter outside
    // ASCII and a text of 33 characters are refused as well.
    for (const char* bad : {"", "with space", "colon:", "line\nbreak", "accented\xc3\xa9",
                            "123456789012345678901234567890123"})
        EXPECT_FALSE(book.setClientSeed(*shoe, bad)) << bad;
    ASSERT_TRUE(book.setClientSeed(*shoe, "Lucky_Seven-7"));
    // This profile has no stored shoe number, so its first shoe is number 1.
    EXPECT_EQ(shoe->getClientText(), "Lucky_Seven-7:1");
    EXPECT_EQ(profile.getStringValue(ProfileKeys::CLIENT_SEED, ""), "Lucky_Seven-7");
    // The saved entry already has the typed text.
    const auto kept = RevealedShoe::parse(keptShoe(dir.file("profile.dat")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->client, "Lucky_Seven-7:1");

    // The first card fixes the order of the shoe. From here both ways of changing the client seed
    // must return false and leave the text as it was, or the revealed seeds would no longer give
    // the cards dealt.
    const CardObject first = shoe->DrawCard();
    EXPECT_FALSE(book.newClientSeed(*shoe));
    EXPECT_FALSE(book.setClientSeed(*shoe, "Other"));
    EXPECT_EQ(shoe->getClientText(), "Lucky_Seven-7:1");
    // The shoe was shuffled from the typed text, its case kept.
    const RevealedShoe revealed = book.closeShoe(*shoe, ShoeEnd::LEFT);
    // Does what a player would do with the revealed line: rebuild the order from the server seed
    // and the client text, and find the card that was dealt first.
    const auto seed = ServerSeed::fromHex(revealed.serverSeed);
    ASSERT_TRUE(seed.has_value());
    EXPECT_EQ(dealingOrder(*seed, "Lucky_Seven-7:1").front(), first);
    EXPECT_NE(dealingOrder(*seed, "lucky_seven-7:1"), dealingOrder(*seed, "Lucky_Seven-7:1"));
}

TEST(FairnessBookTest, TheLaunchRevealsWhatTheLastRunLeftInPlay) {
    testsupport::ScratchDir dir;
    // Both texts only need the length and hex digits the record is parsed by; the commitment is
    // not computed from the seed.
    const std::string commitment(64, 'c');
    const std::string seed(64, '5');
    const std::string keptLine = "shoe=7 commitment=" + commitment + " server_seed=" + seed +
                                 " client=Mine:7 cards_dealt=12";
    // An older note holds just the number and the commitment, so the line can say neither the
    // seeds nor the cards dealt, and it has no ended field.
    const std::string unrevealed =
        "shoe=7 commitment=" + commitment + " server_seed=unrevealed client=- cards_dealt=unknown";
    struct Case {
        const char* what;
        std::string kept;         // the file-only entry of the shoe in play
        std::string inPlayNote;   // an older build's "ShoeInPlay"
        std::string notRevealed;  // an older build's "ShoeNotRevealed"
        std::string alreadyInFile;
        std::vector<std::string> file;
        // What atLaunch returns: whether it found anything to clear from the profile, not whether
        // it wrote a line.
        bool changed;
    };
    // A kept entry is written with ended=restart, unless the file already has shoe 7; then the
    // earlier line stays as it is, ended=quit included. Damaged text writes no line but is still
    // cleared, so it counts as a change. Only a profile with none of the three entries gives
    // false.
    const Case cases[] = {
        {"killed mid-shoe", keptLine, "", "", "", {keptLine + " ended=restart"}, true},
        {"revealed, profile not saved after",
         keptLine,
         "",
         "",
         keptLine + " ended=quit",
         {keptLine + " ended=quit"},
         true},
        {"an older build's shoe in play", "", "7 " + commitment, "", "", {unrevealed}, true},
        {"an older build's lost shoe", "", "", "7 " + commitment, "", {unrevealed}, true},
        {"an older note already written", "", "7 " + commitment, "", keptLine, {keptLine}, true},
        {"a damaged note", "", "7 xyz", "", "", {}, true},
        {"a damaged entry", "shoe=7 nonsense", "", "", "", {}, true},
        {"nothing", "", "", "", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one directory, so the line of the case before must go first; otherwise
        // shoe 7 would count as already written.
        std::remove(dir.file(FAIRNESS_FILE).c_str());
        if (!c.alreadyInFile.empty()) {
            ASSERT_TRUE(
                appendRevealedShoe(dir.file(FAIRNESS_FILE), *RevealedShoe::parse(c.alreadyInFile)));
        }
        PlayerProfile profile;
        profile.setShoeInPlay(c.kept);
        profile.setStringValue(ProfileKeys::SHOE_IN_PLAY, c.inPlayNote);
        profile.setStringValue(ProfileKeys::SHOE_NOT_REVEALED, c.notRevealed);
        EXPECT_EQ(FairnessBook::atLaunch(profile, dir.path()), c.changed);
        EXPECT_EQ(profile.getShoeInPlay(), "");
        EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
        EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_NOT_REVEALED, ""), "");
        EXPECT_EQ(lines(fileText(dir.file(FAIRNESS_FILE))), c.file);
        // Every line the launch writes is one the panel lists.
        FairnessBook book(profile, dir.path());
        EXPECT_EQ(book.revealedShoes().size(), c.file.size());
    }
}

TEST(FairnessBookTest, TheGamesEndRevealsTheShoeInPlayAndTheTableDoesNotWriteItAgain) {
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    FairnessBook book(profile, dir.path());
    BaccaratTable table(&book);
    table.deal({});
    table.finishRound();
    const int dealt = table.getFairShoe()->getCardsDealt();
    // Works from the profile's entry alone, without the table or its shoe. The first call clears
    // the entry, which is why the second finds nothing and returns false.
    EXPECT_TRUE(FairnessBook::revealShoeInPlay(profile, dir.path(), ShoeEnd::QUIT));
    EXPECT_FALSE(FairnessBook::revealShoeInPlay(profile, dir.path(), ShoeEnd::QUIT));
    // The table still holds its shoe and closes it too. The file must keep the single line with
    // QUIT, not gain a second one with LEFT.
    table.close();
    const std::vector<std::string> written = lines(fileText(book.fairnessPath()));
    ASSERT_EQ(written.size(), 1u);
    const auto line = RevealedShoe::parse(written[0]);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->ended, ShoeEnd::QUIT);
    // The count came through the profile, so this also shows that the table notes its deals in the
    // book during play.
    EXPECT_EQ(line->cardsDealt, dealt);
    // No seeded source is set in this test, so the record carries no test seed.
    EXPECT_FALSE(line->testSeed.has_value());
}

TEST(FairnessBookTest, ListsTheNewestShoesFirstAndSkipsDamagedLines) {
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    FairnessBook book(profile, dir.path());
    EXPECT_TRUE(book.revealedShoes().empty());
    std::string text;
    // Five more shoes than the list holds: the newest is LISTED_SHOES + 5, and shoes 1 to 5 drop
    // off, which leaves 6 as the last.
    for (uint64_t shoe = 1; shoe <= FairnessBook::LISTED_SHOES + 5; ++shoe) {
        RevealedShoe line;
        line.shoe = shoe;
        line.commitment = std::string(64, 'a');
        line.serverSeed = shoe == 60 ? RevealedShoe::UNREVEALED : std::string(64, 'b');
        line.client = "0123456789abcdef:1";
        text += line.line() + "\n";
        // The damaged line must not use up a place in the list. If it did, the last shoe listed
        // would be 7.
        if (shoe == 50) text += "not a shoe\n";
    }
    testsupport::writeFile(book.fairnessPath(), std::vector<uint8_t>(text.begin(), text.end()));
    const std::vector<RevealedShoe> listed = book.revealedShoes();
    ASSERT_EQ(listed.size(), FairnessBook::LISTED_SHOES);
    EXPECT_EQ(listed.front().shoe, FairnessBook::LISTED_SHOES + 5);
    EXPECT_EQ(listed.back().shoe, 6u);
    // With the newest first, index i holds shoe LISTED_SHOES + 5 - i, so this is shoe 60, the one
    // written without its seed. The index needs LISTED_SHOES to be at least 55.
    EXPECT_FALSE(listed[FairnessBook::LISTED_SHOES + 5 - 60].isRevealed());
    EXPECT_EQ(book.revealedShoes(3).size(), 3u);
}

TEST(FairnessBookTest, TheTableRevealsEachShoeItEndsAndItsOrderIsWhatWasDealt) {
    testsupport::SeededRandom random(9);
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    FairnessBook book(profile, dir.path());
    std::vector<std::string> dealt;
    {
        BaccaratTable table(&book);
        // Play the first shoe out: it is revealed when the low shoe is replaced.
        while (table.getShoeCount() == 1) {
            for (const DealtCard& c : table.deal({}).cards) dealt.push_back(c.card.getCardCode());
            table.finishRound();
        }
        ASSERT_NE(table.getFairShoe(), nullptr);
        EXPECT_EQ(table.getFairShoe()->getShoeNumber(), 2u);
        // The second shoe is left before its first card.
        table.close();
    }
    const std::vector<std::string> written = lines(fileText(book.fairnessPath()));
    ASSERT_EQ(written.size(), 2u);
    const auto first = RevealedShoe::parse(written[0]);
    const auto second = RevealedShoe::parse(written[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->shoe, 1u);
    EXPECT_EQ(first->ended, ShoeEnd::LOW);
    EXPECT_EQ(first->cardsDealt, static_cast<int>(dealt.size()));
    // The shoe ends with fewer than six cards left, six being the most one baccarat round can
    // take.
    EXPECT_GT(first->cardsDealt, FAIR_SHOE_CARDS - 6);
    const std::vector<CardObject> order =
        dealingOrder(*ServerSeed::fromHex(first->serverSeed), first->client);
    // Compares each card dealt with the order rebuilt from the revealed line, and stops at the
    // first that differs, giving its index.
    for (size_t i = 0; i < dealt.size(); ++i) ASSERT_EQ(order[i].getCardCode(), dealt[i]) << i;
    EXPECT_EQ(second->shoe, 2u);
    EXPECT_EQ(second->ended, ShoeEnd::LEFT);
    EXPECT_EQ(second->cardsDealt, 0);
    EXPECT_EQ(profile.getShoeInPlay(), "");
}

}  // namespace
