// The scoreboard on the table: the strip and the full board draw what the model holds after
// real rounds, the strip opens and closes the board, and the colour-blind setting adds
// letters to the big road and changes the palette of the scoreboard and the results tab.
#include <gtest/gtest.h>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TableFixture.h"
#include "Views/Scoreboard/RoadPalette.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/ScreenFit.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;
using Kind = RoadView::Kind;

// A four-card round in dealing order from both hands' cards. Naturals decide each round used
// here, so no third card moves what follows. Every card of a stack is a different one.
std::vector<CardObject> hands(const char* p1, const char* p2, const char* b1, const char* b2) {
    return {card(p1), card(b1), card(p2), card(b2)};
}

std::vector<CardObject> rounds(std::initializer_list<std::vector<CardObject>> each) {
    std::vector<CardObject> all;
    for (const auto& round : each) all.insert(all.end(), round.begin(), round.end());
    return all;
}

// A table with the rate prompt already answered, so it never covers the strip.
TableFixture::Options quietTable(bool colourBlind = false, bool draw = false) {
    TableFixture::Options options;
    options.draw = draw;
    options.storedProfile = [colourBlind](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setShowRateWhenSpinning(3, 1);
        if (colourBlind) stored.setUIntValue(ProfileKeys::SETTINGS_COLOUR_BLIND, 1);
    };
    return options;
}

void play(TableFixture& t, int count) {
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
        else
            t.press("rebet");
        ASSERT_TRUE(t.dealAndFinish()) << "round " << i + 1;
    }
}

ScoreboardView& viewOf(TableFixture& t) {
    ScoreboardView* view = t.table().getScoreboardView();
    EXPECT_NE(view, nullptr);
    return *view;
}

TEST(ScoreboardViewTest, StripAndBoardDrawEveryRoadOfTheStackedRounds) {
    TableFixture t(quietTable());
    // B(pair) B P B T B: big road B2 P1 B2 with the tie on the last streak's first cell.
    t.stackShoe(rounds({hands("KH", "QH", "9S", "9D"), hands("JH", "10H", "9C", "KC"),
                        hands("9H", "KS", "QS", "JS"), hands("10S", "QC", "8C", "JC"),
                        hands("8H", "KD", "8S", "QD"), hands("JD", "10D", "8D", "10C")}));
    play(t, 6);
    ScoreboardView& view = viewOf(t);
    const RoadMap& roads = t.table().getScoreboard().getRoads();
    ASSERT_EQ(roads.getRounds(), 6);

    struct Expected {
        RoadView* road;
        int marks;
    } expected[] = {
        {view.getStripRoad(0), 6},
        {view.getStripRoad(1), 5},
        {view.getBoardRoad(Kind::BeadPlate), 6},
        {view.getBoardRoad(Kind::BigRoad), 5},
        // B at column 2, row 0: columns 1 and 0 differ (blue); row 1: column 1 has length 1.
        {view.getBoardRoad(Kind::BigEyeBoy), 2},
        // Row 1 of column 2 against column 0 (length 2): red.
        {view.getBoardRoad(Kind::SmallRoad), 1},
        {view.getBoardRoad(Kind::CockroachPig), 0},
    };
    for (const Expected& e : expected) {
        ASSERT_NE(e.road, nullptr);
        EXPECT_EQ(e.road->getMarkCount(), e.marks) << "road kind " << int(e.road->getKind());
    }
    EXPECT_EQ(roads.getDerivedCells(RoadMap::BIG_EYE_BOY).size(), 2u);
    EXPECT_EQ(roads.getDerivedCells(RoadMap::SMALL_ROAD).size(), 1u);
    // The bead plate letters each round; the big road shows none without the setting, but
    // its tie is a slash on the latest cell and the pair a dot.
    EXPECT_EQ(view.getStripRoad(0)->getLetterCount(), 6);
    EXPECT_EQ(view.getStripRoad(1)->getLetterCount(), 0);
    EXPECT_EQ(roads.getBigRoad()[3].ties, 1);

    const std::string counts = view.getStatisticsValues()->getString();
    EXPECT_EQ(counts.substr(0, counts.find('\n')), "6");
    EXPECT_NE(counts.find("4  66.7%"), std::string::npos) << counts;
    EXPECT_NE(view.getOddsValues()->getString().find('%'), std::string::npos);
}

TEST(ScoreboardViewTest, LongRoadsScrollSoTheNewestColumnShows) {
    TableFixture t(quietTable());
    ScoreboardView& view = viewOf(t);
    // The board's bead plate holds more rounds than a shoe deals, so the scrolling is read
    // on roads as narrow as a small screen's, fed two more columns than they show.
    const int shown = 6;
    RoadView* bead = RoadView::create(Kind::BeadPlate, shown, 10.f);
    RoadView* big = RoadView::create(Kind::BigRoad, shown, 10.f);
    view.addChild(bead);
    view.addChild(big);
    RoadMap roads;
    // Alternate winners: every round opens a big-road column of its own.
    for (int i = 0; i < (shown + 2) * RoadGrid::ROWS; ++i)
        roads.addRound({i % 2 == 0 ? Outcome::Banker : Outcome::Player, false, false, false});
    const RoadPalette palette = RoadPalette::forSetting(false);
    bead->show(roads, palette);
    big->show(roads, palette);
    EXPECT_EQ(bead->getFirstColumn(), 2);
    EXPECT_EQ(bead->getMarkCount(), shown * RoadGrid::ROWS);
    EXPECT_EQ(big->getFirstColumn(), std::max(0, roads.getBigRoadColumns() - big->getColumns()));
    int inView = 0;
    for (const RoadMap::BigRoadCell& cell : roads.getBigRoad())
        inView += cell.position.column >= big->getFirstColumn() ? 1 : 0;
    EXPECT_EQ(big->getMarkCount(), inView);
    EXPECT_EQ(inView, shown);
}

TEST(ScoreboardViewTest, TheStripOpensAndClosesTheBoardAlsoDuringARound) {
    TableFixture t(quietTable());
    ScoreboardView& view = viewOf(t);
    engine::Node* board = view.getBoard();
    engine::Node* clip = board->getParent();
    const float closedX = board->getPositionX();
    EXPECT_FALSE(view.isBoardOpen());
    EXPECT_FALSE(clip->isVisible());

    t.press("scoreboard");
    EXPECT_TRUE(view.isBoardOpen());
    EXPECT_TRUE(clip->isVisible());
    t.press("scoreboard");  // still sliding: ignored
    EXPECT_TRUE(view.isBoardOpen());
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
    EXPECT_FLOAT_EQ(board->getPositionX(), 0.f);

    // During a round the other controls are off; the strip still works, and the method a
    // key calls does the same.
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    EXPECT_TRUE(t.table().toggleScoreboard());
    EXPECT_FALSE(t.table().toggleScoreboard()) << "sliding";
    EXPECT_FALSE(view.isBoardOpen());
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
    EXPECT_FLOAT_EQ(board->getPositionX(), closedX);
    EXPECT_FALSE(clip->isVisible()) << "a closed board is not drawn";
    t.press("scoreboard");
    EXPECT_TRUE(view.isBoardOpen());
    ASSERT_TRUE(t.finishSettlement());
}

// The centre of a cell of a road on the open board, where the screen shows it: the roads are
// drawn into the board's picture at their place in its content.
engine::Vec2 cellCentre(ScoreboardView& view, RoadView& road, int column, int row) {
    const float cell = road.getCell();
    return view.getBoard()->convertToWorldSpace(
        road.getPosition() + engine::Vec2((float(column - road.getFirstColumn()) + 0.5f) * cell,
                                          (float(RoadGrid::ROWS - row) - 0.5f) * cell));
}

TEST(ScoreboardViewTest, ATapOnABeadOrABigRoadCellOpensThatRound) {
    TableFixture t(quietTable());
    // Player, tie, Banker: the tie has a bead but no big-road cell of its own.
    t.stackShoe(rounds({hands("9H", "KD", "2C", "3S"), hands("8H", "KC", "8D", "KS"),
                        hands("2H", "3D", "9C", "KH")}));
    play(t, 3);
    ScoreboardView& view = viewOf(t);
    t.press("scoreboard");
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
    ASSERT_TRUE(view.isBoardOpen());
    RoadView& beads = *view.getBoardRoad(Kind::BeadPlate);
    RoadView& big = *view.getBoardRoad(Kind::BigRoad);
    const auto& dealt = t.table().getTable().getRounds();
    ASSERT_EQ(dealt.size(), 3u);

    struct Case {
        const char* what;
        engine::Vec2 at;
        std::size_t round;
        std::vector<std::string> cards;
        std::string summary;
        std::string place;
    };
    const Case cases[] = {
        {"the tie's bead",
         cellCentre(view, beads, 0, 1),
         1,
         {"8H", "KC", "8D", "KS"},
         "Player 8  -  Banker 8  -  Tie",
         "Cards 5 to 8 of a shoe laid by hand"},
        {"the Banker's big-road cell",
         cellCentre(view, big, 1, 0),
         2,
         {"2H", "3D", "9C", "KH"},
         "Player 5  -  Banker 9  -  Banker wins",
         "Cards 9 to 12 of a shoe laid by hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.game().tap(c.at);
        t.game().advance(0.3f);
        RoundDialog* dialog = t.game().findFirst<RoundDialog>();
        ASSERT_NE(dialog, nullptr);
        for (const std::string& code : c.cards)
            EXPECT_NE(t.game().find("card:" + code), nullptr) << code;
        EXPECT_EQ(RoundDialog::summary(dealt[c.round]).substr(0, c.summary.size()), c.summary);
        EXPECT_EQ(RoundDialog::place(dealt[c.round]).substr(0, c.place.size()), c.place);
        EXPECT_NE(RoundDialog::summary(dealt[c.round]).find("Your stakes: Player 500"),
                  std::string::npos)
            << RoundDialog::summary(dealt[c.round]);
        t.game().tap(GameHarness::centreOf(dialog->getBackground()->getChildByName("close")));
        t.game().advance(0.5f);
        EXPECT_EQ(t.game().findFirst<RoundDialog>(), nullptr);
    }
    // A touch that moves 10 design units or more is no tap.
    const engine::Vec2 first = cellCentre(view, beads, 0, 0);
    t.game().drag(first, first + engine::Vec2(12.f, 0.f));
    t.game().advance(0.3f);
    EXPECT_EQ(t.game().findFirst<RoundDialog>(), nullptr);
    EXPECT_FALSE(view.roundAt(cellCentre(view, beads, 0, 3)).has_value()) << "an empty cell";

    // A round of a verifiable shoe names it.
    BaccaratRound fair = dealt[0];
    fair.shoeNumber = 3;
    fair.firstCard = 9;
    fair.cards.resize(6, fair.cards.front());
    EXPECT_EQ(RoundDialog::place(fair), "Cards 9 to 14 of shoe 3");
}

TEST(ScoreboardViewTest, ColourBlindMarksLetterTheBigRoadAndRecolourBothViews) {
    const RoadPalette usual = RoadPalette::forSetting(false);
    const RoadPalette marked = RoadPalette::forSetting(true);
    EXPECT_EQ(usual.bankerText, engine::Color3B(255, 0, 0));
    EXPECT_EQ(usual.playerText, engine::Color3B(255, 255, 255));
    EXPECT_NE(marked.banker, usual.banker);
    EXPECT_NE(marked.bankerText, usual.bankerText);

    TableFixture t(quietTable(true));
    t.stackShoe(rounds({hands("JH", "10H", "9C", "KC"), hands("9H", "KS", "QS", "JS"),
                        hands("9D", "KD", "QD", "JD")}));
    play(t, 3);
    ScoreboardView& view = viewOf(t);
    EXPECT_TRUE(t.table().isColourBlindMarks());
    EXPECT_EQ(view.getStripRoad(1)->getLetterCount(), 3);
    EXPECT_EQ(view.getBoardRoad(Kind::BigRoad)->getLetterCount(), 3);
    const auto rowColour = [&t](std::size_t row) {
        return t.table().getHistoryNode()->getChildren().at(row)->getColor();
    };
    EXPECT_EQ(rowColour(0), marked.playerText);
    EXPECT_EQ(rowColour(2), marked.bankerText);

    // Switched off in the settings: within the table's half-second poll it redraws without
    // the letters.
    t.profile().setUIntValue(ProfileKeys::SETTINGS_COLOUR_BLIND, 0);
    EXPECT_TRUE(view.isColourBlind());
    t.game().advance(0.6f);
    EXPECT_FALSE(view.isColourBlind());
    EXPECT_EQ(view.getStripRoad(1)->getLetterCount(), 0);
    EXPECT_EQ(rowColour(0), usual.playerText);
    EXPECT_EQ(rowColour(2), usual.bankerText);
}

TEST(ScoreboardViewTest, RebuiltOncePerRoundAndIdleFramesDrawNothing) {
    TableFixture t(quietTable(false, true));
    ScoreboardView& view = viewOf(t);
    t.press("scoreboard");
    t.game().advance(1.f);
    const int before = view.getRebuildCount();
    play(t, 3);
    EXPECT_EQ(view.getRebuildCount(), before + 3);

    t.game().advance(1.f);  // the last animations end
    const std::uint64_t drawn = engine::Director::getInstance()->getDrawnFrames();
    t.game().advance(2.f);
    EXPECT_EQ(engine::Director::getInstance()->getDrawnFrames(), drawn);
    EXPECT_EQ(view.getRebuildCount(), before + 3);

    // A frame drawn for some other reason shows the board's picture as it is.
    const int bakes = view.getBoard()->getBakeCount();
    EXPECT_GT(bakes, 0);
    engine::Director::markFrameDirty();
    t.game().step();
    EXPECT_EQ(engine::Director::getInstance()->getDrawnFrames(), drawn + 1);
    EXPECT_EQ(view.getBoard()->getBakeCount(), bakes);
}

std::string firstLine(const engine::Label* label) {
    const std::string& text = label->getString();
    return text.substr(0, text.find('\n'));
}

// The last shoe stays viewable on the open board until the next shoe ends: the tabs switch
// the board's five roads and counts between the two shoes while the strip keeps this one.
TEST(ScoreboardViewTest, TheBoardSwitchesToTheLastShoeUntilTheNextShoeEnds) {
    TableFixture t(quietTable());
    ScoreboardView& view = viewOf(t);
    // Banker, Banker, Player: three beads, two big-road columns.
    t.stackShoe(rounds({hands("JH", "10H", "9C", "KC"), hands("JD", "10D", "8D", "10C"),
                        hands("9H", "KS", "QS", "JS")}));
    play(t, 3);
    t.press("scoreboard");
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
    ASSERT_TRUE(view.isBoardOpen());
    RoadView& beads = *view.getBoardRoad(Kind::BeadPlate);
    EXPECT_FALSE(view.getShoeTab(true)->isEnabled()) << "no shoe has ended yet";
    t.press("scoreboardLastShoe");
    EXPECT_FALSE(view.isShowingLastShoe());

    // The shoe ends: a new one comes and plays a Player round.
    t.stackShoe(rounds({hands("9D", "KD", "2C", "3S")}));
    play(t, 1);
    EXPECT_TRUE(view.getShoeTab(true)->isEnabled());
    const int bakes = view.getBoard()->getBakeCount();
    const int rebuilds = view.getRebuildCount();

    struct Step {
        const char* tab;
        bool last;
        int beads;
        int bigRoad;
        const char* rounds;
        bool odds;
    };
    const Step steps[] = {
        {"scoreboardLastShoe", true, 3, 3, "3", false},
        {"scoreboardThisShoe", false, 1, 1, "1", true},
        {"scoreboardLastShoe", true, 3, 3, "3", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tab);
        t.press(step.tab);
        EXPECT_EQ(view.isShowingLastShoe(), step.last);
        EXPECT_EQ(beads.getMarkCount(), step.beads);
        EXPECT_EQ(view.getBoardRoad(Kind::BigRoad)->getMarkCount(), step.bigRoad);
        EXPECT_EQ(firstLine(view.getStatisticsValues()), step.rounds);
        EXPECT_EQ(view.getOddsPicture()->isVisible(), step.odds) << "a shoe that ended has none";
        EXPECT_EQ(view.getStripRoad(0)->getMarkCount(), 1) << "the strip shows this shoe";
        EXPECT_EQ(view.getPredictions()->isVisible(), !step.last);
    }
    EXPECT_EQ(view.getRebuildCount(), rebuilds + 3);
    EXPECT_GE(view.getBoard()->getBakeCount(), bakes);
    // Its rounds are no longer the table's: a tap on its beads opens none.
    EXPECT_FALSE(view.roundAt(cellCentre(view, beads, 0, 0)).has_value());

    // Played on, the last shoe stays; when this shoe ends it becomes the last shoe.
    t.press("rebet");
    ASSERT_TRUE(t.dealAndFinish());
    EXPECT_EQ(firstLine(view.getStatisticsValues()), "3");
    t.stackShoe(rounds({hands("8H", "KH", "8S", "QD")}));
    EXPECT_TRUE(view.isShowingLastShoe());
    EXPECT_EQ(beads.getMarkCount(), 2);
    EXPECT_EQ(firstLine(view.getStatisticsValues()), "2");
}

// The odds change after every round while the roads change once per round: the odds are a
// picture of their own, so showing them leaves the roads' pictures as they are.
TEST(ScoreboardViewTest, ShowingTheOddsDrawsOnlyTheOddsAgain) {
    TableFixture t(quietTable(false, true));
    ScoreboardView& view = viewOf(t);
    t.press("scoreboard");
    t.game().advance(1.f);
    play(t, 2);
    t.game().advance(1.f);
    const int strip = view.getStrip()->getBakeCount();
    const int board = view.getBoard()->getBakeCount();
    const int odds = view.getOddsPicture()->getBakeCount();
    const int rebuilds = view.getRebuildCount();
    ASSERT_GT(board, 0);
    ASSERT_GT(odds, 0);
    const std::string before = view.getEdgeValues()->getString();

    view.setRules(TableRules::NoCommission);
    engine::Director::markFrameDirty();
    t.game().step();
    EXPECT_NE(view.getEdgeValues()->getString(), before) << "the Banker's edge follows the rules";
    EXPECT_EQ(view.getOddsPicture()->getBakeCount(), odds + 1);
    view.showOdds();
    engine::Director::markFrameDirty();
    t.game().step();
    EXPECT_EQ(view.getOddsPicture()->getBakeCount(), odds + 2);
    EXPECT_EQ(view.getStrip()->getBakeCount(), strip);
    EXPECT_EQ(view.getBoard()->getBakeCount(), board);
    EXPECT_EQ(view.getRebuildCount(), rebuilds);

    // A round bakes the roads once more.
    t.press("rebet");
    ASSERT_TRUE(t.dealAndFinish());
    t.game().advance(1.f);
    EXPECT_EQ(view.getRebuildCount(), rebuilds + 1);
    EXPECT_GT(view.getBoard()->getBakeCount(), board);
}

// The board's bead plate shows at least the strip's rounds at every shape, and on a phone the
// board covers the whole screen, above the bars, with a close control of a thumb's size.
TEST(ScoreboardViewTest, TheBoardFitsEachShapeAndCoversAPhoneScreen) {
    struct Shape {
        float width, height, dpi;
        bool phone;
    };
    const Shape shapes[] = {{1366, 768, 160, false},
                            {1024, 768, 132, false},
                            {2048, 1536, 264, false},
                            {2340, 1080, 400, true},
                            {1280, 800, 220, true}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        TableFixture::Options options = quietTable();
        options.frameSize = {shape.width, shape.height};
        options.dpi = shape.dpi;
        TableFixture t(options);
        ScoreboardView& view = viewOf(t);
        EXPECT_GE(view.getBoardRoad(Kind::BeadPlate)->getColumns(),
                  view.getStripRoad(0)->getColumns());
        EXPECT_EQ(view.getCloseButton() != nullptr, shape.phone);
        t.press("scoreboard");
        t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
        ASSERT_TRUE(view.isBoardOpen());
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
        const engine::Rect cover = view.boardCover();
        engine::Node* back = t.game().find("back");
        ASSERT_NE(back, nullptr);
        if (!shape.phone) {
            EXPECT_LT(cover.size.width, screen.size.width);
            EXPECT_TRUE(back->isVisible());
            continue;
        }
        EXPECT_NEAR(cover.getMinX(), screen.getMinX(), 0.5f);
        EXPECT_NEAR(cover.getMaxX(), screen.getMaxX(), 0.5f);
        EXPECT_NEAR(cover.getMinY(), screen.getMinY(), 0.5f);
        EXPECT_NEAR(cover.getMaxY(), screen.getMaxY(), 0.5f);
        EXPECT_FALSE(back->isDrawn()) << "the bars lie under the board";
        engine::Node* close = view.getCloseButton();
        const engine::Vec2 low = close->convertToWorldSpace({0, 0});
        const engine::Vec2 high = close->convertToWorldSpace(
            {close->getContentSize().width, close->getContentSize().height});
        EXPECT_GE(std::min(high.x - low.x, high.y - low.y) * ScreenFit::millimetresPerUnit(),
                  ScreenFit::PRIMARY_CONTROL_MM);
        // Back closes it, and the table shows again as it slides away.
        t.game().pressKey(engine::KeyCode::Back);
        EXPECT_FALSE(view.isBoardOpen());
        EXPECT_TRUE(back->isDrawn());
        t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
        // And so does the close control.
        t.press("scoreboard");
        t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
        ASSERT_TRUE(view.isBoardOpen());
        t.press("scoreboardClose");
        EXPECT_FALSE(view.isBoardOpen());
    }
}

// A phone's board opened mid-round covers the table while the round ends under it; closed, it
// gives the table back as the round left it: the chips back in the tray, no OPEN ALL.
TEST(ScoreboardViewTest, APhoneBoardOpenedMidRoundGivesBackTheTableAsTheRoundLeftIt) {
    TableFixture::Options options = quietTable();
    options.frameSize = {2340.f, 1080.f};
    options.dpi = 400.f;
    TableFixture t(options);
    ScoreboardView& view = viewOf(t);
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    EXPECT_FALSE(t.game().find("tokens")->isVisible()) << "the chips leave during a round";
    ASSERT_TRUE(t.table().toggleScoreboard());
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
    ASSERT_TRUE(view.isBoardOpen());
    for (int i = 0; i < 200 && t.table().isRoundInProgress(); ++i) t.game().advance(0.1f);
    ASSERT_FALSE(t.table().isRoundInProgress()) << "the round ends under the board";
    t.game().advance(3.f);
    EXPECT_EQ(view.getBoardRoad(Kind::BeadPlate)->getMarkCount(), 1);

    t.press("scoreboardClose");
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.05f);
    EXPECT_FALSE(view.isBoardOpen());
    EXPECT_TRUE(t.game().find("tokens")->isDrawn());
    EXPECT_FALSE(t.game().find("open")->isDrawn());
    EXPECT_TRUE(t.game().find("back")->isDrawn());
    EXPECT_TRUE(view.getStrip()->isDrawn());
}

}  // namespace

namespace {

// The centre of a cell of the window a road shows (0 its leftmost column), in world coordinates.
engine::Vec2 windowCell(BakedNode& picture, RoadView& road, int shownColumn, int row) {
    const float cell = road.getCell();
    return picture.convertToWorldSpace(road.getPosition() +
                                       engine::Vec2((float(shownColumn) + 0.5f) * cell,
                                                    (float(RoadGrid::ROWS - row) - 0.5f) * cell));
}

// Rounds that alternate a Player and a Banker natural, so each starts a big-road column.
std::vector<CardObject> alternatingNaturals(int count) {
    static const char* const zeros[] = {"KH", "QS", "JD", "10C", "KS", "QD", "JC", "10H",
                                        "KD", "QC", "JH", "10S", "KC", "QH", "JS", "10D"};
    static const char* const naturals[] = {"9H", "8S", "9D", "8C", "9S", "8H", "9C", "8D"};
    std::vector<CardObject> cards;
    for (int i = 0; i < count; ++i) {
        const char* natural = naturals[i % 8];
        const char* zero1 = zeros[(3 * i) % 16];
        const char* zero2 = zeros[(3 * i + 1) % 16];
        const char* zero3 = zeros[(3 * i + 2) % 16];
        const std::vector<CardObject> round =
            i % 2 == 0 ? hands(natural, zero1, zero2, zero3) : hands(zero1, zero2, natural, zero3);
        cards.insert(cards.end(), round.begin(), round.end());
    }
    return cards;
}

TEST(ScoreboardViewTest, DragsAndTheWheelScrollARoadAndAShortTouchStaysATap) {
    TableFixture t(quietTable());
    ScoreboardView& view = viewOf(t);
    RoadView& big = *view.getBoardRoad(Kind::BigRoad);
    RoadView& beads = *view.getBoardRoad(Kind::BeadPlate);
    // Two columns more than the board's big road shows, then a few more rounds to come.
    const int shown = big.getColumns();
    t.stackShoe(alternatingNaturals(shown + 2 + RoadGrid::ROWS));
    play(t, shown + 2);
    ASSERT_EQ(big.getFirstColumn(), 2);
    std::optional<int> tapped;
    view.setOnRoundTapped([&tapped](int round) { tapped = round; });

    // On the strip: a drag scrolls (when there is more road than shows) and never opens the
    // board; a turn of the wheel over it scrolls too.
    RoadView& stripBig = *view.getStripRoad(1);
    const engine::Vec2 onStrip = windowCell(*view.getStrip(), stripBig, 1, 0);
    t.game().drag(onStrip, onStrip + engine::Vec2(40.f, 0.f));
    t.game().advance(0.5f);
    EXPECT_FALSE(view.isBoardOpen()) << "a drag on the strip is no tap";
    EXPECT_FALSE(stripBig.isAtNewest()) << "the drag scrolled the strip's big road back";
    t.game().tap(onStrip);
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.1f);
    ASSERT_TRUE(view.isBoardOpen()) << "a tap on the strip still opens the board";

    struct Case {
        const char* what;
        std::function<void()> act;
        int firstColumn;  // of the board's big road after it
        std::optional<int> tapped;
    };
    // Each big-road column holds one round: column c is round c.
    const engine::Vec2 cellAt = windowCell(*view.getBoard(), big, 3, 0);
    const float cell =
        windowCell(*view.getBoard(), big, 1, 0).x - windowCell(*view.getBoard(), big, 0, 0).x;
    const Case cases[] = {
        {"a touch moving under the slop is a tap, on the round under it",
         [&] {
             t.game().drag(cellAt, cellAt + engine::Vec2(ScoreboardView::TAP_SLOP * 0.6f, 0.f));
         },
         2, 2 + 3},
        {"dragged right a cell and a half: one column older",
         [&] { t.game().drag(cellAt, cellAt + engine::Vec2(cell * 1.5f, 3.f)); }, 1, std::nullopt},
        {"dragged right past the start: the shoe's first column",
         [&] { t.game().drag(cellAt, cellAt + engine::Vec2(cell * 6.f, 0.f)); }, 0, std::nullopt},
        {"a tap now opens the round of the scrolled column",
         [&] { t.game().tap(windowCell(*view.getBoard(), big, 0, 0)); }, 0, 0},
        {"the wheel turned towards the player: a column newer",
         [&] {
             EXPECT_TRUE(t.game().turnWheel(cellAt, {0.f, -1.f}));
         },
         1, std::nullopt},
        {"dragged left: newer columns, up to the newest",
         [&] { t.game().drag(cellAt, cellAt - engine::Vec2(cell * 5.f, 0.f)); }, 2, std::nullopt},
        {"the wheel turned away twice: two columns older",
         [&] {
             EXPECT_TRUE(t.game().turnWheel(cellAt, {0.f, 2.f}));
         },
         0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tapped.reset();
        c.act();
        t.game().advance(0.1f);
        EXPECT_EQ(big.getFirstColumn(), c.firstColumn);
        EXPECT_EQ(tapped, c.tapped);
        if (c.tapped) {
            EXPECT_EQ(view.roundAt(windowCell(*view.getBoard(), big, 0, 0)),
                      std::optional<int>(c.firstColumn));
        }
    }
    // The bead plate beside it kept its place: each road scrolls on its own.
    EXPECT_TRUE(beads.isAtNewest());

    // A road scrolled back stays there as the next rounds come; the roads that were at their
    // newest end follow them.
    t.press("scoreboard");
    t.game().advance(ScoreboardView::SLIDE_SECONDS + 0.1f);
    play(t, RoadGrid::ROWS);
    EXPECT_EQ(big.getFirstColumn(), 0);
    EXPECT_FALSE(big.isAtNewest());
    EXPECT_TRUE(view.getStripRoad(0)->isAtNewest());
    EXPECT_TRUE(beads.isAtNewest());
}

}  // namespace
