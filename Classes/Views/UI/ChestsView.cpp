/*
 * Builds the three-chest bonus dialog and runs one opening from tap to payout. Building the view
 * places a picture and a separate touch button for every chest, both in index order. A tap locks
 * all the buttons, draws the reward and starts the opening pictures on the tapped chest; the end
 * of that sequence credits and saves the coins, shows the amount and starts the close. The amount
 * is fixed at the tap and travels inside the callback, while the time of the tap waits in a member
 * until the credit.
 */
#include "Views/UI/ChestsView.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Host/Platform.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Support/Random.h"
#include "Logic/Support/Text.h"
#include "Views/UI/Caption.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr int CHEST_COUNT = 3;
constexpr float FRAME_TIME = 0.07f;

// The pictures of one opening, registered as frames under their own names.
engine::Animation* openingAnimation(bool full) {
    const char* format =
        full ? "ui/Chests/bonus_chests_in_%d.png" : "ui/Chests/bonus_chests_empty_%d.png";
    // The two sets differ in length: at 0.07 s a picture, the full chest opens in 0.56 s and the
    // empty one in 0.28 s.
    const int count = full ? 8 : 4;
    std::vector<engine::Ref*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name);
        // A picture that fails to load is left out, so the opening gets shorter instead of
        // failing.
        if (!texture) continue;
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(engine::Vec2(0, 0), texture->getContentSize()));
        cache->addSpriteFrame(frame, name);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    return engine::Animation::create(frames, FRAME_TIME);
}

}  // namespace

ChestsView* ChestsView::create(BonusType type, std::function<void()> onClose, GameContext& game) {
    return Overlay::make<ChestsView>(game, type, std::move(onClose));
}

bool ChestsView::init(BonusType bonusType, std::function<void()> closeCallback) {
    // Everything below measures or fills the background, so a failed load has to leave before it
    // is touched.
    if (!initWithBackground("ui/Chests/bonus_chests_back.png", false)) return false;
    type = bonusType;
    onClose = std::move(closeCallback);
    const engine::Size size = background->getContentSize();

    // Absorbs every touch outside the chests, outside the dialog too: there is no way out
    // but opening a chest.
    engine::Button* blank = engine::Button::create();
    blank->setName("blank");
    blank->setScale9Enabled(true);
    // The whole screen, a wide one's sides included.
    blank->setContentSize(engine::Director::getInstance()->getVisibleSize());
    blank->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    blank->setPosition(size.width / 2, size.height / 2);
    addChild(blank, -1);

    engine::Sprite* character = engine::Sprite::create("ui/Chests/character_dailybonus.png");
    // Anchored by its top edge, the picture hangs 20 units under the top of the background
    // whatever its height.
    character->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    character->setPosition(size.width / 2, size.height - 20);
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(character, Text::get("chests.title"), {240, 46}, {320, 50}, 40, ribbon, "title");
    background->addChild(character);

    engine::Label* prompt = engine::Label::createWithTTF(
        Text::get("chests.prompt"), "fonts/arial.ttf", 30, engine::Size(size.width * 0.8f, 0),
        engine::TextHAlignment::Center);
    // With wrapping off, a long translation shrinks to 80 percent of the background's width
    // instead of taking a second line.
    prompt->setOverflow(engine::Label::Overflow::Shrink);
    prompt->enableWrap(false);
    prompt->setTextColor(engine::Color4B(255, 255, 255, 255));
    prompt->setPosition(size.width / 2, size.height * 0.8f);
    background->addChild(prompt);

    for (int i = 0; i < CHEST_COUNT; ++i) {
        engine::Sprite* chest = engine::Sprite::create("ui/Chests/bonus_chests_in_1.png");
        chest->setName("chest" + std::to_string(i));
        // The centres fall at 0.272, 0.511 and 0.750 of the width for indices 0, 1 and 2.
        chest->setPosition((0.272f + 0.239f * float(i)) * size.width, 0.51f * size.height);
        background->addChild(chest);
        chests.push_back(chest);

        // The middle half of the chest's width, its full height.
        engine::Button* button = engine::Button::create();
        button->setName("chestbutton" + std::to_string(i));
        button->setScale9Enabled(true);
        const engine::Size chestSize = chest->getContentSize();
        button->setContentSize(engine::Size(chestSize.width * 0.5f, chestSize.height));
        // The tag is how the tap finds its chest again, so it must equal the chest's place in the
        // chests vector.
        button->setTag(i);
        button->addClickEventListener([this](engine::Ref* sender) { onChestOpen(sender); });
        // The button is a sibling of the chest, not its child, so it copies anchor and position to
        // lie over the picture.
        button->setAnchorPoint(chest->getAnchorPoint());
        button->setPosition(chest->getPosition());
        background->addChild(button);
        chestButtons.push_back(button);
    }
    return true;
}

void ChestsView::show(engine::Node* node) {
    showInScene(node, 100);
}

void ChestsView::hide() {
    hideWith(engine::DelayTime::create(2.0f));
}

void ChestsView::onChestOpen(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    const int index = button->getTag();
    if (index < 0 || index >= CHEST_COUNT) return;

    // The hour is spent only together with its coins, at the credit: a kill before then
    // leaves the chest unopened rather than the hour used and no coins.
    PlayerProfile* profile = &context->profile();
    openedAt = context->host().unixTime();
    context->audio().PlaySoundEffect("music/SlotsSound/ChestOpen", false);
    // All three are locked at once and nothing here unlocks them, so one dialog pays for one chest
    // even if others are tapped during the animation.
    for (engine::Button* chestButton : chestButtons) chestButton->setEnabled(false);

    // The draw is 0 to 4: 0 gives the single base, 4 the fourfold one and 1, 2 and 3 the double.
    // That is 20, 20 and 60 percent, an average of 2.2 times BONUS_LEVEL_UP. With a draw of 4, a
    // multiplier of 2 and level 10, the reward is 80 times BONUS_LEVEL_UP.
    const uint32_t draw = baccarat::arc4random_uniform(5);
    const int base = draw == 0   ? BONUS_LEVEL_UP
                     : draw == 4 ? 4 * BONUS_LEVEL_UP
                                 : 2 * BONUS_LEVEL_UP;
    // In 64 bits: base x level passes 32 bits long before the last level.
    const int64_t reward =
        int64_t{base} * profile->getDailyBonusMultiplier() * int64_t{profile->getLevel()};

    // The picture set is chosen by the same limit of one coin that showResult uses for its sound,
    // so the two agree. With all eight pictures loaded, showResult runs 1.56 s after the tap.
    chests[index]->runAction(engine::Sequence::create({
        engine::Animate::create(openingAnimation(reward >= 1)),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this, reward, index] { showResult(reward, index); }),
    }));
}

void ChestsView::showResult(int64_t coins, int index) {
    // The method is public, so it checks the index itself before using it on the chests vector.
    if (index < 0 || index >= CHEST_COUNT) return;
    AudioManager* audio = &context->audio();
    PlayerProfile* profile = &context->profile();
    // The time is stored for an empty chest too, so opening one without coins still starts the
    // wait.
    profile->setUIntValue(ProfileKeys::DAILY_BONUS_TIME, openedAt);
    if (coins < 1) {
        audio->PlaySoundEffect("music/SlotsSound/EmptyBox", false);
    } else {
        audio->PlaySoundEffect("music/SlotsSound/CoinDrop", false);
        profile->addCoins(coins);
    }
    // A single save after both changes keeps the time and the coins from reaching the file
    // separately.
    profile->Save(PROFILE_FILE_NAME);

    engine::Sprite* chest = chests[index];
    engine::Sprite* reward = engine::Sprite::create("ui/Chests/getcoins.png");
    reward->setName("reward");
    const engine::Size chestSize = chest->getContentSize();
    reward->setPosition(chestSize.width / 2, chestSize.height / 2 + 50);
    // Starts at a tenth of its size; the action at the end of this method grows it to full size,
    // with the amount and caption inside it.
    reward->setScale(0.1f);
    chest->addChild(reward);

    const engine::Size pictureSize = reward->getContentSize();
    engine::Label* amount = engine::Label::createWithTTF(
        std::to_string(coins), "fonts/Berlin.ttf", 86, engine::Size(pictureSize.width * 0.8f, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    amount->setName("amount");
    // A long amount shrinks to 80 percent of the picture's width and stays on one line.
    amount->enableWrap(false);
    amount->setOverflow(engine::Label::Overflow::Shrink);
    amount->setTextColor(engine::Color4B(255, 255, 255, 255));
    amount->enableShadow(engine::Color4B(0, 0, 0, 192), engine::Size(4, -4), 0);
    amount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    amount->setPosition(pictureSize.width / 2, pictureSize.height / 2 + 5);
    reward->addChild(amount);
    Caption::Style won;
    won.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(reward, Text::get("chests.you_won"), {160, 132}, {240, 24}, 18, won, "won");

    // The close begins after the half second of growth, so the 2 s wait in hide is time with the
    // amount at full size.
    reward->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::CallFunc::create([this] { hide(); }),
    }));
}
