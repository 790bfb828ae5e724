/*
 * Shows one finished round: both hands' cards, then three texts for the result, the reasons for
 * the draws and the place in the shoe. summary, reasons and place only turn the round into text
 * and need no dialog. init lays out cards and close button first, because the texts must fit
 * between them, and then tries layouts until they do. No round is kept: everything is built from
 * the one passed to init.
 */
#include "Views/UI/RoundDialog.h"

#include <algorithm>
#include <string>

#include "Logic/Support/Text.h"
#include "Logic/Table/DrawReasons.h"
#include "Views/UI/Caption.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* TITLE_FONT = "fonts/Berlin.ttf";
constexpr const char* TEXT_FONT = "fonts/arial.ttf";
constexpr float CARD_SCALE = 0.8f;
constexpr float CARD_STEP = 86.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);

// Centred on x, hanging from y; wrapped to `width` when one is given.
engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       const engine::Color3B& colour, float x, float y, float width = 0.f) {
    // Only the width is fixed for wrapped text; its height follows from the number of lines, which
    // layOut in init measures.
    engine::Label* label =
        width > 0 ? engine::Label::createWithTTF(text, font, size, engine::Size(width, 0),
                                                 engine::TextHAlignment::Center)
                  : engine::Label::createWithTTF(text, font, size);
    if (width > 0) label->enableWrap(true);
    label->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    label->setPosition(x, y);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

std::string amount(int64_t coins) {
    return Text::number(coins);
}

std::string winnerText(Outcome winner) {
    return Text::get(winner == Outcome::Player   ? "round.player_wins"
                     : winner == Outcome::Banker ? "round.banker_wins"
                                                 : "round.tie");
}

}  // namespace

RoundDialog* RoundDialog::create(const BaccaratRound& round, GameContext& game) {
    return Overlay::make<RoundDialog>(game, round);
}

std::string RoundDialog::summary(const BaccaratRound& round) {
    // The credit includes whatever stake came back, so the stake is taken off: 1,000 staked and
    // 1,950 credited is a net of 950.
    const int64_t net = round.settlement.credit - round.totalStake();
    // The three main areas always, a pair only when it was staked.
    std::string stakes;
    for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS) {
        const int64_t stake = round.stakes[static_cast<std::size_t>(area.id)];
        const bool main = area.id == BetAreas::BET_PLAYER || area.id == BetAreas::BET_BANKER ||
                          area.id == BetAreas::BET_TIE;
        // An unstaked main area is still listed, with the amount 0.
        if (!main && stake == 0) continue;
        // The separator goes before each item but the first, so none is left at the end.
        stakes += (stakes.empty() ? "" : Text::get("round.list_separator")) +
                  Text::format(std::string("round.") + area.ledgerKey, {{"amount", amount(stake)}});
    }
    return Text::format("round.points", {{"player", std::to_string(round.playerPoints)},
                                         {"banker", std::to_string(round.bankerPoints)},
                                         {"winner", winnerText(round.winner)}}) +
           "\n" +
           Text::format("round.stakes_and_net",
                        {{"stakes", stakes}, {"net", (net > 0 ? "+" : "") + amount(net)}});
}

std::string RoundDialog::place(const BaccaratRound& round) {
    // Both ends count, hence the 1 taken off: a first card of 13 and six cards give 13 to 18.
    const int last = round.firstCard + static_cast<int>(round.cards.size()) - 1;
    const std::string first = std::to_string(round.firstCard);
    // A shoe number of 0 stands for no number to show, so the text without one is used.
    if (round.shoeNumber == 0)
        return Text::format("round.place_laid", {{"first", first}, {"last", std::to_string(last)}});
    return Text::format("round.place", {{"first", first},
                                        {"last", std::to_string(last)},
                                        {"shoe", std::to_string(round.shoeNumber)}});
}

std::string RoundDialog::reasons(const BaccaratRound& round) {
    const std::optional<DrawReasons::Reasons> why = DrawReasons::of(round.cards);
    if (!why) return "";
    std::string text;
    for (const std::string& line : DrawReasons::lines(*why))
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

bool RoundDialog::init(const BaccaratRound& round) {
    if (!initWithBackground("ui/Baccarat/round_back.png")) return false;
    const engine::Size size = background->getContentSize();
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("round.title"), {size.width / 2, size.height - 32},
                 {190, 46}, 34, ribbon, "title");

    const float handsTop = size.height - 70;
    const float lineWidth = size.width - 44;
    std::vector<engine::Sprite*> cards;
    for (const Side hand : {Side::Player, Side::Banker}) {
        const bool player = hand == Side::Player;
        // The two centres lie equally far from the middle of the box.
        const float centre = size.width * (player ? 0.27f : 0.73f);
        addText(background, Text::get(player ? "round.player" : "round.banker"), TITLE_FONT, 26,
                GOLD_TEXT, centre, handsTop);
        std::vector<std::string> codes;
        for (const DealtCard& dealt : round.cards)
            if (dealt.hand == hand) codes.push_back(dealt.card.getCardCode());
        // Centres the row on the hand: two cards sit 43 to either side, three at -86, 0 and 86.
        // The count is made a float before 1 is taken off, so an empty hand does not wrap round.
        float x = centre - CARD_STEP * (static_cast<float>(codes.size()) - 1) / 2;
        for (const std::string& code : codes) {
            engine::Sprite* card = engine::Sprite::create("ui/Cards/" + code + ".png");
            // A card without a picture is skipped before x moves on, so the next card takes its
            // place.
            if (!card) continue;
            card->setName("card:" + code);
            card->setScale(CARD_SCALE);
            card->setPosition(x, handsTop - 110);
            background->addChild(card);
            // Remembered so that the cards can be shrunk below if the texts lack room.
            cards.push_back(card);
            x += CARD_STEP;
        }
    }
    engine::Button* close = makeButton("ui/Baccarat/close_round_button.png",
                                       "ui/Baccarat/close_round_button_pressed.png", "close");
    close->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    close->setPosition(size.width / 2, 22);
    const engine::Size pill = close->getContentSize();
    Caption::add(close, Text::get("round.close"), {pill.width / 2, pill.height / 2 + 2},
                 {pill.width - 32, pill.height * 0.55f}, 20);
    background->addChild(close);

    // The points and stakes, why each hand drew or stood under the points they explain, and the
    // round's place, down to the close button. When a taller face or a longer language needs
    // more room the cards give up to a third of their height first (their tops stay), then the
    // three texts shrink together until they clear it (the layout check keeps them above the
    // smallest text).
    float textTop = handsTop - 176;
    // The lowest point the texts may reach: 4 above the top of the close button, which stands on
    // its lower edge.
    const float textBottom = close->getPositionY() + close->getContentSize().height + 4;
    constexpr float LEAST_FIT = 0.7f;
    // Adds the three texts, each hanging from the measured bottom of the one before, and returns
    // how far they reach below textBottom, or 0 when they fit. With `keep` they stay in any case
    // and 0 is returned. textTop is captured by reference, so a later call sees it raised.
    const auto layOut = [&](float fit, bool keep) {
        const auto sized = [fit](float design) { return design * fit; };
        engine::Label* lines =
            addText(background, summary(round), TEXT_FONT, sized(20), engine::Color3B::white(),
                    size.width / 2, textTop, lineWidth);
        lines->setName("summary");
        const float summaryBottom = lines->getPositionY() - lines->getContentSize().height;
        engine::Label* why = addText(background, reasons(round), TEXT_FONT, sized(17), GOLD_TEXT,
                                     size.width / 2, summaryBottom - 8 * fit, lineWidth);
        why->setName("reasons");
        engine::Label* where =
            addText(background, place(round), TEXT_FONT, sized(16), PALE_TEXT, size.width / 2,
                    why->getPositionY() - why->getContentSize().height - 6 * fit, lineWidth);
        where->setName("place");
        const float bottom = where->getPositionY() - where->getContentSize().height;
        const float shortBy = textBottom - bottom;
        if (shortBy <= 0 || keep) return 0.f;
        // A failed try must take its labels away, or the next one would be drawn over them.
        for (engine::Label* label : {lines, why, where}) label->removeFromParent();
        return shortBy;
    };
    float missing = layOut(1.f, false);
    if (missing > 0 && !cards.empty()) {
        // The first card's height is used for all of them, so the pictures are taken to be of one
        // size.
        const float height = cards.front()->getContentSize().height * CARD_SCALE;
        // With cards 120 high, 50 missing gives a lift of 40, the limit, and 30 missing gives 30.
        const float lift = std::min(missing, height / 3);
        for (engine::Sprite* card : cards) {
            // Scaling works about the centre, so the centre is moved up to hold the top edge. A
            // card 120 high at 300 has its top at 360; with a lift of 30 it is 90 high at 315, and
            // its lower edge rises from 240 to 270.
            const float top = card->getPositionY() + height / 2;
            card->setScale(CARD_SCALE * (height - lift) / height);
            card->setPositionY(top - (height - lift) / 2);
        }
        // The texts move up by just what the cards gave, then are tried again at full size.
        textTop += lift;
        missing = layOut(1.f, false);
    }
    // Tries 0.95, 0.90 and so on. The first size at or under LEAST_FIT is kept even if it does not
    // fit, which makes the loop end and leaves the texts on screen. It does not run at all when an
    // earlier layout fitted.
    for (float fit = 0.95f; missing > 0; fit -= 0.05f) missing = layOut(fit, fit <= LEAST_FIT);
    addTouchGuard(true);
    return true;
}

void RoundDialog::show(engine::Node* node) {
    // Above the player page's 100, so a round opened from its list covers the page.
    showInScene(node, 120);
}

void RoundDialog::ProcessButtonAction(engine::Button* button) {
    if (button->getName() == "close") {
        // Disabled first, so a second press while the dialog closes does not call hide again.
        button->setEnabled(false);
        hide();
    }
}
