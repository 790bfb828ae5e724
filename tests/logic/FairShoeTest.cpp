/*
 * Checks a card shoe whose order can be proven once it is over: a server seed, known at first only
 * by its hash, and a client text select a stream of random words, and that stream shuffles the
 * cards. The tests climb from the word stream and the even-handed draw to the seed, the shoe, the
 * one-line record a revealed shoe leaves, the file that collects those records, and a separate
 * tool run as a process. A shoe's life runs one way: its client seed may change until the first
 * card, cards are then drawn, and revealing it ends it. Most expected orders come from
 * dealingOrder with the same seed and text, so the shoe and the tool are held to one answer. The
 * tool's tests are compiled only when BACCARAT_VERIFY_TOOL is defined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Logic/Fairness/ChaChaStream.h"
#include "Logic/Fairness/FairShoe.h"
#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Fairness/ServerSeed.h"
#include "Logic/Fairness/ShoeCheck.h"
#include "Logic/Support/Random.h"
#include "Logic/Table/BaccaratTable.h"
#include "Logic/Table/RoundLedger.h"
#include "TestSupport.h"
#include "ToolProcess.h"
#include "engine/files/FileUtils.h"

namespace {

const std::string ZERO_SEED_HEX(64, '0');
// Every byte differs from the others, so a swapped or dropped byte shows up, and the letters among
// the digits give the upper-case test something to change.
const std::string COUNTING_SEED_HEX =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// A malformed literal is recorded as a failure but the test runs on with the zero seed. value_or
// evaluates its argument on each call, so ZERO_SEED_HEX itself must always parse.
ServerSeed seedOf(const std::string& hex) {
    auto seed = ServerSeed::fromHex(hex);
    EXPECT_TRUE(seed.has_value()) << hex;
    return seed.value_or(*ServerSeed::fromHex(ZERO_SEED_HEX));
}

std::vector<std::string> codesOf(const std::vector<CardObject>& cards) {
    std::vector<std::string> codes;
    for (const CardObject& card : cards) codes.push_back(card.getCardCode());
    return codes;
}

// The blank goes in only once there is text before it, so the result has none at either end: AS
// and 7H give "AS 7H". The tool's printed order is compared with this form.
std::string joined(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : " ") + code;
    return text;
}

TEST(ChaChaStreamTest, ZeroKeyGivesTheRfcKeystreamWordByWord) {
    // RFC 8439 A.1: test vector #1 is block 0 of the zero key and nonce, #2 is block 1.
    ChaChaStream stream(ChaChaStream::Key{});
    // The same keystream bytes taken four at a time, lowest byte first: 76 b8 e0 ad becomes
    // 0xade0b876.
    const uint32_t block0[] = {0xade0b876, 0x903df1a0, 0xe56a5d40, 0x28bd8653,
                               0xb819d2bd, 0x1aed8da0, 0xccef36a8, 0xc70d778b};
    for (uint32_t word : block0) EXPECT_EQ(stream.nextWord(), word);
    // A block is 16 words and eight have been compared, so skipping the other eight puts the next
    // read at the start of block 1. That shows the block counter moving on without a word lost or
    // repeated.
    for (int i = 8; i < 16; ++i) stream.nextWord();
    EXPECT_EQ(stream.nextWord(), 0xbee7079fu);
    EXPECT_EQ(stream.nextWord(), 0x7a385155u);
}

TEST(ChaChaStreamTest, UniformReadsNothingBelowTwoAndSkipsTheBiasedWords) {
    // The zero key's first block: 0xade0b876 0x903df1a0 0xe56a5d40 0x28bd8653 0xb819d2bd
    // 0x1aed8da0 0xccef36a8 0xc70d778b ...
    ChaChaStream stream(ChaChaStream::Key{});
    // With at most one possible answer there is nothing to draw. Had either call used up a word,
    // the draw below 8 would start from 0x903df1a0 and give 0 instead of 6.
    EXPECT_EQ(stream.uniform(0), 0u);
    EXPECT_EQ(stream.uniform(1), 0u);
    // A power of two skips nothing, so the first word answers.
    EXPECT_EQ(stream.uniform(8), 0xade0b876u % 8);
    // For 2^31 + 1 the words below 2^31 - 1 are skipped.
    const uint32_t bound = 0x80000001u;
    // 0x903df1a0 is above the limit, so it is accepted at once and reduced by one subtraction to
    // 0x103df19f.
    EXPECT_EQ(stream.uniform(bound), 0x903df1a0u % bound);
    // Passes over 0xe56a5d40, 0x28bd8653 and 0xb819d2bd, so that the next draw meets a word small
    // enough to be refused.
    for (int i = 0; i < 3; ++i) stream.nextWord();
    EXPECT_EQ(stream.uniform(bound), 0xccef36a8u % bound);  // 0x1aed8da0 skipped
    // The word right after the accepted one: the draw took exactly two words, the skipped and the
    // used. A shoe's order can only be repeated if every draw consumes the same number of words
    // each time.
    EXPECT_EQ(stream.nextWord(), 0xc70d778bu);
}

TEST(ChaChaStreamTest, UniformFedWithChosenWords) {
    // Besides the result, each case fixes how many words were consumed, because that decides where
    // the next draw begins.
    struct Case {
        uint32_t bound;
        std::vector<uint32_t> words;
        uint32_t result;
        size_t read;
    };
    // Words below (2^32 - bound) mod bound are refused, which leaves a whole multiple of the bound
    // and so makes each remainder equally likely. For 10 the 5 is refused, 6 is taken and gives 6,
    // and the 7 stays unread. The two large bounds test the edge itself: 0x7ffffffe is the last
    // word refused for 0x80000001 and 0x7fffffff the first accepted.
    const Case cases[] = {
        {0, {7}, 0, 0},
        {1, {7}, 0, 0},
        {2, {0, 7}, 0, 1},
        {3, {0, 1, 5}, 1, 2},   // minimum (2^32 - 3) mod 3 = 1: the 0 is skipped
        {10, {5, 6, 7}, 6, 2},  // minimum 6
        {0x80000001u, {0, 0x7ffffffeu, 0x7fffffffu}, 0x7fffffffu, 3},
        {0xffffffffu, {0, 0xfffffffeu}, 0xfffffffeu, 2},
    };
    for (const Case& c : cases) {
        size_t read = 0;
        // at() throws when a draw asks for more words than the case lists, so reading too far
        // fails the test instead of running off the vector.
        const uint32_t result = baccarat::uniformFrom(c.bound, [&] { return c.words.at(read++); });
        EXPECT_EQ(result, c.result) << c.bound;
        EXPECT_EQ(read, c.read) << c.bound;
    }
}

TEST(ServerSeedTest, CommitmentIsTheHashOfTheSeedAlone) {
    EXPECT_EQ(seedOf(ZERO_SEED_HEX).commitment(),
              "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925");
    // Upper-case digits are the same seed.
    std::string upper = COUNTING_SEED_HEX;
    // Only a to f change here, the decimal digits stay as they are. Both spellings stand for the
    // same 32 bytes, and so must hash alike.
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_EQ(seedOf(upper).commitment(), seedOf(COUNTING_SEED_HEX).commitment());
    // Lengths one short and one over are refused as well as the plainly wrong ones. The last two
    // have the full 64 characters, so only the check of each character can turn them down.
    for (const std::string& bad :
         std::vector<std::string>{"", "00", std::string(63, '0'), std::string(65, '0'),
                                  std::string(63, '0') + "g", std::string(62, '0') + " 0"})
        EXPECT_FALSE(ServerSeed::fromHex(bad).has_value()) << bad;
}

TEST(ServerSeedTest, SeededSourceRepeatsAndTheSystemSourceDoesNot) {
    std::string first, second;
    {
        // Each block builds its own source from 11, so both seeds are made from the start of the
        // same sequence. The braces matter: the replacement must end before the system source is
        // tested below.
        testsupport::SeededRandom seeded(11);
        first = ServerSeed::generate().commitment();
    }
    {
        testsupport::SeededRandom seeded(11);
        second = ServerSeed::generate().commitment();
    }
    EXPECT_EQ(first, second);
    // Two calls in a row, outside the seeded blocks, so a source that is restarted or left seeded
    // for each call would be caught.
    EXPECT_NE(ServerSeed::generate().commitment(), ServerSeed::generate().commitment());
    EXPECT_NE(ServerSeed::generate().commitment(), first);
}

TEST(FairShoeTest, DealsTheOrderOfItsSeedAndClientTextReshufflingOnce) {
    // The shoe joins its client seed and its number with a colon to form the client text, so two
    // shoes with the same client seed still have different texts.
    FairShoe shoe(17, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    EXPECT_EQ(shoe.getClientText(), "a1b2c3d4e5f60718:17");
    const std::vector<CardObject> order =
        dealingOrder(seedOf(COUNTING_SEED_HEX), "a1b2c3d4e5f60718:17");
    // Eight decks of 52 cards. The count of 8 for each of the 52 codes then shows that the
    // reshuffle neither loses nor doubles a card.
    ASSERT_EQ(order.size(), 416u);
    std::map<std::string, int> counts;
    for (const CardObject& card : order) ++counts[card.getCardCode()];
    EXPECT_EQ(counts.size(), 52u);
    for (const auto& [code, count] : counts) EXPECT_EQ(count, 8) << code;

    std::vector<CardObject> dealt;
    while (shoe.CanPlay()) dealt.push_back(shoe.DrawCard());
    // CanPlay turns false with five cards left, since a round can take up to six. The cards behind
    // that point can still be drawn, and the next loop takes them so that the whole order can be
    // compared.
    EXPECT_EQ(shoe.getCardsDealt(), 411);
    EXPECT_EQ(shoe.getCardsLeft(), 5);
    while (shoe.getCardsLeft() > 0) dealt.push_back(shoe.DrawCard());
    EXPECT_EQ(dealt, order);
    // An empty shoe answers with NO_CARD, and the draw is not counted: the number dealt stays at
    // 416.
    EXPECT_EQ(shoe.DrawCard(), CardObject::NO_CARD);
    EXPECT_EQ(shoe.getCardsDealt(), 416);

    // The second half is dealt in a new order: it is not the first shuffle's tail.
    auto stream = seedOf(COUNTING_SEED_HEX).streamFor("a1b2c3d4e5f60718:17");
    // A fresh stream from the same seed and text replays the shoe's first words, so this deck
    // holds the first shuffle alone. The two orders must agree for 208 cards, half of 416, and
    // part after that.
    BaccaratDeck once(8, [&](uint32_t bound) { return stream->uniform(bound); });
    const std::vector<CardObject> firstShuffle(once.getCards().begin(), once.getCards().end());
    EXPECT_TRUE(std::equal(order.begin(), order.begin() + 208, firstShuffle.begin()));
    EXPECT_FALSE(std::equal(order.begin() + 208, order.end(), firstShuffle.begin() + 208));
}

TEST(FairShoeTest, RankCountsFollowEveryCardAcrossTheReshuffle) {
    FairShoe shoe(3, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    RankCounts expected{};
    // Eight decks with four suits make 32 cards of each rank, and 13 ranks of 32 make the 416.
    expected.fill(32);
    EXPECT_EQ(shoe.getRankCounts(), expected) << "known before the first card";
    for (int dealt = 1; shoe.CanPlay(); ++dealt) {
        // The draw sits inside the index, so each pass takes one card and strikes it from the
        // expected counts. The counts are kept by hand here, independent of the shoe's own.
        --expected[static_cast<std::size_t>(rankIndex(shoe.DrawCard()))];
        // Before, at and after the reshuffle half way through.
        if (dealt == 207 || dealt == 208 || dealt == 209 || dealt == 400) {
            SCOPED_TRACE(dealt);
            EXPECT_EQ(shoe.getRankCounts(), expected);
            // The point counts must follow from the rank counts at the same moment, so the two
            // views cannot drift apart.
            EXPECT_EQ(shoe.getPointCounts(), pointCountsOf(expected));
        }
    }
    EXPECT_TRUE(shoe.isReshuffled());
    int left = 0;
    // Summing over the ranks ties the counts to the number of cards left, which is not zero here
    // because the loop stops with CanPlay.
    for (int n : shoe.getRankCounts()) left += n;
    EXPECT_EQ(left, shoe.getCardsLeft());
}

TEST(FairShoeTest, TheOrderChangesWithTheClientTextAndTheSeed) {
    const ServerSeed seed = seedOf(COUNTING_SEED_HEX);
    const auto base = codesOf(dealingOrder(seed, "a1b2c3d4e5f60718:17"));
    // Repeating the same inputs first shows the order is fixed by them; only then do the
    // differences below mean that the changed input caused them.
    EXPECT_EQ(codesOf(dealingOrder(seed, "a1b2c3d4e5f60718:17")), base);
    // Each text departs in one way: another shoe number, one digit of the client seed, no text,
    // and the number missing altogether.
    for (const char* other : {"a1b2c3d4e5f60718:18", "a1b2c3d4e5f60719:17", "", "a1b2c3d4e5f60718"})
        EXPECT_NE(codesOf(dealingOrder(seed, other)), base) << other;
    EXPECT_NE(codesOf(dealingOrder(seedOf(ZERO_SEED_HEX), "a1b2c3d4e5f60718:17")), base);
}

TEST(FairShoeTest, TheClientSeedCountsUntilTheFirstCardOnly) {
    FairShoe shoe(3, "0000000000000000", seedOf(COUNTING_SEED_HEX));
    // Taken before the client seed changes, to compare afterwards. The commitment must not move
    // with the client's choice, or it would no longer bind the server seed chosen beforehand.
    const std::string commitment = shoe.getCommitment();
    EXPECT_TRUE(shoe.setClientSeed("ffffffffffffffff"));
    // Typed seeds are 1 to 32 of A-Z a-z 0-9 _ -: upper case and other lengths are fine now.
    for (const char* bad :
         {"", "ffffffff ffffffff", "ffffffff:fffffff", "fffffffffffffffffffffffffffffffff",
          "ffff\n", "ff\tff", "caf\xc3\xa9", "ff/ff"})
        EXPECT_FALSE(shoe.setClientSeed(bad)) << bad;
    // None of the refused seeds left a trace: the text still holds the last accepted one. A colon
    // is among the refused characters because it parts the seed from the shoe number.
    EXPECT_EQ(shoe.getClientText(), "ffffffffffffffff:3");
    EXPECT_EQ(shoe.getCommitment(), commitment);
    EXPECT_FALSE(shoe.hasStarted());

    const CardObject first = shoe.DrawCard();
    EXPECT_TRUE(shoe.hasStarted());
    // The card comes from the order of the new client seed, so the change really reached the
    // shuffle and not just the displayed text.
    EXPECT_EQ(first, dealingOrder(seedOf(COUNTING_SEED_HEX), "ffffffffffffffff:3").front());
    // A well-formed seed, refused only because a card is out. Accepting it would make the client
    // text disagree with the card already dealt.
    EXPECT_FALSE(shoe.setClientSeed("1111111111111111"));
    EXPECT_EQ(shoe.getClientText(), "ffffffffffffffff:3");
}

TEST(FairShoeTest, ADamagedClientSeedIsReplacedByANewOne) {
    testsupport::SeededRandom seeded(4);
    // The blanks make this seed invalid. The shoe does not fail or keep it but takes a new one, so
    // its client text stays in a form that can be written on a record line and read back.
    FairShoe shoe(1, "not a client seed");
    EXPECT_TRUE(isValidClientSeed(shoe.getClientSeed())) << shoe.getClientSeed();
    EXPECT_TRUE(isValidClientSeed(makeClientSeed()));
    EXPECT_NE(makeClientSeed(), makeClientSeed());
}

TEST(FairShoeTest, RevealEndsTheShoeAndRecordsWhatWasDealt) {
    FairShoe untouched(5, "0123456789abcdef", seedOf(ZERO_SEED_HEX));
    // A shoe without a single card dealt still gives a complete record, with a count of 0.
    EXPECT_EQ(untouched.reveal().line(),
              "shoe=5 commitment=66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925"
              " server_seed=" +
                  ZERO_SEED_HEX + " client=0123456789abcdef:5 cards_dealt=0");

    FairShoe shoe(17, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    for (int i = 0; i < 76; ++i) shoe.DrawCard();
    const RevealedShoe record = shoe.reveal();
    EXPECT_EQ(record.cardsDealt, 76);
    EXPECT_EQ(record.serverSeed, COUNTING_SEED_HEX);
    EXPECT_EQ(record.commitment, shoe.getCommitment());
    EXPECT_EQ(record.client, "a1b2c3d4e5f60718:17");
    // 340 cards were still undealt, yet the shoe is over: with the seed known, every one of them
    // could be worked out in advance.
    EXPECT_FALSE(shoe.CanPlay());
    EXPECT_EQ(shoe.DrawCard(), CardObject::NO_CARD);
    // The refused draw left the count at 76, which is why revealing a second time can give the
    // identical line.
    EXPECT_EQ(shoe.getCardsDealt(), 76);
    EXPECT_FALSE(shoe.setClientSeed("1111111111111111"));
    EXPECT_EQ(shoe.reveal().line(), record.line());
}

TEST(RevealedShoeTest, ParsesItsOwnLineAndNothingElse) {
    FairShoe shoe(17, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    const std::string line = shoe.reveal().line();
    // A line is accepted bare or with either kind of line break, and the break does not become
    // part of the last field.
    for (const std::string& text : {line, line + "\n", line + "\r\n"}) {
        const auto parsed = RevealedShoe::parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->line(), line);
        EXPECT_EQ(parsed->shoe, 17u);
    }
    const std::string commitment = shoe.getCommitment();
    const std::string tail = " client=a1b2c3d4e5f60718:17 cards_dealt=";
    const std::string good = "commitment=" + commitment + " server_seed=" + COUNTING_SEED_HEX;
    // Each text spoils one thing in a line that would otherwise parse. The counts tried are
    // missing, above 416, negative, padded with a zero, or unknown although the seed is revealed.
    // Others have a trailing word without "=", an empty ending, an unrevealed seed with an empty
    // client, a doubled blank, a shoe that is no number, a seed of 63 digits or with an upper-case
    // G, two fields swapped, and a revealed seed with an empty client.
    for (const std::string& bad : {
             std::string(),
             "shoe=17 " + good + tail,
             "shoe=17 " + good + tail + "417",
             "shoe=17 " + good + tail + "-1",
             "shoe=17 " + good + tail + "01",
             "shoe=17 " + good + tail + "3 extra",
             "shoe=17 " + good + tail + "3 ended=",
             "shoe=17 " + good + tail + "unknown",
             "shoe=17 commitment=" + commitment + " server_seed=unrevealed client= cards_dealt=3",
             "shoe=17  " + good + tail + "3",
             "shoe=x " + good + tail + "3",
             "shoe=17 " + good.substr(0, good.size() - 1) + tail + "3",
             "shoe=17 " + good.substr(0, good.size() - 1) + "G" + tail + "3",
             "shoe=17 server_seed=" + COUNTING_SEED_HEX + " commitment=" + commitment + tail + "3",
             "shoe=17 " + good + " client= cards_dealt=3",
         })
        EXPECT_FALSE(RevealedShoe::parse(bad).has_value()) << bad;
}

TEST(RevealedShoeTest, TakesEveryFormTheGameWritesAndSkipsFieldsItDoesNotKnow) {
    const std::string commitment = seedOf(COUNTING_SEED_HEX).commitment();
    const std::string head = "shoe=17 commitment=" + commitment + " server_seed=";
    struct Case {
        std::string line;
        bool revealed;
        std::string client;
        int cardsDealt;
        std::string ended;
        std::optional<uint64_t> testSeed;
        std::string written;  // its own line when read back ("": the same)
    };
    // A field with an unfamiliar name is skipped, and an unfamiliar ending is read as none, so
    // both lines come back shorter than they were. A seed that was never revealed may come with a
    // known client and count, or with "-" and "unknown", which reads as UNKNOWN_CARDS.
    const Case cases[] = {
        {head + COUNTING_SEED_HEX + " client=Mine:17 cards_dealt=76 ended=low", true, "Mine:17", 76,
         "low", std::nullopt, ""},
        {head + COUNTING_SEED_HEX + " client=a:17 cards_dealt=0 ended=restart test_seed=42", true,
         "a:17", 0, "restart", 42u, ""},
        {head + COUNTING_SEED_HEX + " client=a:17 cards_dealt=4 later=field ended=quit", true,
         "a:17", 4, "quit", std::nullopt,
         head + COUNTING_SEED_HEX + " client=a:17 cards_dealt=4 ended=quit"},
        {head + COUNTING_SEED_HEX + " client=a:17 cards_dealt=4 ended=someday", true, "a:17", 4, "",
         std::nullopt, head + COUNTING_SEED_HEX + " client=a:17 cards_dealt=4"},
        {head + "unrevealed client=- cards_dealt=unknown", false, "-", RevealedShoe::UNKNOWN_CARDS,
         "", std::nullopt, ""},
        {head + "unrevealed client=abc:17 cards_dealt=30 ended=restart", false, "abc:17", 30,
         "restart", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = RevealedShoe::parse(c.line);
        ASSERT_TRUE(parsed.has_value()) << c.line;
        EXPECT_EQ(parsed->isRevealed(), c.revealed) << c.line;
        EXPECT_EQ(parsed->client, c.client) << c.line;
        EXPECT_EQ(parsed->cardsDealt, c.cardsDealt) << c.line;
        EXPECT_EQ(parsed->ended, c.ended) << c.line;
        EXPECT_EQ(parsed->testSeed, c.testSeed) << c.line;
        // An empty `written` asks for an exact round trip; otherwise the line must come back
        // without the parts that were not understood.
        EXPECT_EQ(parsed->line(), c.written.empty() ? c.line : c.written);
    }
}

TEST(FairnessFileTest, AppendsLinesAndTheLaunchKeepsTheNewestThousand) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file(FAIRNESS_FILE);
    RevealedShoe record;
    record.commitment = seedOf(ZERO_SEED_HEX).commitment();
    record.serverSeed = ZERO_SEED_HEX;
    std::deque<std::string> expected;
    std::string text;
    // Changes the shared record and notes its line as expected, so it must run before the record
    // is written or appended; otherwise the file and the expectation would be one shoe apart.
    const auto recordShoe = [&](uint64_t shoe) {
        record.shoe = shoe;
        record.client = "0123456789abcdef:" + std::to_string(shoe);
        expected.push_back(record.line());
    };
    // A file two lines short of full, then appends past it: each append adds its line and
    // rewrites nothing; the launch's trim pushes the oldest out.
    for (uint64_t shoe = 1; shoe <= FAIRNESS_FILE_LINES - 2; ++shoe) {
        recordShoe(shoe);
        text += record.line() + "\n";
    }
    // Written in one go, which leaves the appends under test to the few lines around the limit.
    testsupport::writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    for (uint64_t shoe = FAIRNESS_FILE_LINES - 1; shoe <= FAIRNESS_FILE_LINES + 3; ++shoe) {
        recordShoe(shoe);
        ASSERT_TRUE(appendRevealedShoe(path, record));
    }
    // Hides the outer function of the same name: here every line ends in a break, as in the file,
    // where the outer one puts blanks between.
    const auto joined = [](const std::deque<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    };
    // All lines are there, three more than the limit: appending alone never shortens the file.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), joined(expected));
    EXPECT_TRUE(fairnessFile(path).trimTo(FAIRNESS_FILE_LINES));
    while (expected.size() > FAIRNESS_FILE_LINES) expected.pop_front();
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), joined(expected));
    // Shoes 1 to 3 were dropped. The " c" after the 4 matters, as a bare "shoe=4" would also match
    // shoe 40 or 400.
    EXPECT_EQ(expected.front().substr(0, 8), "shoe=4 c");
    EXPECT_FALSE(fairnessFile(path).trimTo(FAIRNESS_FILE_LINES)) << "nothing more to trim";
}

TEST(FairnessFileTest, AFileWithoutAFinalLineBreakIsContinuedOnANewLine) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file(FAIRNESS_FILE);
    // An empty line in the middle and no break after "last". Appending must close that last line
    // first, or the record would run into it and neither could be read; the empty line stays as it
    // is.
    testsupport::writeFile(path, {'o', 'l', 'd', '\n', '\n', 'l', 'a', 's', 't'});
    FairShoe shoe(2, "0123456789abcdef", seedOf(ZERO_SEED_HEX));
    const RevealedShoe record = shoe.reveal();
    ASSERT_TRUE(appendRevealedShoe(path, record));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path),
              "old\n\nlast\n" + record.line() + "\n");
    // Read from its end, the torn line counts as a line once it was closed.
    EXPECT_EQ(fairnessFile(path).lastLines(2), (std::vector<std::string>{"last", record.line()}));
}

TEST(FairnessFileTest, AnUnwritableFolderKeepsTheOldFileAndSaysSo) {
    testsupport::ScratchDir dir;
    testsupport::LogCapture log;
    FairShoe shoe(2, "0123456789abcdef", seedOf(ZERO_SEED_HEX));
    // The folder "missing" is never created in the scratch directory, so the write has to fail,
    // and the failure must reach the caller as well as the log.
    EXPECT_FALSE(appendRevealedShoe(dir.file("missing/") + FAIRNESS_FILE, shoe.reveal()));
    EXPECT_EQ(log.count("hackyhack: could not write fairness.txt; previous file kept"), 1);
}

#ifdef BACCARAT_VERIFY_TOOL

class VerifyToolTest : public ::testing::Test {
  protected:
    // `input` becomes the tool's standard input; a null pointer stands for empty input, so tests
    // that pass everything as arguments can leave it out.
    testsupport::ToolRun run(const std::vector<std::string>& args,
                             const std::string* input = nullptr) {
        return testsupport::runTool(BACCARAT_VERIFY_TOOL, args, input ? *input : "");
    }
};

TEST_F(VerifyToolTest, PrintsTheCommitmentAndTheOrderTheGameDeals) {
    FairShoe shoe(17, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    std::vector<std::string> dealt;
    while (shoe.getCardsLeft() > 0) dealt.push_back(shoe.DrawCard().getCardCode());
    // The tool gets only the seed and the text, never the shoe's cards. The loop above ran past
    // CanPlay on purpose, because the tool prints all 416 cards.
    const testsupport::ToolRun r = run({COUNTING_SEED_HEX, "a1b2c3d4e5f60718:17"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "commitment=" + shoe.getCommitment() + "\n" + joined(dealt) + "\n");
}

TEST_F(VerifyToolTest, ARevealedLineVerifiesAndOneChangedSeedDigitDoesNot) {
    FairShoe shoe(17, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    for (int i = 0; i < 12; ++i) shoe.DrawCard();
    const std::string line = shoe.reveal().line() + "\n";
    const std::string order =
        joined(codesOf(dealingOrder(seedOf(COUNTING_SEED_HEX), "a1b2c3d4e5f60718:17")));
    // "-" makes the tool read a record line from standard input. It prints the whole order
    // although only 12 cards were dealt.
    const testsupport::ToolRun good = run({"-"}, &line);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out,
              "commitment=" + shoe.getCommitment() + "\n" + order + "\ncommitment matches\n");

    std::string changed = line;
    // "server_seed=" is 12 characters long, so this points at the 41st digit of the seed. The new
    // digit is again valid hex, which keeps the line readable and leaves the hash as the only
    // thing that can fail.
    const size_t digit = changed.find("server_seed=") + 12 + 40;
    changed[digit] = changed[digit] == '0' ? '1' : '0';
    const testsupport::ToolRun bad = run({"-"}, &changed);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("commitment does not match"), std::string::npos) << bad.out;
    // The failing message must not contain the passing one, or a search for "commitment matches"
    // would accept both.
    EXPECT_EQ(bad.out.find("commitment matches"), std::string::npos);
}

TEST_F(VerifyToolTest, ALineWhoseSeedIsLostOrWhoseClientTextWasChangedDoesNotPass) {
    FairShoe shoe(17, "a1b2c3d4e5f60718", seedOf(COUNTING_SEED_HEX));
    const RevealedShoe record = shoe.reveal();
    struct Case {
        std::string line;
        std::string lastLine;
    };
    RevealedShoe lost = record;
    lost.serverSeed = RevealedShoe::UNREVEALED;
    lost.cardsDealt = RevealedShoe::UNKNOWN_CARDS;
    // Three copies, each changed on its own. `typed` still passes: the commitment covers the
    // server seed alone, so of the client text only the shoe number can be checked against the
    // line, and the ending and test seed do not disturb that.
    RevealedShoe otherShoe = record, badSeed = record, typed = record;
    otherShoe.client = "a1b2c3d4e5f60718:18";
    badSeed.client = "a1b2 c3d4:17";
    typed.client = "Mine_1-x:17";
    typed.ended = ShoeEnd::RESTART;
    typed.testSeed = 9;
    const Case cases[] = {
        {lost.line(), "never revealed"},
        {otherShoe.line(),
         "client text does not match: expected <client seed>:17, the line says "
         "a1b2c3d4e5f60718:18"},
        {typed.line(), "commitment matches"},
    };
    for (const Case& c : cases) {
        const std::string input = c.line + "\n";
        const testsupport::ToolRun r = run({"-"}, &input);
        EXPECT_EQ(r.status, c.lastLine == "commitment matches" ? 0 : 1) << c.line;
        // Cuts out the last line: searching from size() - 2 steps over the final break and finds
        // the one before it. For "a\nb\n" that is position 1, giving "b\n". With a single line the
        // search returns npos, and npos + 1 wraps to 0, the start.
        EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), c.lastLine + "\n")
            << r.out;
    }
    // A line with a space in its client text is no line at all.
    const std::string broken = badSeed.line() + "\n";
    // Status 2 means the input could not be used at all, as opposed to 1 for input that was read
    // and did not check out.
    EXPECT_EQ(run({"-"}, &broken).status, 2);
}

// Ledger lines of rounds dealt from a shoe, as the game writes them.
std::vector<std::string> dealtRounds(const std::string& clientSeed, const std::string& seedHex,
                                     int count) {
    // The shoe number is 17 whatever the seed, so rounds from different seeds can be told apart
    // only by their commitment.
    BaccaratTable table(std::make_unique<FairShoe>(17, clientSeed, seedOf(seedHex)));
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const BaccaratRound& round = table.deal({});
        RoundRecord record;
        record.round = i + 1;
        record.theme = "city1";
        record.shoe = 17;
        record.commitment = seedOf(seedHex).commitment();
        // Cards arrive in dealing order with the hands mixed. Splitting them keeps the order
        // within each hand, which is what roundDealingOrder needs to weave them together again.
        for (const DealtCard& dealt : round.cards)
            (dealt.hand == Side::Player ? record.playerCards : record.bankerCards)
                .push_back(dealt.card.getCardCode());
        record.winner = round.winner;
        lines.push_back(RoundLedger::formatLine(record));
        table.finishRound();
    }
    return lines;
}

TEST_F(VerifyToolTest, RoundsAreComparedCardByCardWithTheOrder) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("rounds.txt");
    const std::string client = "a1b2c3d4e5f60718:17";
    std::vector<std::string> rounds = dealtRounds("a1b2c3d4e5f60718", COUNTING_SEED_HEX, 5);
    // Another shoe's rounds in between are not this shoe's.
    rounds.insert(rounds.begin() + 2, dealtRounds("0000000000000000", ZERO_SEED_HEX, 1).front());
    int cards = 0;
    for (const std::string& line : rounds)
        if (line.find(seedOf(COUNTING_SEED_HEX).commitment()) != std::string::npos)
            cards += static_cast<int>(roundDealingOrder(line)->size());
    // Replaces the file's contents each time, so a case never sees the lines of the one before.
    const auto write = [&](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        testsupport::writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    };
    write(rounds);
    const testsupport::ToolRun good = run({"--rounds", path, COUNTING_SEED_HEX, client});
    EXPECT_EQ(good.status, 0) << good.err;
    // The file holds six lines but five count, as the foreign round is passed over by its
    // commitment.
    EXPECT_EQ(good.out, "rounds=5 cards=" + std::to_string(cards) + " match=yes\n");

    // One card changed: the Banker's second card of the fourth round of this shoe.
    std::vector<std::string> changed = rounds;
    std::string& fourth = changed[4];
    const std::vector<std::string> order = *roundDealingOrder(fourth);
    // Cards of this shoe's three earlier rounds, leaving out the foreign one at index 2.
    int before = 0;
    for (int i = 0; i < 4; ++i)
        if (i != 2) before += static_cast<int>(roundDealingOrder(rounds[i])->size());
    // The first four cards go Player, Banker, Player, Banker, so index 3 is the Banker's second.
    // The replacement is chosen to differ from whatever was dealt there.
    const std::string was = order[3];
    const std::string now = was == "AS" ? "KS" : "AS";
    const std::size_t banker = fourth.find(" banker=") + 8;
    // The Banker's cards are separated by commas, so the second starts after the first comma. Its
    // old length is used for the replacement, as codes need not be equally long.
    const std::size_t second = fourth.find(',', banker) + 1;
    fourth.replace(second, was.size(), now);
    write(changed);
    const testsupport::ToolRun bad = run({"--rounds", path, COUNTING_SEED_HEX, client});
    EXPECT_EQ(bad.status, 1) << bad.err;
    // The position counts from 1: if the earlier rounds took 4, 5 and 6 cards, `before` is 15 and
    // the mismatch is at 19. The card total covers all five rounds, not just those up to the
    // mismatch.
    EXPECT_EQ(bad.out, "rounds=5 cards=" + std::to_string(cards) +
                           " match=no first_mismatch=" + std::to_string(before + 4) +
                           " expected=" + was + " dealt=" + now + "\n");

    // The right rounds with the wrong client text do not match either.
    write(rounds);
    EXPECT_EQ(run({"--rounds", path, COUNTING_SEED_HEX, "a1b2c3d4e5f60718:18"}).status, 1);

    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string message;
    };
    std::vector<std::string> tooMany;
    for (int i = 0; i < 110; ++i) tooMany.push_back(rounds[0]);  // 440 cards at least
    std::string unreadable = rounds[0];                          // the Player with one card
    // Steps over the 8 characters of " player=" and replaces everything up to the next blank, so
    // the whole hand becomes one card.
    const std::size_t player = unreadable.find(" player=") + 8;
    unreadable.replace(player, unreadable.find(' ', player) - player, "7H");
    // In the first case the seed fits the foreign round but the client text does not, so one round
    // is found and fails. In the second no round belongs to the seed, and that counts as no match
    // instead of an empty success. The rest cannot be compared at all and give status 2.
    const Case cases[] = {
        {rounds, {"--rounds", path, ZERO_SEED_HEX, client}, 1, "rounds=1 cards=", ""},
        {{rounds[2]},
         {"--rounds", path, COUNTING_SEED_HEX, client},
         1,
         "rounds=0 cards=0 match=no\n",
         ""},
        {tooMany, {"--rounds", path, COUNTING_SEED_HEX, client}, 2, "", "more than its 416"},
        {{unreadable}, {"--rounds", path, COUNTING_SEED_HEX, client}, 2, "", "unreadable"},
        {rounds, {"--rounds", path, "00ff", client}, 2, "", "64 hex digits"},
        {rounds,
         {"--rounds", dir.file("missing.txt"), COUNTING_SEED_HEX, client},
         2,
         "",
         "cannot read"},
        {rounds, {"--rounds", path, COUNTING_SEED_HEX}, 2, "", "usage: baccarat-verify"},
    };
    for (const Case& c : cases) {
        write(c.lines);
        const testsupport::ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        // `out` is compared as a beginning only, and an empty `out` or `message` is satisfied by
        // anything, so each case checks just what it fills in.
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(VerifyToolTest, BadInputGetsAMessageAndAFailingStatus) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    // The usage cases cover no argument, one and three. The others have the right number of
    // arguments but a bad seed, no input, or a line that does not parse.
    const Case cases[] = {
        {{}, "", "usage: baccarat-verify"},
        {{ZERO_SEED_HEX}, "", "usage: baccarat-verify"},
        {{ZERO_SEED_HEX, "a", "b"}, "", "usage: baccarat-verify"},
        {{"00ff", "x:1"}, "", "SERVER_SEED_HEX must be 64 hex digits"},
        {{std::string(63, '0') + "z", "x:1"}, "", "SERVER_SEED_HEX must be 64 hex digits"},
        {{"-"}, "", "expected a line of fairness.txt"},
        {{"-"}, "shoe=1 hello\n", "not a fairness.txt line"},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun r = run(c.args, &c.input);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Nothing may reach standard output on failure, so a script that reads only that stream
        // cannot mistake a partial answer for a result.
        EXPECT_EQ(r.out, "") << c.message;
    }
}

#endif  // BACCARAT_VERIFY_TOOL

}  // namespace
