/*
 * Builds an overlay with the profile's figures on the left and a scrolling list of recent rounds
 * on the right. init reads the end of the rounds file once: the text gives the list and its
 * statistics, and the raw lines stay in fileLines for later taps. A tap becomes a row index
 * through rowHeight, openRound checks it against shownRounds, and roundAt rebuilds the full round
 * from the kept lines for a RoundDialog. List, taps and roundAt must therefore count rounds alike,
 * with 0 as the newest.
 */
#include "Views/UI/PlayerPage.h"

#include <algorithm>
#include <ctime>

#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Stats/PlayerStats.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratTable.h"
#include "Logic/Table/RoundsFile.h"
#include "Views/UI/Caption.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/ScreenFit.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* TITLE_FONT = "fonts/Berlin.ttf";
constexpr const char* TEXT_FONT = "fonts/arial.ttf";
constexpr float LEFT = 50.f;
constexpr float LIST_X = 520.f;
constexpr float LIST_WIDTH = 440.f;
constexpr float ROW = 30.f;
// The least height of a row; init raises it when a finger or the text needs more.
constexpr float LIST_ROW = 24.f;
// A touch on the list that moves less than this is a tap on its row; more scrolls the list.
constexpr float TAP_SLOP = 10.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);

engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       const engine::Color3B& colour, float x, float y,
                       const std::string& name = "") {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setAnchorPoint(engine::Vec2(0.f, 1.f));
    label->setPosition(x, y);
    label->setColor(colour);
    if (!name.empty()) label->setName(name);
    parent->addChild(label);
    return label;
}

std::string coins(int64_t amount) {
    return Text::number(amount);
}

// Every non-zero amount gets a sign: 950 gives "+950". For a negative one the text's first
// character, a one-byte minus, is cut off and U+2212 put in its place. Zero stays a bare "0".
std::string signedCoins(int64_t amount) {
    if (amount > 0) return "+" + coins(amount);
    // The magnitude through unsigned, so the most negative amount has one too.
    if (amount < 0) return "\u2212" + Text::number(amount).substr(1);
    return "0";
}

// How often a side won over the rounds staked on it: "Player won 52% of 25 rounds staked on
// it", or that it was never staked on.
std::string share(const char* side, int won, int staked) {
    // The side is part of the text key, so "player" looks up player.player_share or
    // player.player_unstaked.
    const std::string id = std::string("player.") + side;
    // Returning here also keeps the division below from dividing by zero.
    if (staked == 0) return Text::get(id + "_unstaked");
    // Whole-number division drops the fraction: 13 won of 25 gives 52, 2 of 3 gives 66.
    return Text::plural(id + "_share", staked, {{"percent", std::to_string(won * 100 / staked)}});
}

// The day is taken in UTC, so it does not shift with the device's time zone. A 32-bit count of
// seconds ends in 2106, so the year has four digits and the text takes 11 of the 16 bytes with its
// terminator.
std::string dateOf(uint32_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

}  // namespace

PlayerPage* PlayerPage::create(GameContext& game) {
    return Overlay::make<PlayerPage>(game);
}

// Any outcome other than Player or Banker reads as a tie. The net comes from PlayerStats, not from
// the stake shown beside it.
std::string PlayerPage::roundLine(const RoundRecord& round) {
    const char* winner = round.winner == Outcome::Player   ? "round.player_wins"
                         : round.winner == Outcome::Banker ? "round.banker_wins"
                                                           : "round.tie";
    return Text::format("player.round_line", {{"round", std::to_string(round.round)},
                                              {"winner", Text::get(winner)},
                                              {"stake", coins(round.totalStake())},
                                              {"net", signedCoins(PlayerStats::recordNet(round))}});
}

bool PlayerPage::init() {
    if (!initWithBackground("ui/MainMenu/player_back.png")) return false;
    const engine::Size size = background->getContentSize();
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("player.title"), {size.width / 2, size.height - 32}, {290, 46}, 34,
                 ribbon, "title");
    engine::Button* close =
        makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close");
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 24, size.height - 50);
    background->addChild(close);

    const PlayerProfile& profile = context->profile();
    const PlayerStats::Totals totals = PlayerStats::totalsOf(profile);
    // rounds.txt, read from its end within the file's limit; none when it is missing.
    PlayerStats::RecentRounds recent;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + ROUNDS_FILE;
    // With no lines to read, `recent` keeps its initial values and fileLines stays empty; the page
    // still opens, with the text for no rounds in place of the list.
    if (auto lines = roundsFile(path).lastLines(ROUNDS_FILE_LINES)) {
        std::string text;
        // Each line gets its line break back, since readRecent takes one text and not a list.
        for (const std::string& line : *lines) text += line + "\n";
        recent = PlayerStats::readRecent(text);
        // Moved only after the text is built, because the move empties the lines the loop reads.
        fileLines = std::move(*lines);
    }

    float y = size.height - 80;
    addText(background, Text::get("player.figures"), TITLE_FONT, 24, GOLD_TEXT, LEFT, y);
    y -= 40;
    // Progress within the level is the experience past its threshold over the distance to the next
    // one. With thresholds 1000 and 1500 and 1200 earned, `into` is 200, `span` 500 and the text
    // says 40 percent.
    const unsigned from = profile.experinceForLevel(static_cast<unsigned>(profile.getLevel()));
    const unsigned to = profile.experinceForLevel(static_cast<unsigned>(profile.getLevel()) + 1);
    // The values are unsigned, so experience below the threshold must become 0 here; a plain
    // subtraction would wrap to a huge number.
    const unsigned into = profile.getExperience() > from ? profile.getExperience() - from : 0;
    // At least 1, so that two equal thresholds cannot cause a division by zero.
    const unsigned span = to > from ? to - from : 1;
    const std::string played = std::to_string(totals.rounds);
    // Each pair is a label's node name and its text, shown from top to bottom in this order. The
    // rounds line names a start date only when totals.since is not 0.
    const std::string lines[][2] = {
        {"level", Text::format("player.level",
                               {{"level", std::to_string(profile.getLevel())},
                                {"percent", std::to_string(std::min(100u, into * 100 / span))}})},
        {"coins", Text::format("player.coins", {{"coins", coins(profile.getCoins())}})},
        {"rounds", totals.since ? Text::format("player.rounds_since",
                                               {{"rounds", played}, {"date", dateOf(totals.since)}})
                                : Text::format("player.rounds", {{"rounds", played}})},
        {"record", Text::format("player.record", {{"won", std::to_string(totals.won)},
                                                  {"lost", std::to_string(totals.lost)},
                                                  {"pushed", std::to_string(totals.pushed)}})},
        {"biggestWin",
         Text::format("player.biggest_win", {{"amount", signedCoins(totals.biggestWin)}})},
        {"netAll", Text::format("player.net_all", {{"amount", signedCoins(totals.net)}})},
        {"netRecent", Text::plural("player.net_recent", recent.netRounds,
                                   {{"amount", signedCoins(recent.netLast100)}})},
        {"playerShare", share("player", recent.playerWon, recent.playerStaked)},
        {"bankerShare", share("banker", recent.bankerWon, recent.bankerStaked)},
        {"streaks",
         Text::format("player.streaks", {{"banker", std::to_string(recent.longestBankerStreak)},
                                         {"player", std::to_string(recent.longestPlayerStreak)}})},
    };
    for (const auto& [labelName, text] : lines) {
        addText(background, text, TEXT_FONT, 19, PALE_TEXT, LEFT, y, labelName);
        y -= ROW;
    }

    addText(background, Text::get("player.last_rounds"), TITLE_FONT, 24, GOLD_TEXT, LIST_X,
            size.height - 80);
    const float listTop = size.height - 120;
    // The list reaches from 40 above the bottom edge to listTop: on a background 600 high that is
    // 40 to 480, a height of 440.
    const float listHeight = listTop - 40;
    auto* list =
        addScrollList("lastRounds", engine::Vec2(LIST_X, 40), engine::Size(LIST_WIDTH, listHeight));
    // A row a finger can pick on this screen, its text at least the smallest the screen shows.
    const float textSize = std::max(16.f, ScreenFit::minimumText());
    // The largest of three needs wins. Text of size 16 asks for 24, the same as LIST_ROW, while
    // size 20 asks for 30. The tap listener divides by this same value, so rows must be spaced by
    // it and nothing else.
    rowHeight = std::max({LIST_ROW, ScreenFit::minimumUnits(nullptr, true) + 4.f, textSize * 1.5f});
    // Never lower than the visible part, so a few rows start at the top of the list and not at its
    // bottom.
    const float inner = std::max(listHeight, rowHeight * static_cast<float>(recent.last.size()));
    list->setInnerContainerSize(engine::Size(LIST_WIDTH, inner));
    if (recent.last.empty())
        addText(list, Text::get("player.no_rounds"), TEXT_FONT, textSize + 1, PALE_TEXT, 0, inner);
    // y grows upwards, so rows are laid from the top of the inner container down.
    float rowTop = inner;
    for (std::size_t i = 0; i < recent.last.size(); ++i) {
        // Placed at the middle of its row; the anchor set below replaces addText's top-left one,
        // so the text is centred in the height a tap counts for.
        engine::Label* row =
            addText(list, roundLine(recent.last[i]), TEXT_FONT, textSize, PALE_TEXT, 0,
                    rowTop - rowHeight / 2, "round:" + std::to_string(i));
        row->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        rowTop -= rowHeight;
    }
    // The limit for openRound: a tap in the empty space under the last row gives an index at or
    // past it.
    shownRounds = recent.last.size();
    listenForRowTaps(list);
    addTouchGuard(false);
    return true;
}

std::optional<BaccaratRound> PlayerPage::roundAt(const std::vector<std::string>& lines,
                                                 std::size_t newest) {
    // The line of that round: the newest-th from the end of those that read, as the list
    // counts them.
    std::vector<std::size_t> readable;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (RoundLedger::parseRecord(lines[i])) readable.push_back(i);
    // Must come before the subtraction below, which would wrap for an index that is too large; it
    // also covers a file with no readable line.
    if (newest >= readable.size()) return std::nullopt;
    const std::size_t at = readable[readable.size() - 1 - newest];
    // Holds a value, as this same line parsed in the loop above; hence it is used below without a
    // check.
    const std::optional<RoundRecord> record = RoundLedger::parseRecord(lines[at]);
    // Its shoe's kept rounds up to it place it in the shoe as a shoe's rounds do.
    const std::vector<std::string> upTo(lines.begin(),
                                        lines.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    // The lines end with the chosen one, so its round is expected last among those kept for the
    // same commitment and shoe.
    std::vector<BaccaratRound> kept = keptRoundsOf(upTo, record->commitment, record->shoe);
    if (kept.empty()) return std::nullopt;
    // A line whose cards cannot be read is left out of them: then the last is another round.
    std::vector<std::string> player, banker;
    for (const DealtCard& dealt : kept.back().cards)
        (dealt.hand == Side::Player ? player : banker).push_back(dealt.card.getCardCode());
    // Both hands must match card for card and in order, or nothing is returned.
    if (player != record->playerCards || banker != record->bankerCards) return std::nullopt;
    return std::move(kept.back());
}

// Tells a tap from a scroll by the distance from where the finger landed. The callbacks hold plain
// pointers to the page and the list, so both must live as long as the listener.
void PlayerPage::listenForRowTaps(engine::ScrollView* list) {
    auto* taps = engine::EventListenerTouchOneByOne::create();
    taps->onTouchBegan = [this, list](engine::Touch* touch, engine::Event*) {
        // Tested against the visible part of the list, not the taller inner container; a touch
        // outside it is not claimed.
        const engine::Vec2 at = list->convertToNodeSpace(touch->getLocation());
        const engine::Size view = list->getContentSize();
        if (at.x < 0 || at.y < 0 || at.x > view.width || at.y > view.height) return false;
        tapStart = touch->getLocation();
        tapMoved = false;
        return true;
    };
    taps->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Stays set until the next touch begins, so a finger that scrolls away and comes back to
        // its start does not open a row.
        if (touch->getLocation().distance(tapStart) >= TAP_SLOP) tapMoved = true;
    };
    taps->onTouchEnded = [this, list](engine::Touch* touch, engine::Event*) {
        // The distance is measured once more at the end, for a jump that no move event reported.
        if (tapMoved || touch->getLocation().distance(tapStart) >= TAP_SLOP) return;
        engine::Node* rows = list->getInnerContainer();
        // Measured in the inner container, which moves as the list scrolls, so the scroll offset
        // is already included. In a container 720 high a touch at y 650 is 70 from the top; with
        // rows of 24 that is 2.9, cut to row 2.
        const float fromTop = rows->getContentSize().height - rows->convertToNodeSpace(tapStart).y;
        // A negative number must not reach the cast to an unsigned index.
        if (fromTop < 0) return;
        openRound(static_cast<std::size_t>(fromTop / rowHeight));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        taps, list);
}

void PlayerPage::openRound(std::size_t newest) {
    if (newest >= shownRounds) return;
    // Uses the lines read in init and not the file again, so a row still opens its own round if
    // the file has grown since.
    const std::optional<BaccaratRound> round = roundAt(fileLines, newest);
    // A round that cannot be rebuilt leaves the page as it is, with no message.
    if (!round) return;
    if (RoundDialog* dialog = RoundDialog::create(*round, *context)) dialog->show(this);
}

void PlayerPage::show(engine::Node* node) {
    showInScene(node, 100);
}

void PlayerPage::ProcessButtonAction(engine::Button* button) {
    if (button->getName() == "close") hide();
}
