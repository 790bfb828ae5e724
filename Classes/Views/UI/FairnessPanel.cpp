/*
 * Shows the shoe in play with its commitment and client text, lets the player change the client
 * seed until the shoe starts, and lists the revealed shoes for checking, copying and browsing.
 * Buttons are told apart by name in ProcessButtonAction, where a row's button carries its index
 * into both shoes and rows. Keys and text pass through onKey and onText into typed, which
 * stopTyping hands to the book or drops. Whatever changes the height of a row's words or buttons
 * must be followed by layoutRows.
 */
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
// The list's lower edge, measured from the bottom of the background.
constexpr float LIST_Y = 28.f;
constexpr float LIST_GAP = 8.f;
constexpr float ROW_HEIGHT = 92.f;  // at least; a row whose words wrap stands taller
constexpr float ROW_GAP = 8.f;
// The result line starts at least this far below the row's top, so short rows keep their results
// at one height.
constexpr float RESULT_DROP = 62.f;
constexpr float BUTTON_GAP = 5.f;
// Measured inside the list, where the pair of buttons starts while both fit side by side.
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

// Anchored at the top left, so x and y name the corner from which the text grows down and to the
// right. A width of 0 leaves the text on one line. On a phone a size of 15 becomes 19, while 30
// stays 30.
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

// UNKNOWN_CARDS is a marker and not a count, so it must not reach the plural text as a number.
std::string dealtText(int cardsDealt) {
    return cardsDealt == RevealedShoe::UNKNOWN_CARDS ? Text::get("fair.row.dealt_unknown")
                                                     : Text::plural("fair.row.dealt", cardsDealt);
}

// A listed shoe's three lines: what it is and how it ended, then its commitment and seed (or,
// for a lost one, its client text).
std::string revealedText(const RevealedShoe& shoe) {
    constexpr const char* DASH = "  -  ";
    std::string mark;
    // Both marks may apply to one shoe; the test seed is then appended after the restart.
    if (shoe.ended == ShoeEnd::RESTART) mark = DASH + Text::get("fair.row.restart");
    if (shoe.testSeed)
        mark +=
            DASH + Text::format("fair.row.test_seed", {{"seed", std::to_string(*shoe.testSeed)}});
    const std::string number = std::to_string(shoe.shoe);
    const std::string dealt = dealtText(shoe.cardsDealt);
    const std::string commitment = Text::format("fair.row.commitment", {{"hex", shoe.commitment}});
    // Without a revealed server seed there is nothing to check against, so the third line gives
    // the client text and the number dealt, which the other form carries in its first line.
    if (!shoe.isRevealed())
        return Text::format("fair.row.lost", {{"shoe", number}}) + mark + "\n" + commitment + "\n" +
               Text::format("fair.row.client", {{"text", shoe.client}, {"dealt", dealt}});
    return Text::format("fair.row.shoe",
                        {{"shoe", number}, {"text", shoe.client}, {"dealt", dealt}}) +
           mark + "\n" + commitment + "\n" +
           Text::format("fair.row.server_seed", {{"hex", shoe.serverSeed}});
}

// What CHECK tells of a check against a shoe that dealt cardsDealt cards: all match, the first
// card that does not, or how many dealt cards have no kept round.
std::string checkResult(const ShoeCheck& check, int cardsDealt) {
    const bool known = cardsDealt != RevealedShoe::UNKNOWN_CARDS;
    // Comes first, because a wrong card matters more than how many rounds were kept. Cards are
    // counted from 1 here; 0 means that no mismatch was found.
    if (check.firstMismatch > 0)
        return Text::format("fair.check.mismatch", {{"card", Text::number(check.firstMismatch)},
                                                    {"expected", check.expected},
                                                    {"dealt", check.dealt}});
    if (cardsDealt == 0 && check.cards == 0) return Text::get("fair.check.none_dealt");
    // Nothing could be compared, though cards were dealt or their number is unknown; only a known
    // number can be named in the sentence.
    if (check.cards == 0)
        return known ? Text::plural("fair.check.no_round", cardsDealt)
                     : Text::get("fair.check.no_round_unknown");
    // With 60 cards checked of 72 dealt, the sentence tells of 60 that match and 12 without a kept
    // round.
    if (known && check.cards < cardsDealt)
        return Text::format(
            "fair.check.partial",
            {{"matched", Text::plural("fair.check.kept_match", check.cards)},
             {"missing", Text::plural("fair.check.unkept", cardsDealt - check.cards)}});
    // The reverse case: 72 cards in kept rounds against a record of 60 dealt.
    if (known && check.cards > cardsDealt)
        return Text::plural("fair.check.too_many", check.cards,
                            {{"dealt", Text::number(cardsDealt)}});
    // Reached when the counts agree, and also when the number dealt is unknown, since there is
    // then no total to compare with.
    return Text::plural("fair.check.match", check.cards);
}

// The fault's number is a line number for an unreadable line; for the other kind it goes into the
// sentence about too many cards, beside the size of a shoe.
std::string faultText(const ShoeCheckFault& fault) {
    if (fault.kind == ShoeCheckFault::Kind::UnreadableLine)
        return Text::format("fair.check.bad_line", {{"line", Text::number(fault.number)}});
    return Text::format("fair.check.too_many_cards", {{"n", Text::number(fault.number)},
                                                      {"cards", Text::number(FAIR_SHOE_CARDS)}});
}

}  // namespace

// A null shoe stands for a hand-laid one: the panel then offers no seed to change but still lists
// the revealed shoes.
FairnessPanel* FairnessPanel::create(FairnessBook& book, FairShoe* shoe, GameContext& game) {
    return Overlay::make<FairnessPanel>(game, book, shoe);
}

bool FairnessPanel::init(FairnessBook& fairnessBook, FairShoe* shoeInPlay) {
    if (!initWithBackground("ui/Baccarat/fairness_back.png")) return false;
    // Only the book's address is kept, so the book must outlive the panel.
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

    // y is the top of the shoe line and the lines below hang from it at fixed distances. They are
    // created empty and moved further down once their words are known.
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
    // Scaling about the right edge's middle keeps the button's right side in place on a phone; the
    // field does the same from its left side.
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
    // Centred on the field's height whatever the face's line box: a CJK face's stands taller.
    fieldText = addText(seedField, "", TEXT_FONT, 20, engine::Color3B::white(), 20,
                        seedField->getContentSize().height / 2);
    fieldText->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // Heard before the panel's own Back and the table's keys: the field is drawn above both.
    auto* fieldKeys = engine::EventListenerKeyboard::create();
    fieldKeys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { return onKey(key); };
    fieldKeys->onTextEntered = [this](const std::string& text, engine::Event*) {
        return onText(text);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        fieldKeys, seedField);
    // Must come after the field, its text and the button, which it changes, and before the
    // measuring below, which needs the real words in the lines.
    refreshShoe();
    // Each line under the one above where a language's face stands taller than the Latin
    // one, the hint wrapped to the panel's width, the row of field and button under it.
    const auto bottomOf = [](const engine::Node* node) {
        return node->getPositionY() - node->getBoundingBox().size.height;
    };
    commitmentLine->setPositionY(std::min(y - 44, bottomOf(shoeLine) - 4));
    clientLine->setPositionY(std::min(y - 84, bottomOf(commitmentLine) - 2));
    seedHint->setPositionY(std::min(y - 112, bottomOf(clientLine) - 2));
    // Bounding boxes include the phone scale, which content sizes would leave out: a button 50
    // high counts as 60 at 1.2.
    const float rowHalf = std::max(newSeedButton->getBoundingBox().size.height,
                                   seedField->getBoundingBox().size.height) /
                          2;
    const float seedRow = std::min(rowY, bottomOf(seedHint) - rowHalf - 4);
    newSeedButton->setPositionY(seedRow);
    seedField->setPositionY(seedRow);

    // The guide text starts at its usual height, or 8 points under the row of field and button if
    // that is lower.
    y = std::min(y - 196 - (phone ? 2 * PHONE_ROW_DROP : 0.f), seedRow - rowHalf - 8);
    engine::Label* how = addText(background, Text::get("fair.how_to_check"), TEXT_FONT, 17,
                                 engine::Color3B::white(), LEFT, y, TEXT_WIDTH);
    how->setName("howToCheck");
    y -= how->getContentSize().height + 14;

    engine::Label* heading =
        addText(background, Text::get("fair.shoes"), TITLE_FONT, 24, GOLD_TEXT, LEFT, y);
    // The list takes what is left under the heading: with y at 300 and a heading 30 high, 300 - 30
    // - 8 - 28 = 234. It is never lower than one row, even if the texts above use up the space.
    const float listHeight =
        std::max(ROW_HEIGHT, y - heading->getContentSize().height - LIST_GAP - LIST_Y);

    list = addScrollList("revealedShoes", engine::Vec2(LEFT, LIST_Y),
                         engine::Size(TEXT_WIDTH, listHeight));
    shoes = book->revealedShoes();
    if (shoes.empty())
        emptyLine = addText(list, Text::get("fair.no_shoe"), TEXT_FONT, 17, PALE_TEXT, 0, 0);
    // One Row is added for each shoe, lost ones included, so the same index fits both vectors. In
    // a lost shoe's row rounds, check and copy are not created, and code that walks the rows has
    // to test for that.
    for (std::size_t row = 0; row < shoes.size(); ++row) {
        const RevealedShoe& shoeRecord = shoes[row];
        Row nodes;
        nodes.text =
            addText(list, revealedText(shoeRecord), TEXT_FONT, 15,
                    shoeRecord.isRevealed() ? PALE_TEXT : WARNING_TEXT, 0, 0, ROW_BUTTONS_X - 10);
        nodes.result = addText(list, "", TEXT_FONT, 15, GOLD_TEXT, 0, 0, ROW_BUTTONS_X - 10);
        if (shoeRecord.isRevealed()) {
            const std::string index = std::to_string(row);
            // The row's text is a button too: it lists the shoe's kept rounds.
            nodes.rounds = engine::Button::create();
            nodes.rounds->setScale9Enabled(true);
            nodes.rounds->setAnchorPoint(engine::Vec2(0.f, 1.f));
            nodes.rounds->setName("rounds:" + index);
            // This button is not made by makeButton, so its touches are passed to onButtonPressed
            // here.
            nodes.rounds->addTouchEventListener(
                [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                    onButtonPressed(sender, type);
                });
            list->addChild(nodes.rounds);
            nodes.result->setString(Text::get("fair.tap_shoe"));
            nodes.check = makeButton("ui/Baccarat/check_button.png",
                                     "ui/Baccarat/check_button_pressed.png", "check:" + index);
            nodes.copy = makeButton("ui/Baccarat/copy_button.png",
                                    "ui/Baccarat/copy_button_pressed.png", "copy:" + index);
            captionPill(nodes.check, "fair.check", 18.f);
            captionPill(nodes.copy, "fair.copy", 18.f);
            nodes.check->setAnchorPoint(engine::Vec2(0.f, 1.f));
            nodes.copy->setAnchorPoint(engine::Vec2(0.f, 1.f));
            list->addChild(nodes.check);
            list->addChild(nodes.copy);
        }
        rows.push_back(nodes);
    }
    layoutRows();

    addTouchGuard(false);
    return true;
}

// Works in two passes, because a row's place is counted from the bottom of the inner container,
// whose height is known only once all rows are measured. The first pass collects offsets below the
// top, the second turns them into positions.
void FairnessPanel::layoutRows() {
    // Offsets from the list's top: each row as tall as its wrapped words (a language whose
    // lines wrap pushes the rows below it down), its result line under its text.
    // The words reach to the buttons: to the pair beside them, or to the column of two.
    const bool sideBySide = buttonsSideBySide();
    // The first row that has buttons stands for all of them, since they share pictures and are
    // grown alike.
    const auto found = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.check; });
    // In a column the buttons move to the right edge and leave the words more room: one 130 wide
    // starts at 900 - 130 = 770, and the words may take 760 instead of 640.
    const float buttonsX = sideBySide || found == rows.end()
                               ? ROW_BUTTONS_X
                               : TEXT_WIDTH - found->check->getBoundingBox().size.width;
    const float wordsWidth = buttonsX - 10;
    std::vector<float> tops, resultTops;
    float y = 0.f;
    for (const Row& row : rows) {
        // The wrap width has to be set before the heights are read below, as it decides how many
        // lines there are.
        row.text->setMaxLineWidth(wordsWidth);
        row.result->setMaxLineWidth(wordsWidth);
        tops.push_back(y);
        const float resultTop =
            std::min(y - RESULT_DROP, y - row.text->getContentSize().height - 4);
        resultTops.push_back(resultTop);
        float bottom = resultTop - row.result->getContentSize().height;
        if (row.check) bottom = std::min(bottom, y - buttonsHeight());
        // A row 100 high has its result at -104; with a result 20 high the next row starts at -124
        // - 8 = -132. With words 40 high and low buttons, the minimum of 92 decides.
        y = std::min(y - ROW_HEIGHT, bottom - ROW_GAP);
    }
    // At least as high as the visible list, so that a few rows stand at its top and not at its
    // bottom.
    const float inner = std::max(list->getContentSize().height, -y);
    list->setInnerContainerSize(engine::Size(TEXT_WIDTH, inner));
    if (emptyLine) emptyLine->setPosition(0, inner);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const float top = inner + tops[i];
        row.text->setPosition(0, top);
        row.result->setPosition(0, inner + resultTops[i]);
        // The three buttons of a row are created together, so testing one is enough for check and
        // copy too.
        if (!row.rounds) continue;
        row.rounds->setContentSize(
            engine::Size(wordsWidth, std::max(58.f, row.text->getContentSize().height)));
        row.rounds->setPosition(engine::Vec2(0, top));
        // Side by side where both fit; grown for a thumb, one under the other at the right edge.
        const engine::Size button = row.check->getBoundingBox().size;
        row.check->setPosition(buttonsX, top);
        if (sideBySide)
            row.copy->setPosition(buttonsX + button.width + BUTTON_GAP, top);
        else
            row.copy->setPosition(buttonsX, top - button.height - BUTTON_GAP);
    }
}

// Two buttons 120 wide need 650 + 240 + 5 = 895 of the 900 points and fit; two of 130 need 915 and
// do not. Without any buttons the answer is true, which leaves the words their usual width.
bool FairnessPanel::buttonsSideBySide() const {
    const auto found = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.check; });
    if (found == rows.end()) return true;
    return ROW_BUTTONS_X + 2 * found->check->getBoundingBox().size.width + BUTTON_GAP <= TEXT_WIDTH;
}

// Height of the pair as laid out, by which layoutRows keeps a column of two from running into the
// next row.
float FairnessPanel::buttonsHeight() const {
    const auto found = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.check; });
    if (found == rows.end()) return 0.f;
    const float one = found->check->getBoundingBox().size.height;
    return buttonsSideBySide() ? one : 2 * one + BUTTON_GAP;
}

// Brings everything about the shoe in play up to date. A hand-laid shoe gets one sentence, and the
// other lines stay empty.
void FairnessPanel::refreshShoe() {
    if (!shoe) {
        shoeLine->setString(Text::get("fair.hand_laid"));
        newSeedButton->setVisible(false);
        seedField->setVisible(false);
        return;
    }
    showShoeLines();
    // The client seed is open only until the first card is dealt or the server seed is shown;
    // after that a change would no longer fit the cards.
    const bool changeable = !shoe->hasStarted() && !shoe->isRevealed();
    seedHint->setString(Text::get(changeable ? "fair.hint_changeable" : "fair.hint_fixed"));
    newSeedButton->setEnabled(changeable);
    newSeedButton->setOpacity(changeable ? 255 : 127);
    seedField->setEnabled(changeable);
    seedField->setOpacity(changeable ? 255 : 127);
    // If the shoe became fixed during typing, the typed text is dropped and text input is switched
    // off.
    if (!changeable && typing) stopTyping(false);
    refreshField();
}

// Needs a shoe; both callers test for null first. Kept apart from refreshShoe so that stopTyping
// can renew the lines without overwriting the message it has just put in the hint.
void FairnessPanel::showShoeLines() {
    shoeLine->setString(
        Text::format("fair.shoe_line", {{"shoe", std::to_string(shoe->getShoeNumber())},
                                        {"dealt", std::to_string(shoe->getCardsDealt())},
                                        {"cards", std::to_string(FAIR_SHOE_CARDS)}}));
    commitmentLine->setString(Text::format("fair.commitment", {{"hex", shoe->getCommitment()}}));
    clientLine->setString(Text::format("fair.client_text", {{"text", shoe->getClientText()}}));
}

// While typing, the bar at the end serves as a cursor. Otherwise the field invites typing before
// the shoe starts, shows the seed in use afterwards, and is empty without a shoe.
void FairnessPanel::refreshField() {
    if (typing)
        fieldText->setString(typed + "|");
    else
        fieldText->setString(shoe && !shoe->hasStarted() ? Text::get("fair.type_seed")
                             : shoe                      ? shoe->getClientSeed()
                                                         : "");
    fieldText->setColor(typing ? engine::Color3B::white() : PALE_TEXT);
}

// Begins with an empty text, not with the current seed. Text input switched on here is switched
// off again by stopTyping or, if the panel leaves the scene first, by onExit.
void FairnessPanel::startTyping() {
    if (!shoe || shoe->hasStarted() || shoe->isRevealed() || typing) return;
    typing = true;
    typed.clear();
    engine::Application::setTextInput(true);
    refreshField();
}

// Does nothing unless typing is under way, so callers need not ask. With accept the typed text,
// even an empty one, goes to the book, whose answer decides the message; without it the shoe keeps
// its seed.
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

// True means the key is used up and goes no further. During typing Back only cancels the entry;
// the next Back is let through and closes the panel.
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

// Text is used up even when nobody is typing, so it cannot reach what lies below. Characters
// beyond CLIENT_SEED_MAX are dropped one by one: with two places left, a paste of five allowed
// ones keeps the first two.
bool FairnessPanel::onText(const std::string& text) {
    if (!typing) return true;
    // Only what a client seed may hold; the rest of what was typed is left out.
    for (char c : text)
        if (isClientSeedCharacter(c) && typed.size() < CLIENT_SEED_MAX) typed += c;
    refreshField();
    return true;
}

// An index past the last row gives an empty text.
std::string FairnessPanel::rowResult(std::size_t row) const {
    return row < rows.size() ? rows[row].result->getString() : std::string();
}

// Recomputes the shoe from its revealed server seed and client text and compares it with the
// rounds in the file, then writes the verdict into the row's result line.
void FairnessPanel::checkShoe(std::size_t row) {
    if (row >= shoes.size() || !shoes[row].isRevealed()) return;
    const RevealedShoe& record = shoes[row];
    const std::optional<ServerSeed> seed = ServerSeed::fromHex(record.serverSeed);
    // Only the last ROUNDS_FILE_LINES lines are read, so rounds of an older shoe may lie outside
    // them and are then reported as not kept.
    const auto lines = roundsFile(book->roundsPath()).lastLines(ROUNDS_FILE_LINES);
    std::string sentence;
    if (!seed || !lines) {
        sentence = Text::get("fair.check.no_file");
    } else {
        ShoeCheckFault fault;
        const std::optional<ShoeCheck> check = checkShoeRounds(*lines, *seed, record.client, fault);
        sentence = check ? checkResult(*check, record.cardsDealt) : faultText(fault);
    }
    rows[row].result->setString(sentence);
    // The sentence may wrap to more lines than the one it replaces, which moves the rows below.
    layoutRows();
}

// Picks the rounds by commitment and shoe number together. If the file cannot be read the dialog
// still opens, with no rounds in it.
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
    // The host reports whether the copy worked, and the row tells the player either way.
    rows[row].result->setString(
        context->host().copyText(shoes[row].line())
            ? Text::format("fair.copied", {{"shoe", std::to_string(shoes[row].shoe)}})
            : Text::get("fair.no_clipboard"));
    layoutRows();
}

// Covers a panel that leaves the scene without hide; after hide typing is already false. Text
// input is switched off directly, since the labels need no refresh any more.
void FairnessPanel::onExit() {
    if (typing) {
        typing = false;
        engine::Application::setTextInput(false);
    }
    Overlay::onExit();
}

// Closing in the middle of typing discards the entry, so the shoe keeps the seed it had.
void FairnessPanel::hide() {
    stopTyping(false);
    Overlay::hide();
}

void FairnessPanel::show(engine::Node* node) {
    showInScene(node, 100);
    // The rows' buttons as big as a thumb needs at the size the panel took on this screen.
    for (const Row& row : rows) {
        ScreenFit::growControl(row.check);
        ScreenFit::growControl(row.copy);
    }
    // Grown buttons may no longer fit side by side, so the layout made in init has to be done
    // again.
    layoutRows();
}

void FairnessPanel::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "close") {
        // Disabled at once, so that a second tap cannot call hide again while the panel closes.
        button->setEnabled(false);
        hide();
    } else if (buttonName == "newClientSeed") {
        // An entry under way is cancelled first; otherwise the field would go on showing it over
        // the new seed.
        stopTyping(false);
        newClientSeed();
    } else if (buttonName == "seedField") {
        startTyping();
    } else if (buttonName.rfind("check:", 0) == 0) {
        // The number starts after the prefix: "check:12" is cut at 6 and gives row 12; "copy:" is
        // cut at 5 and "rounds:" at 7.
        checkShoe(std::stoul(buttonName.substr(6)));
    } else if (buttonName.rfind("copy:", 0) == 0) {
        copyShoe(std::stoul(buttonName.substr(5)));
    } else if (buttonName.rfind("rounds:", 0) == 0) {
        showRounds(std::stoul(buttonName.substr(7)));
    }
}

// The book makes the change, and refreshShoe then shows the shoe's new client text.
void FairnessPanel::newClientSeed() {
    if (!shoe) return;
    book->newClientSeed(*shoe);
    refreshShoe();
}
