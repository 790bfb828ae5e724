// The player's shoes over time: numbering, the note of the shoe in play, reveals into
// fairness.txt, the client seed, and the shoe that ended with the game.
#include "Logic/Fairness/FairnessBook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Table/BaccaratTable.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TestSupport.h"

namespace {

std::string fileText(const std::string& path) {
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

TEST(FairnessBookTest, NumbersShoesAndNotesTheShoeInPlayWithoutItsSeed) {
    testsupport::SeededRandom random(3);
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    profile.setDefaults();  // a file without coins, level and experience loads as damaged
    profile.setLongValue(ProfileKeys::SHOE_NUMBER, 16);
    FairnessBook book(profile, dir.path());

    std::unique_ptr<FairShoe> shoe = book.openShoe();
    EXPECT_EQ(shoe->getShoeNumber(), 17u);
    EXPECT_EQ(profile.getLongValue(ProfileKeys::SHOE_NUMBER, 0), 17);
    const std::string client = profile.getStringValue(ProfileKeys::CLIENT_SEED, "");
    EXPECT_TRUE(isValidClientSeed(client)) << client;
    EXPECT_EQ(shoe->getClientText(), client + ":17");
    EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "17 " + shoe->getCommitment());

    // The note is saved at once, and nothing saved holds the seed.
    for (int i = 0; i < 10; ++i) shoe->DrawCard();
    PlayerProfile saved;
    loadProfileFrom(saved, dir.file("profile.dat"));
    EXPECT_EQ(saved.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "17 " + shoe->getCommitment());
    const RevealedShoe revealed = book.closeShoe(*shoe);
    for (const auto& [key, value] : saved.getEntries())
        EXPECT_EQ(value.find(revealed.serverSeed), std::string::npos) << key;
    EXPECT_EQ(fileText(dir.file("profile.dat")).find(revealed.serverSeed), std::string::npos);

    // Revealed once: its line is in the file, the note is gone, a second close adds nothing.
    EXPECT_EQ(revealed.cardsDealt, 10);
    EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
    book.closeShoe(*shoe);
    EXPECT_EQ(fileText(book.fairnessPath()), revealed.line() + "\n");

    // The same client seed goes on, with the next number.
    std::unique_ptr<FairShoe> next = book.openShoe();
    EXPECT_EQ(next->getClientText(), client + ":18");
    EXPECT_NE(next->getCommitment(), shoe->getCommitment());
}

TEST(FairnessBookTest, ANewClientSeedOnlyBeforeTheFirstCard) {
    testsupport::SeededRandom random(4);
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    FairnessBook book(profile, dir.path());
    std::unique_ptr<FairShoe> shoe = book.openShoe();
    const std::string before = shoe->getClientText();
    ASSERT_TRUE(book.newClientSeed(*shoe));
    const std::string changed = profile.getStringValue(ProfileKeys::CLIENT_SEED, "");
    EXPECT_NE(shoe->getClientText(), before);
    EXPECT_EQ(shoe->getClientText(), changed + ":1");
    const CardObject first = shoe->DrawCard();
    EXPECT_FALSE(book.newClientSeed(*shoe));
    EXPECT_EQ(profile.getStringValue(ProfileKeys::CLIENT_SEED, ""), changed);
    // The shoe was shuffled from the client text of the moment of its first card.
    const RevealedShoe revealed = book.closeShoe(*shoe);
    EXPECT_EQ(revealed.client, changed + ":1");
    const auto seed = ServerSeed::fromHex(revealed.serverSeed);
    ASSERT_TRUE(seed.has_value());
    EXPECT_EQ(dealingOrder(*seed, revealed.client).front(), first);
}

TEST(FairnessBookTest, AShoeStillNotedAtTheNextStartWasNeverRevealed) {
    testsupport::ScratchDir dir;
    const std::string commitment(64, 'c');
    struct Case {
        const char* what;
        std::string note;
        bool lineInFile;
        std::string notRevealed;
    };
    const Case cases[] = {
        {"ended with the game", "7 " + commitment, false, "7 " + commitment},
        {"revealed, profile not saved after", "7 " + commitment, true, ""},
        {"a damaged note", "7 xyz", false, ""},
        {"no note", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RevealedShoe line{7, commitment, std::string(64, '5'), "0123456789abcdef:7", 12};
        std::remove(dir.file(FAIRNESS_FILE).c_str());
        if (c.lineInFile) {
            ASSERT_TRUE(appendRevealedShoe(dir.file(FAIRNESS_FILE), line));
        }
        PlayerProfile profile;
        profile.setStringValue(ProfileKeys::SHOE_IN_PLAY, c.note);
        FairnessBook book(profile, dir.path());
        EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
        EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_NOT_REVEALED, ""), c.notRevealed);
        const auto lost = book.getShoeNotRevealed();
        EXPECT_EQ(lost.has_value(), !c.notRevealed.empty());
        if (lost) {
            EXPECT_EQ(lost->shoe, 7u);
        }
    }
}

TEST(FairnessBookTest, ListsTheNewestRevealedShoesFirstAndSkipsDamagedLines) {
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    FairnessBook book(profile, dir.path());
    EXPECT_TRUE(book.revealedShoes().empty());
    std::string text;
    for (uint64_t shoe = 1; shoe <= FairnessBook::LISTED_SHOES + 5; ++shoe) {
        RevealedShoe line{shoe, std::string(64, 'a'), std::string(64, 'b'), "0123456789abcdef:1",
                          0};
        text += line.line() + "\n";
        if (shoe == 50) text += "not a shoe\n";
    }
    testsupport::writeFile(book.fairnessPath(), std::vector<uint8_t>(text.begin(), text.end()));
    const std::vector<RevealedShoe> listed = book.revealedShoes();
    ASSERT_EQ(listed.size(), FairnessBook::LISTED_SHOES);
    EXPECT_EQ(listed.front().shoe, FairnessBook::LISTED_SHOES + 5);
    EXPECT_EQ(listed.back().shoe, 6u);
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
    EXPECT_EQ(first->cardsDealt, static_cast<int>(dealt.size()));
    EXPECT_GT(first->cardsDealt, FAIR_SHOE_CARDS - 6);
    const std::vector<CardObject> order =
        dealingOrder(*ServerSeed::fromHex(first->serverSeed), first->client);
    for (size_t i = 0; i < dealt.size(); ++i) ASSERT_EQ(order[i].getCardCode(), dealt[i]) << i;
    EXPECT_EQ(second->shoe, 2u);
    EXPECT_EQ(second->cardsDealt, 0);
    EXPECT_EQ(profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
}

}  // namespace
