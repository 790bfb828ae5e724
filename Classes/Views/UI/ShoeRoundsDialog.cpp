/*
 * Lists the rounds of a shoe as rows that are each a button. init() first builds and measures the
 * wrapped text of every row, sizes the scrolling area from the sum, and then places the rows from
 * the top down. A row carries its index in its name; ProcessButtonAction() reads it back and opens
 * a RoundDialog on that entry of `rounds`. The vector must therefore keep its order for as long as
 * the rows exist.
 */
#include "Views/UI/ShoeRoundsDialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Logic/Support/Text.h"
#include "Views/UI/Caption.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/ScreenFit.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* TITLE_FONT = "fonts/Berlin.ttf";
constexpr const char* TEXT_FONT = "fonts/arial.ttf";
constexpr float LEFT = 44.f;
constexpr float LINE_HEIGHT = 34.f;
constexpr float TEXT_SIZE = 16.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);

// Takes the cards in the order they stand in the round and puts a space before each but the first,
// as in "4D 10S". A hand without cards gives an empty string.
std::string handText(const BaccaratRound& round, Side hand) {
    std::string text;
    for (const DealtCard& dealt : round.cards)
        if (dealt.hand == hand) text += (text.empty() ? "" : " ") + dealt.card.getCardCode();
    return text;
}

}  // namespace

// The rounds are taken by value and moved on, so the dialog keeps its own list and doesn't depend
// on the caller's.
ShoeRoundsDialog* ShoeRoundsDialog::create(const RevealedShoe& shoe,
                                           std::vector<BaccaratRound> rounds, GameContext& game) {
    return Overlay::make<ShoeRoundsDialog>(game, shoe, std::move(rounds));
}

std::string ShoeRoundsDialog::lineOf(std::size_t index, const BaccaratRound& round) {
    // Whatever is neither a player nor a banker win is worded as a tie.
    const char* winner = round.winner == Outcome::Player   ? "round.player_wins"
                         : round.winner == Outcome::Banker ? "round.banker_wins"
                                                           : "round.tie";
    // The credit counts the returned stake, so it is taken off: a stake of 100 with a credit of
    // 200 shows +100, and with no credit -100. The plus sign is added below only above zero.
    const int64_t net = round.settlement.credit - round.totalStake();
    // Both ends are included, hence the 1: four cards starting at 5 end at 8.
    const int last = round.firstCard + static_cast<int>(round.cards.size()) - 1;
    return Text::format("shoe_rounds.line", {{"round", std::to_string(index + 1)},
                                             {"first", std::to_string(round.firstCard)},
                                             {"last", std::to_string(last)},
                                             {"player", handText(round, Side::Player)},
                                             {"banker", handText(round, Side::Banker)},
                                             {"winner", Text::get(winner)},
                                             {"net", (net > 0 ? "+" : "") + Text::number(net)}});
}

bool ShoeRoundsDialog::init(const RevealedShoe& shoe, std::vector<BaccaratRound> keptRounds) {
    if (!initWithBackground("ui/Baccarat/rounds_back.png")) return false;
    // Moved before the texts are built, because the heading and the rows below read the member and
    // not the parameter.
    rounds = std::move(keptRounds);
    const engine::Size size = background->getContentSize();
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("round.rounds_title"), {size.width / 2, size.height - 32}, {216, 46}, 34,
                 ribbon, "title");

    engine::Button* close =
        makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close");
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 24, size.height - 50);
    background->addChild(close);

    // The count selects the plural form of the first part; the second part is either the hint to
    // tap a row or the note that there is none.
    const std::string heading =
        Text::plural("shoe_rounds.heading", static_cast<int64_t>(rounds.size()),
                     {{"shoe", std::to_string(shoe.shoe)}}) +
        Text::get(rounds.empty() ? "shoe_rounds.none" : "shoe_rounds.tap_one");
    engine::Label* title = engine::Label::createWithTTF(heading, TITLE_FONT, 24);
    // Hung from its top edge, the title grows downwards, so its position less its height is the
    // bottom edge the list is measured from. On a background 600 high, a title 60 high ends at
    // 470; less the gap of 6 and the 24 under the list, that leaves 440.
    title->setAnchorPoint(engine::Vec2(0.f, 1.f));
    title->setPosition(LEFT, size.height - 70);
    title->setColor(GOLD_TEXT);
    background->addChild(title);

    // The list starts under the heading, however tall the language's face makes it.
    const float listHeight = std::min(
        size.height - 130, title->getPositionY() - title->getContentSize().height - 6 - 24);
    const float width = size.width - 2 * LEFT;
    auto* list =
        addScrollList("keptRounds", engine::Vec2(LEFT, 24), engine::Size(width, listHeight));
    // A row is taller than a finger needs on this screen (a dialog shrunk to fit a narrow
    // screen keeps it so), and its text at least the smallest this screen may show, in two
    // lines where one is too narrow for it.
    const float least = ScreenFit::minimumUnits(nullptr, true) + 8.f;
    const float textSize = std::max(TEXT_SIZE, ScreenFit::minimumText());
    // Two passes are needed: the first row's position depends on the total height, which is known
    // only once every text has been wrapped and measured.
    std::vector<engine::Label*> texts;
    std::vector<float> lines;
    float inner = 0;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        // The text is 8 narrower than the row, 4 on each side. Its height is left at 0 and read
        // back after wrapping.
        engine::Label* text = engine::Label::createWithTTF(lineOf(i, rounds[i]), TEXT_FONT,
                                                           textSize, engine::Size(width - 8, 0));
        text->enableWrap(true);
        text->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        text->setColor(PALE_TEXT);
        texts.push_back(text);
        // The 8 covers a gap of 4 between rows and 2 above and below the text: a text 40 high
        // takes 48, of which the button fills 44.
        lines.push_back(std::max({LINE_HEIGHT, least, text->getContentSize().height + 8.f}));
        inner += lines.back();
    }
    // Never less than the visible height, so a short list starts at the top: three rows of 34 in a
    // list 400 high still begin at 400, not at 102.
    inner = std::max(listHeight, inner);
    list->setInnerContainerSize(engine::Size(width, inner));
    float top = inner;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        // The whole line is the button.
        engine::Button* row = engine::Button::create();
        row->setScale9Enabled(true);
        row->setContentSize(engine::Size(width, lines[i] - 4));
        row->setAnchorPoint(engine::Vec2(0.f, 1.f));
        row->setPosition(engine::Vec2(0, top));
        // ProcessButtonAction() depends on this form, the prefix followed by the index in
        // `rounds`.
        row->setName("round:" + std::to_string(i));
        row->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onButtonPressed(sender, type);
            });
        texts[i]->setPosition(4, (lines[i] - 4) / 2);
        row->addChild(texts[i]);
        list->addChild(row);
        top -= lines[i];
    }
    addTouchGuard(false);
    return true;
}

void ShoeRoundsDialog::show(engine::Node* node) {
    showInScene(node, 110);
}

void ShoeRoundsDialog::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "close") {
        // Disabled at once, so a second tap can't start hide() again while the dialog is going
        // away.
        button->setEnabled(false);
        hide();
    } else if (buttonName.rfind("round:", 0) == 0) {
        // Skips the six characters of the prefix: "round:12" gives 12. stoul() throws if no digits
        // follow, so no other button here may be given a name with this prefix.
        const std::size_t index = std::stoul(buttonName.substr(6));
        if (index >= rounds.size()) return;
        if (RoundDialog* dialog = RoundDialog::create(rounds[index], *context)) {
            dialog->show(this);
        }
    }
}
