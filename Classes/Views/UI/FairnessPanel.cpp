#include "Views/UI/FairnessPanel.h"

#include "Views/UI/ScreenFit.h"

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
    "Before its first card, this shoe's order was fixed by a secret server seed; the "
    "commitment above is that seed's SHA-256 fingerprint. Your client text is mixed in at the "
    "first card, so the seed was chosen before the game knew it. When the shoe ends (it runs "
    "low, or you leave the table) its seed is listed below and written to fairness.txt. Give "
    "the seed and the client text to baccarat-verify, or follow the README, to deal the whole "
    "shoe again and compare it with the cards you saw.";

// On a phone the panel grows only as far as the screen's height allows (about 1.15 times),
// so its small texts start larger and its button bigger, to be read and hit there too.
constexpr float PHONE_SMALLEST_TEXT = 19.f;
constexpr float PHONE_BUTTON_SCALE = 1.2f;

engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       const engine::Color3B& colour, float x, float y, float width = 0.f) {
    if (ScreenFit::isPhone()) size = std::max(size, PHONE_SMALLEST_TEXT);
    engine::Label* label = engine::Label::createWithTTF(text, font, size, engine::Size(width, 0));
    label->setAnchorPoint(engine::Vec2(0.f, 1.f));
    label->setPosition(x, y);
    label->setColor(colour);
    if (width > 0.f) label->enableWrap(true);
    parent->addChild(label);
    return label;
}

std::string revealedText(const RevealedShoe& shoe) {
    return "Shoe " + std::to_string(shoe.shoe) + "  -  client text " + shoe.client + "  -  " +
           std::to_string(shoe.cardsDealt) + " cards dealt\ncommitment  " + shoe.commitment +
           "\nserver seed  " + shoe.serverSeed;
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
    if (ScreenFit::isPhone()) newSeedButton->setScale(PHONE_BUTTON_SCALE);
    background->addChild(newSeedButton);
    refreshShoe();

    y -= 150;
    engine::Label* how = addText(background, HOW_TO_CHECK, TEXT_FONT, 17, engine::Color3B::white(),
                                 LEFT, y, TEXT_WIDTH);
    how->setName("howToCheck");
    y -= how->getContentSize().height + 14;

    if (const auto lost = book->getShoeNotRevealed()) {
        engine::Label* notice =
            addText(background,
                    "Shoe " + std::to_string(lost->shoe) + " (commitment " +
                        lost->commitment.substr(0, 16) +
                        "...) was in play when the game stopped: its seed was never revealed and "
                        "never will be, so that shoe cannot be checked.",
                    TEXT_FONT, 17, WARNING_TEXT, LEFT, y, TEXT_WIDTH);
        notice->setName("notRevealed");
        y -= notice->getContentSize().height + 10;
    }

    engine::Label* heading =
        addText(background, "REVEALED SHOES", TITLE_FONT, 24, GOLD_TEXT, LEFT, y);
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
