/*
 * Plays a celebration that runs by itself from start to end. init builds the pictures and labels
 * tiny or unseen; show starts their timed actions, and the last label's action calls hide, which
 * shrinks everything and ends the overlay. The kind picks the picture, sound and title from one
 * table, while the level number and the tip come from the player's profile whatever the kind.
 */
#include "Views/UI/CongratulationsView.h"

#include <cstdio>
#include <limits>

#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratConfig.h"
#include "Views/UI/Caption.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

struct Kind {
    // Only the stem of the file name: "bigwin" becomes effects/bigwin_character.png.
    const char* picture;
    const char* sound;
    const char* title;
    engine::Color4B outline;  // the title's dark edge, as each picture's stars are set on
};
// The rows stand in the order of CongratulationType, because kindOf uses the enum's number as the
// index. A row out of place would give one kind the sound and title of another.
constexpr Kind KINDS[] = {
    {"bigwin", "BigWin", "celebration.big_win", {67, 8, 20, 255}},
    {"bonus", "Bonus", "celebration.bonus", {21, 40, 90, 255}},
    {"levelup", "LevelUp", "celebration.level_up", {20, 80, 26, 255}},
};

// A number outside 0..2 falls back to the level-up row, so neither -1 nor 7 reads past the table.
const Kind& kindOf(CongratulationsView::CongratulationType type) {
    const int index = static_cast<int>(type);
    return KINDS[index >= 0 && index < 3 ? index : 2];
}

}  // namespace

// At level 4 next is 5, so the tip speaks of 5 times BONUS_LEVEL_UP coins and of the theme
// unlocked on level 5, if there is one.
std::string CongratulationsView::tipForLevelUp(uint32_t level) {
    // In 64 bits, so that the level after any 32-bit one, and its bonus, fit.
    const uint64_t next = uint64_t{level} + 1;
    const uint64_t coins = next * BONUS_LEVEL_UP;
    // English keeps the game's own whole digits; the other languages group them their way.
    const bool english = Text::current().tag == Text::ENGLISH;
    const std::string amount =
        english ? std::to_string(coins) : Text::number(static_cast<int64_t>(coins));
    // Themes unlock at small levels; one past the 32-bit range names none.
    const std::string theme = next <= std::numeric_limits<int>::max()
                                  ? BaccaratConfig::getThemeUnlockedOnLevel(static_cast<int>(next))
                                  : std::string();
    // The sum goes in twice: as a number, by which the plural form is chosen, and as the text that
    // is shown.
    if (theme.empty())
        return Text::plural("levelup.tip", static_cast<int64_t>(coins), {{"coins", amount}});
    // Starts as the theme's own title, which English keeps and which also stays when no record
    // matches; in other languages the matching record's key leads to the translated name.
    std::string city = theme;
    for (const auto& record : BaccaratConfig::THEME_TABLE)
        if (!english && theme == record.title)
            city = Text::get("lobby.city." + std::string(record.key));
    return Text::plural("levelup.tip_unlocked", static_cast<int64_t>(coins),
                        {{"coins", amount}, {"city", city}});
}

CongratulationsView* CongratulationsView::create(CongratulationType type,
                                                 std::function<void()> onFinish,
                                                 GameContext& game) {
    return Overlay::make<CongratulationsView>(game, type, std::move(onFinish));
}

bool CongratulationsView::init(CongratulationType kind, std::function<void()> onFinish) {
    if (!Node::init()) return false;
    onClose = std::move(onFinish);
    type = kind;
    setCascadeOpacityEnabled(true);

    light = engine::Sprite::create("effects/bigwin_light.png");
    if (!light) return false;
    // The light's content size becomes the size of the whole view. It does not shrink with the
    // scale of 0.1 set below, so everything is laid out for the full-size picture.
    const engine::Size area = light->getContentSize();
    const engine::Vec2 centre(area.width / 2, area.height / 2);
    light->setName("light");
    light->setPosition(centre);
    light->setScale(0.1f);
    addChild(light, 0);

    arrow = engine::Sprite::create("effects/levelup_arrow.png");
    if (!arrow) return false;
    arrow->setName("arrow");
    // Waits below the view's lower edge, fully transparent, until show raises it to the light's
    // centre.
    arrow->setPosition(centre.x, -arrow->getContentSize().height / 2);
    arrow->setOpacity(0);
    addChild(arrow, 1);

    character =
        engine::Sprite::create(std::string("effects/") + kindOf(type).picture + "_character.png");
    if (!character) return false;
    character->setName("character");
    character->setPosition(centre);
    character->setScale(0.1f);
    character->setCascadeOpacityEnabled(true);
    // The title's words fill the picture between its stars, gold on a dark edge, clear of the
    // level written under the picture's foot.
    Caption::Style gold;
    gold.colour = engine::Color4B(250, 222, 120, 255);
    gold.shadow = kindOf(type).outline;
    const engine::Size picture = character->getContentSize();
    Caption::add(character, Text::get(kindOf(type).title), {picture.width / 2, 96},
                 {picture.width - 60, 110}, 84, gold, "title");
    addChild(character, 2);

    // The level being reached, then what it brings.
    const uint32_t level = context->profile().getLevel();
    // Widened before one is added, so that 4294967295 is followed by 4294967296 and not by 0.
    engine::Label* levelLabel =
        engine::Label::createWithTTF(std::to_string(uint64_t{level} + 1), "fonts/Berlin.ttf", 100);
    levelLabel->setName("level");
    levelLabel->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    // Placed for the character at full size: with a picture 400 high centred at y 300, the
    // number's top is at 300 - 200 + 20 = 120, slightly over the picture's foot.
    levelLabel->setPosition(
        character->getPositionX(),
        character->getPositionY() - character->getContentSize().height / 2 + 20);
    engine::Label* tip = engine::Label::createWithTTF(tipForLevelUp(level), "fonts/Berlin.ttf", 36);
    tip->setName("tip");
    tip->setTextColor(engine::Color4B(245, 212, 90, 255));
    tip->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    tip->setPosition(character->getPositionX(),
                     levelLabel->getPositionY() - levelLabel->getContentSize().height - 10);
    // Children of the view and not of the character, so they do not grow with it. Their order in
    // extras is the order in which show lets them appear.
    for (engine::Label* label : {levelLabel, tip}) {
        label->setOpacity(0);
        label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
        addChild(label, 2);
        extras.push_back(label);
    }

    setContentSize(area);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// In seconds from the start: the light grows from 0 to 0.5, the character grows and the arrow
// rises from 0.25 to 0.75, the level begins to fade in at 0.5 and the tip at 0.7. With a null host
// nothing is played or added.
void CongratulationsView::show(engine::Node* host) {
    if (!host) return;
    context->audio().PlaySoundEffect(std::string("music/SlotsSound/") + kindOf(type).sound, false);
    showOn(host, 100);

    light->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    character->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.25f), engine::ScaleTo::create(0.5f, 1.0f)}));
    arrow->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.25f),
         engine::Spawn::create({engine::FadeIn::create(0.25f),
                                engine::MoveTo::create(0.5f, light->getPosition())})}));
    for (std::size_t i = 0; i < extras.size(); ++i) {
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(0.5f + 0.2f * float(i)),
            engine::Show::create(),
            engine::FadeIn::create(0.5f),
            engine::DelayTime::create(2.0f),
        };
        // Only the last label closes the view, so this chain calls hide once: with two labels, at
        // 0.7 + 0.5 + 2.0 = 3.2 seconds.
        if (i + 1 == extras.size()) steps.push_back(engine::CallFunc::create([this] { hide(); }));
        extras[i]->runAction(engine::Sequence::create(steps));
    }
}

// The wait given to hideWith is as long as the shrinking below; change the two together, or the
// view ends before or after its pictures have shrunk.
void CongratulationsView::hide() {
    hideWith(engine::DelayTime::create(0.5f));
    for (engine::Node* node :
         {static_cast<engine::Node*>(light), static_cast<engine::Node*>(character),
          static_cast<engine::Node*>(arrow)})
        node->runAction(engine::ScaleTo::create(0.5f, 0.1f));
    for (engine::Node* extra : extras) extra->runAction(engine::ScaleTo::create(0.5f, 0.1f));
}
