/*
 * Builds a grid of buttons, one for the device's language and one for each catalogue, and turns a
 * press into a language tag for the caller. The tag travels inside the button's name: init()
 * writes it with buttonName() and ProcessButtonAction() cuts it out again, so no table from button
 * to language is kept. The choice that equals the current tag gets the lit picture.
 */
#include "Views/UI/LanguageList.h"

#include "Logic/Support/Text.h"
#include "Views/App/GameLanguage.h"
#include "Views/UI/Caption.h"
#include "engine/render/Sprite.h"

namespace {

// Two columns of four under the close button: the device's choice, then the catalogues.
constexpr float COLUMN_X[] = {190.f, 530.f};
constexpr float TOP_ROW_Y = 282.f;
constexpr float ROW_STEP = 74.f;
const engine::Size CAPTION_BOX(240.f, 44.f);

}  // namespace

LanguageList* LanguageList::create(const std::string& current, Picked picked, GameContext& game) {
    return Overlay::make<LanguageList>(game, current, std::move(picked));
}

bool LanguageList::init(const std::string& current, Picked onPicked) {
    if (!initWithBackground("ui/MainMenu/alert_box.png")) return false;
    picked = std::move(onPicked);
    const engine::Size size = background->getContentSize();

    engine::Button* close =
        makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close");
    if (!close) return false;
    close->setAnchorPoint(engine::Vec2(0.75f, 0.75f));
    close->setPosition(size.width, size.height);
    background->addChild(close);

    struct Choice {
        std::string tag;
        std::string name;
        std::string face;
    };
    // The empty tag comes first, so the device's choice takes the top left place and is lit when
    // current is empty.
    std::vector<Choice> choices = {{"", Text::get("settings.language_device"), "fonts/Berlin.ttf"}};
    for (const Text::Catalogue& catalogue : Text::catalogues())
        choices.push_back({std::string(catalogue.tag), std::string(catalogue.name),
                           GameLanguage::nameFaceFor(catalogue.tag)});

    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice& choice = choices[i];
        const std::string picture = choice.tag == current ? "ui/MainMenu/choice_entry_on.png"
                                                          : "ui/MainMenu/choice_entry.png";
        engine::Button* entry = makeButton(picture, picture, buttonName(choice.tag));
        if (!entry) return false;
        entry->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Filled left to right, then down: i % 2 picks the column and i / 2 the row. Choice 5 goes
        // to x 530 and y 282 - 2 * 74 = 134.
        entry->setPosition(COLUMN_X[i % 2], TOP_ROW_Y - float(i / 2) * ROW_STEP);
        const engine::Size entrySize = entry->getContentSize();
        Caption::Style style;
        style.font = choice.face;
        Caption::add(entry, choice.name, {entrySize.width / 2, entrySize.height / 2 + 2},
                     CAPTION_BOX, 28, style);
        background->addChild(entry);
    }
    addTouchGuard(true);
    return true;
}

void LanguageList::show(engine::Node* node) {
    showInScene(node, 110);
}

void LanguageList::ProcessButtonAction(engine::Button* button) {
    const std::string& pressed = button->getName();
    if (pressed == "close") {
        hide();
        return;
    }
    const std::string prefix = buttonName("");
    // Only a name that starts with the prefix counts. The device's button is named by the prefix
    // alone, so it yields an empty tag.
    if (pressed.rfind(prefix, 0) != 0) return;
    const std::string language = pressed.substr(prefix.size());
    hide();
    // hide() only starts the fade, so the callback member still exists here; the tag is a copy,
    // independent of the button's name.
    if (picked) picked(language);
}
