#include "Views/UI/FairnessPanel.h"

#include "Logic/Support/Text.h"
#include "Views/UI/Caption.h"

#include <algorithm>
#include <string>

#include "Host/GameContext.h"
#include "Logic/Fairness/FairShoe.h"
#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Fairness/ShoeCheck.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratTable.h"
#include "Logic/Table/RoundsFile.h"
#include "Views/UI/Caption.h"
#include "Views/UI/ScreenFit.h"
#include "Views/UI/ShoeRoundsDialog.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* TITLE_FONT = "fonts/Berlin.ttf";
constexpr const char* TEXT_FONT = "fonts/arial.ttf";
constexpr float LEFT = 50.f;
constexpr float TEXT_WIDTH = 900.f;
constexpr float LIST_Y = 28.f;
constexpr float LIST_GAP = 8.f;
constexpr float ROW_HEIGHT = 92.f;
constexpr float ROW_BUTTONS_X = 650.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);
const engine::Color3B WARNING_TEXT(255, 150, 110);

// On a phone the panel grows only as far as the screen's height allows (about 1.15 times),
// so its small texts start larger and its button and field bigger, to be read and hit there
// too; the row of the two sits lower, under the larger hint.
constexpr float PHONE_SMALLEST_TEXT = 19.f;
constexpr float PHONE_BUTTON_SCALE = 1.2f;
constexpr float PHONE_FIELD_SCALE = 1.3f;
constexpr float PHONE_ROW_DROP = 14.f;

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

// A pill button's words, centred on the pill inside its rim.
void captionPill(engine::Button* button, const std::string& id, float size) {
    const engine::Size pill = button->getContentSize();
    Caption::add(button, Text::get(id), {pill.width / 2, pill.height / 2 + 2},
                 {pill.width - 32, pill.height * 0.55f}, size);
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
    return Overlay::make<FairnessPanel>(game, book, shoe);
}

bool FairnessPanel::init(FairnessBook& fairnessBook, FairShoe* shoeInPlay) {
    if (!initWithBackground("ui/Baccarat/fairness_back.png")) return false;
    book = &fairnessBook;
    shoe = shoeInPlay;
    const engine::Size size = background->getContentSize();

    engine::Button* close =
        makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close");
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 24, size.height - 50);
    background->addChild(close);
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("table.fair_shoe"), {size.width / 2, size.height - 32},
                 {290, 46}, 34, ribbon, "title");

    float y = size.height - 78;
    shoeLine = addText(background, "", TITLE_FONT, 30, GOLD_TEXT, LEFT, y);
    commitmentLine = addText(background, "", TEXT_FONT, 19, PALE_TEXT, LEFT, y - 44);
    clientLine = addText(background, "", TEXT_FONT, 19, PALE_TEXT, LEFT, y - 84);
    seedHint = addText(background, "", TEXT_FONT, 16, PALE_TEXT, LEFT, y - 112, TEXT_WIDTH);
    newSeedButton = makeButton("ui/Baccarat/new_seed_button.png",
                               "ui/Baccarat/new_seed_button_pressed.png", "newClientSeed");
    captionPill(newSeedButton, "fair.new_seed", 22.f);
    newSeedButton->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    const bool phone = ScreenFit::isPhone();
    const float rowY = y - 162 - (phone ? PHONE_ROW_DROP : 0.f);
    newSeedButton->setPosition(size.width - LEFT, rowY);
    if (phone) newSeedButton->setScale(PHONE_BUTTON_SCALE);
    background->addChild(newSeedButton);

    // The field, high on the screen: a phone's soft keyboard covers the lower half.
    seedField =
        makeButton("ui/Baccarat/seed_field.png", "ui/Baccarat/seed_field_pressed.png", "seedField");
    seedField->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    seedField->setPosition(LEFT - 6, rowY);
    if (phone) seedField->setScale(PHONE_FIELD_SCALE);
    background->addChild(seedField);
    fieldText = addText(seedField, "", TEXT_FONT, 20, engine::Color3B::white(), 20,
                        seedField->getContentSize().height / 2 + 12);
    // Heard before the panel's own Back and the table's keys: the field is drawn above both.
    auto* fieldKeys = engine::EventListenerKeyboard::create();
    fieldKeys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { return onKey(key); };
    fieldKeys->onTextEntered = [this](const std::string& text, engine::Event*) {
        return onText(text);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        fieldKeys, seedField);
    refreshShoe();
    // Each line under the one above where a language's face stands taller than the Latin
    // one, the hint wrapped to the panel's width, the row of field and button under it.
    const auto bottomOf = [](const engine::Node* node) {
        return node->getPositionY() - node->getBoundingBox().size.height;
    };
    commitmentLine->setPositionY(std::min(y - 44, bottomOf(shoeLine) - 4));
    clientLine->setPositionY(std::min(y - 84, bottomOf(commitmentLine) - 2));
    seedHint->setPositionY(std::min(y - 112, bottomOf(clientLine) - 2));
    const float rowHalf = std::max(newSeedButton->getBoundingBox().size.height,
                                   seedField->getBoundingBox().size.height) /
                          2;
    const float seedRow = std::min(rowY, bottomOf(seedHint) - rowHalf - 4);
    newSeedButton->setPositionY(seedRow);
    seedField->setPositionY(seedRow);

    y = std::min(y - 196 - (phone ? 2 * PHONE_ROW_DROP : 0.f), seedRow - rowHalf - 8);
    engine::Label* how = addText(background, Text::get("fair.how_to_check"), TEXT_FONT, 17, engine::Color3B::white(),
                                 LEFT, y, TEXT_WIDTH);
    how->setName("howToCheck");
    y -= how->getContentSize().height + 14;

    engine::Label* heading = addText(background, Text::get("fair.shoes"), TITLE_FONT, 24, GOLD_TEXT, LEFT, y);
    const float listHeight =
        std::max(ROW_HEIGHT, y - heading->getContentSize().height - LIST_GAP - LIST_Y);

    list = addScrollList("revealedShoes", engine::Vec2(LEFT, LIST_Y),
                         engine::Size(TEXT_WIDTH, listHeight));
    shoes = book->revealedShoes();
    const float inner = std::max(listHeight, ROW_HEIGHT * static_cast<float>(shoes.size()));
    list->setInnerContainerSize(engine::Size(TEXT_WIDTH, inner));
    if (shoes.empty())
        addText(list, Text::get("fair.no_shoe"), TEXT_FONT, 17, PALE_TEXT, 0, inner);
    float rowTop = inner;
    for (std::size_t row = 0; row < shoes.size(); ++row) {
        const RevealedShoe& shoeRecord = shoes[row];
        addText(list, revealedText(shoeRecord), TEXT_FONT, 15,
                shoeRecord.isRevealed() ? PALE_TEXT : WARNING_TEXT, 0, rowTop, ROW_BUTTONS_X - 10);
        results.push_back(addText(list, "", TEXT_FONT, 15, GOLD_TEXT, 0, rowTop - 62));
        if (shoeRecord.isRevealed()) {
            const std::string index = std::to_string(row);
            // The row's text is a button too: it lists the shoe's kept rounds.
            engine::Button* rounds = engine::Button::create();
            rounds->setScale9Enabled(true);
            rounds->setContentSize(engine::Size(ROW_BUTTONS_X - 10, 58));
            rounds->setAnchorPoint(engine::Vec2(0.f, 1.f));
            rounds->setPosition(engine::Vec2(0, rowTop));
            rounds->setName("rounds:" + index);
            rounds->addTouchEventListener(
                [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                    onButtonPressed(sender, type);
                });
            list->addChild(rounds);
            results.back()->setString(Text::get("fair.tap_shoe"));
            engine::Button* check =
                makeButton("ui/Baccarat/check_button.png", "ui/Baccarat/check_button_pressed.png",
                           "check:" + index);
            engine::Button* copy =
                makeButton("ui/Baccarat/copy_button.png", "ui/Baccarat/copy_button_pressed.png",
                           "copy:" + index);
            captionPill(check, "fair.check", 18.f);
            captionPill(copy, "fair.copy", 18.f);
            check->setAnchorPoint(engine::Vec2(0.f, 1.f));
            copy->setAnchorPoint(engine::Vec2(0.f, 1.f));
            check->setPosition(ROW_BUTTONS_X, rowTop);
            copy->setPosition(ROW_BUTTONS_X + 125, rowTop);
            list->addChild(check);
            list->addChild(copy);
        }
        rowTop -= ROW_HEIGHT;
    }

    addTouchGuard(false);
    return true;
}

void FairnessPanel::refreshShoe() {
    if (!shoe) {
        shoeLine->setString(Text::get("fair.hand_laid"));
        newSeedButton->setVisible(false);
        seedField->setVisible(false);
        return;
    }
    showShoeLines();
    const bool changeable = !shoe->hasStarted() && !shoe->isRevealed();
    seedHint->setString(Text::get(changeable ? "fair.hint_changeable" : "fair.hint_fixed"));
    newSeedButton->setEnabled(changeable);
    newSeedButton->setOpacity(changeable ? 255 : 127);
    seedField->setEnabled(changeable);
    seedField->setOpacity(changeable ? 255 : 127);
    if (!changeable && typing) stopTyping(false);
    refreshField();
}

void FairnessPanel::showShoeLines() {
    shoeLine->setString(Text::format("fair.shoe_line",
                                     {{"shoe", std::to_string(shoe->getShoeNumber())},
                                      {"dealt", std::to_string(shoe->getCardsDealt())},
                                      {"cards", std::to_string(FAIR_SHOE_CARDS)}}));
    commitmentLine->setString(Text::format("fair.commitment", {{"hex", shoe->getCommitment()}}));
    clientLine->setString(Text::format("fair.client_text", {{"text", shoe->getClientText()}}));
}

void FairnessPanel::refreshField() {
    if (typing)
        fieldText->setString(typed + "|");
    else
        fieldText->setString(shoe && !shoe->hasStarted() ? Text::get("fair.type_seed")
                             : shoe                      ? shoe->getClientSeed()
                                                         : "");
    fieldText->setColor(typing ? engine::Color3B::white() : PALE_TEXT);
}

void FairnessPanel::startTyping() {
    if (!shoe || shoe->hasStarted() || shoe->isRevealed() || typing) return;
    typing = true;
    typed.clear();
    engine::Application::setTextInput(true);
    refreshField();
}

void FairnessPanel::stopTyping(bool accept) {
    if (!typing) return;
    typing = false;
    engine::Application::setTextInput(false);
    if (accept && shoe) {
        if (book->setClientSeed(*shoe, typed))
            seedHint->setString(Text::format("fair.seed_taken", {{"text", shoe->getClientText()}}));
        else
            seedHint->setString(
                Text::get(shoe->hasStarted() ? "fair.seed_fixed" : "fair.seed_refused"));
        showShoeLines();
    }
    refreshField();
}

bool FairnessPanel::onKey(engine::KeyCode key) {
    if (!typing) {
        // Back closes the panel (the overlay hears it next); no other key reaches the table.
        return key != engine::KeyCode::Back;
    }
    if (key == engine::KeyCode::Enter) {
        stopTyping(true);
    } else if (key == engine::KeyCode::Back) {
        stopTyping(false);
    } else if (key == engine::KeyCode::Backspace && !typed.empty()) {
        typed.pop_back();
        refreshField();
    }
    return true;
}

bool FairnessPanel::onText(const std::string& text) {
    if (!typing) return true;
    // Only what a client seed may hold; the rest of what was typed is left out.
    for (char c : text)
        if (isClientSeedCharacter(c) && typed.size() < CLIENT_SEED_MAX) typed += c;
    refreshField();
    return true;
}

std::string FairnessPanel::rowResult(std::size_t row) const {
    return row < results.size() ? results[row]->getString() : std::string();
}

void FairnessPanel::checkShoe(std::size_t row) {
    if (row >= shoes.size() || !shoes[row].isRevealed()) return;
    const RevealedShoe& record = shoes[row];
    const std::optional<ServerSeed> seed = ServerSeed::fromHex(record.serverSeed);
    const auto lines = roundsFile(book->roundsPath()).lastLines(ROUNDS_FILE_LINES);
    std::string sentence;
    if (!seed || !lines) {
        sentence = "Cannot check: rounds.txt cannot be read";
    } else {
        std::string error;
        const std::optional<ShoeCheck> check = checkShoeRounds(*lines, *seed, record.client, error);
        sentence = check ? checkSentence(*check, record.cardsDealt) : "Cannot check: " + error;
    }
    results[row]->setString(sentence);
}

void FairnessPanel::showRounds(std::size_t row) {
    if (row >= shoes.size()) return;
    const auto lines = roundsFile(book->roundsPath()).lastLines(ROUNDS_FILE_LINES);
    std::vector<BaccaratRound> kept;
    if (lines) kept = keptRoundsOf(*lines, shoes[row].commitment, shoes[row].shoe);
    if (ShoeRoundsDialog* dialog = ShoeRoundsDialog::create(shoes[row], std::move(kept), *context))
        dialog->show(this);
}

void FairnessPanel::copyShoe(std::size_t row) {
    if (row >= shoes.size()) return;
    results[row]->setString(context->host().copyText(shoes[row].line())
                                ? "Copied shoe " + std::to_string(shoes[row].shoe) +
                                      "'s fairness line to the clipboard"
                                : "There is no clipboard here");
}

void FairnessPanel::onExit() {
    if (typing) {
        typing = false;
        engine::Application::setTextInput(false);
    }
    Overlay::onExit();
}

void FairnessPanel::hide() {
    stopTyping(false);
    Overlay::hide();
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
        stopTyping(false);
        newClientSeed();
    } else if (buttonName == "seedField") {
        startTyping();
    } else if (buttonName.rfind("check:", 0) == 0) {
        checkShoe(std::stoul(buttonName.substr(6)));
    } else if (buttonName.rfind("copy:", 0) == 0) {
        copyShoe(std::stoul(buttonName.substr(5)));
    } else if (buttonName.rfind("rounds:", 0) == 0) {
        showRounds(std::stoul(buttonName.substr(7)));
    }
}

void FairnessPanel::newClientSeed() {
    if (!shoe) return;
    book->newClientSeed(*shoe);
    refreshShoe();
}
