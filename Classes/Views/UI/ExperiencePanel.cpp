/*
 * Builds a bar picture carrying a fill, a star and a number, and keeps the number and the fill in
 * step with the player's profile by polling it. init makes the parts, runs update once and then
 * starts the timer; update turns the level progress into a share of the fill picture through
 * fillPercentage.
 */
#include "Views/UI/ExperiencePanel.h"

#include "engine/core/Make.h"

#include <string>

#include "Logic/Profile/PlayerProfile.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {
// The star covers the first points of the fill; the bar's rounded end hides the last.
constexpr float ALWAYS_SHOWN = 28.f;
constexpr float NEVER_SHOWN = 9.f;
// The level's number stays inside the star's body: a long one (up to ten digits) is drawn
// smaller instead of running past the points.
constexpr float LEVEL_NUMBER_WIDTH = 34.f;
}  // namespace

ExperiencePanel* ExperiencePanel::create(GameContext& game) {
    return engine::make<ExperiencePanel>(game);
}

// For a picture 200 points wide, progress 0 gives 28 / 200 = 14%, progress 1 gives (28 + 163) /
// 200 = 95.5% and one half gives 54.75%. A width of zero or less gives 0 instead of a division by
// zero.
float ExperiencePanel::fillPercentage(float width, float progress) {
    if (width <= 0) return 0;
    return 100.f *
           (ALWAYS_SHOWN / width + ((width - NEVER_SHOWN - ALWAYS_SHOWN) / width) * progress);
}

bool ExperiencePanel::init(GameContext& game) {
    if (!Node::init()) return false;
    context = &game;
    setCascadeOpacityEnabled(true);
    engine::Sprite* bar = engine::Sprite::create("ui/MainMenu/level_bar.png");
    if (!bar) return false;
    bar->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(bar);
    const engine::Size size = bar->getContentSize();

    level = engine::Label::createWithTTF(
        "0", "fonts/Berlin.ttf", 22, engine::Size(LEVEL_NUMBER_WIDTH, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    level->enableWrap(false);
    level->setOverflow(engine::Label::Overflow::Shrink);
    level->setName("levelnumber");
    level->setColor(engine::Color3B(0, 0, 0));
    level->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    level->setPosition(27, size.height / 2);
    // The z values set the drawing order: the fill at 0, the star at 2 over the fill's start, the
    // number at 3 on the star.
    bar->addChild(level, 3);

    engine::Sprite* fillPicture = engine::Sprite::create("ui/MainMenu/level_bar_fill.png");
    if (!fillPicture) return false;
    fill = engine::ProgressTimer::create(fillPicture);
    if (!fill) return false;
    fill->setName("fill");
    fill->setType(engine::ProgressTimer::Type::Bar);
    fill->setAnchorPoint(engine::Vec2(0.f, 0.f));
    fill->setPosition(0, 0);
    // With the midpoint at the left and change along x only, the fill grows from left to right.
    fill->setMidpoint(engine::Vec2(0.f, 0.f));
    fill->setBarChangeRate(engine::Vec2(1.f, 0.f));
    fill->setPercentage(0);
    bar->addChild(fill, 0);

    engine::Sprite* star = engine::Sprite::create("ui/MainMenu/bar_star_icon.png");
    if (!star) return false;
    star->setName("star");
    star->setAnchorPoint(engine::Vec2(0.f, 0.f));
    bar->addChild(star, 2);

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Writes to both the label and the fill, so it must follow their creation; it spares the panel
    // half a second of showing zeros.
    update(0);
    schedule([this](float dt) { update(dt); }, 0.5f, "COINS_TIMER");
    return true;
}

void ExperiencePanel::update(float) {
    PlayerProfile* profile = &context->profile();
    level->setString(std::to_string(profile->getLevel()));
    const float width = fill->getSprite() ? fill->getSprite()->getContentSize().width : 0.f;
    fill->setPercentage(fillPercentage(width, profile->getLevelProgress()));
}
