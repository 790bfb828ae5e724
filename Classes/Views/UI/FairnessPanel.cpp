#include "Views/UI/FairnessPanel.h"

#include <algorithm>
#include <string>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Fairness/FairnessBook.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* TITLE_FONT = "fonts/Berlin.ttf";
constexpr const char* TEXT_FONT = "fonts/arial.ttf";
constexpr float LEFT = 50.f;
constexpr float TEXT_WIDTH = 900.f;
constexpr float LIST_Y = 28.f;
constexpr float LIST_GAP = 8.f;
constexpr float ROW_HEIGHT = 70.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);
const engine::Color3B WARNING_TEXT(255, 150, 110);

constexpr const char* HOW_TO_CHECK =
    "The commitment above is the SHA-256 fingerprint of this shoe's secret server seed, fixed "
    "before its first card: the seed cannot change later without the fingerprint showing it. "
    "It does not prove the seed was not picked to suit a client text known in advance; typing "
    "your own client text before the first card does, since the order mixes it in. When the "
    "shoe ends (it runs low, you leave the table or the game ends) its seed is listed below "
    "and written to fairness.txt; every round is kept with its cards in rounds.txt. Give the "
    "seed and the client text to baccarat-verify, or follow the README, to deal the whole "
    "shoe again and compare it with the cards dealt.";

engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       const engine::Color3B& colour, float x, float y, float width = 0.f) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size, engine::Size(width, 0));
    label->setAnchorPoint(engine::Vec2(0.f, 1.f));
    label->setPosition(x, y);
    label->setColor(colour);
    if (width > 0.f) label->enableWrap(true);
    parent->addChild(label);
    return label;
}

std::string revealedText(const RevealedShoe& shoe) {
    std::string mark;
    if (shoe.ended == ShoeEnd::RESTART) mark = "  -  revealed at the next start";
    if (shoe.testSeed) mark += "  -  test shoe (seed " + std::to_string(*shoe.testSeed) + ")";
    const std::string dealt = shoe.cardsDealt == RevealedShoe::UNKNOWN_CARDS
                                  ? std::string("cards dealt unknown")
                                  : std::to_string(shoe.cardsDealt) + " cards dealt";
    if (!shoe.isRevealed())
        return "Shoe " + std::to_string(shoe.shoe) + "  -  NEVER REVEALED: its seed was lost" +
               mark + "\ncommitment  " + shoe.commitment + "\nclient text " + shoe.client +
               "  -  " + dealt;
    return "Shoe " + std::to_string(shoe.shoe) + "  -  client text " + shoe.client + "  -  " +
           dealt + mark + "\ncommitment  " + shoe.commitment + "\nserver seed  " + shoe.serverSeed;
}

}  // namespace

FairnessPanel* FairnessPanel::create(FairnessBook& book, FairShoe* shoe, GameContext& game) {
    return engine::make<FairnessPanel>(game, book, shoe);
}

bool FairnessPanel::init(GameContext& game, FairnessBook& fairnessBook, FairShoe* shoeInPlay) {
    context = &game;
    if (!initWithBackground("ui/Baccarat/fairness_back.png")) return false;
    book = &fairnessBook;
    shoe = shoeInPlay;
    const engine::Size size = background->getContentSize();

    engine::Button* close =
        makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close");
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 24, size.height - 50);
    background->addChild(close);

    float y = size.height - 78;
    shoeLine = addText(background, "", TITLE_FONT, 30, GOLD_TEXT, LEFT, y);
    commitmentLine = addText(background, "", TEXT_FONT, 19, PALE_TEXT, LEFT, y - 44);
    clientLine = addText(background, "", TEXT_FONT, 19, PALE_TEXT, LEFT, y - 84);
    seedHint = addText(background, "", TEXT_FONT, 16, PALE_TEXT, LEFT, y - 112);
    newSeedButton = makeButton("ui/Baccarat/new_seed_button.png",
                               "ui/Baccarat/new_seed_button_pressed.png", "newClientSeed");
    newSeedButton->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    newSeedButton->setPosition(size.width - LEFT, y - 102);
    background->addChild(newSeedButton);
    refreshShoe();

    y -= 150;
    engine::Label* how = addText(background, HOW_TO_CHECK, TEXT_FONT, 17, engine::Color3B::white(),
                                 LEFT, y, TEXT_WIDTH);
    how->setName("howToCheck");
    y -= how->getContentSize().height + 14;

    engine::Label* heading = addText(background, "SHOES", TITLE_FONT, 24, GOLD_TEXT, LEFT, y);
    const float listHeight =
        std::max(ROW_HEIGHT, y - heading->getContentSize().height - LIST_GAP - LIST_Y);

    list = engine::ScrollView::create();
    list->setName("revealedShoes");
    list->setAnchorPoint(engine::Vec2(0.f, 0.f));
    list->setPosition(engine::Vec2(LEFT, LIST_Y));
    list->setContentSize(engine::Size(TEXT_WIDTH, listHeight));
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setScrollBarEnabled(false);
    list->setInertiaScrollEnabled(true);
    list->setBounceEnabled(true);
    background->addChild(list);
    const std::vector<RevealedShoe> revealed = book->revealedShoes();
    const float inner = std::max(listHeight, ROW_HEIGHT * static_cast<float>(revealed.size()));
    list->setInnerContainerSize(engine::Size(TEXT_WIDTH, inner));
    if (revealed.empty())
        addText(list, "No shoe has been revealed yet.", TEXT_FONT, 17, PALE_TEXT, 0, inner);
    float rowTop = inner;
    for (const RevealedShoe& shoeRecord : revealed) {
        addText(list, revealedText(shoeRecord), TEXT_FONT, 15, PALE_TEXT, 0, rowTop);
        rowTop -= ROW_HEIGHT;
    }

    addTouchGuard(false);
    return true;
}

void FairnessPanel::refreshShoe() {
    if (!shoe) {
        shoeLine->setString("This shoe was laid by hand and cannot be checked");
        newSeedButton->setVisible(false);
        return;
    }
    shoeLine->setString("Shoe " + std::to_string(shoe->getShoeNumber()) +
                        "  -  cards dealt: " + std::to_string(shoe->getCardsDealt()) + " of " +
                        std::to_string(FAIR_SHOE_CARDS));
    commitmentLine->setString("Commitment  " + shoe->getCommitment());
    clientLine->setString("Client text  " + shoe->getClientText());
    const bool changeable = !shoe->hasStarted() && !shoe->isRevealed();
    seedHint->setString(changeable ? "You may change the client seed until the shoe's first card."
                                   : "The first card is dealt: the client seed is fixed for "
                                     "this shoe.");
    newSeedButton->setEnabled(changeable);
    newSeedButton->setOpacity(changeable ? 255 : 127);
}

void FairnessPanel::show(engine::Node* node) {
    showInScene(node, 100);
}

void FairnessPanel::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "close") {
        button->setEnabled(false);
        hide();
    } else if (buttonName == "newClientSeed") {
        newClientSeed();
    }
}

void FairnessPanel::newClientSeed() {
    if (!shoe) return;
    book->newClientSeed(*shoe);
    refreshShoe();
}
