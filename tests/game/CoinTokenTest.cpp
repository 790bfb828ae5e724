// Chips as the player handles them: numbers and skins, drags from the tray with the
// receiver's answer, taps on stacks, pops that fly home, and the phone-size magnifier.
#include <gtest/gtest.h>

#include <cmath>

#include "Views/UI/CoinToken.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "gamesupport/GameHarness.h"

namespace {

using engine::Vec2;

// A table-like scene: a tray chip at (100, 100) and room for stacks.
class CoinTokenTest : public ::testing::Test {
  protected:
    // The tests run on a 160 dpi tablet screen unless they call start again with a higher dpi.
    void SetUp() override { start(160.f); }

    // Builds the harness, the table and the tray afresh. A second call inside a test replaces all
    // three, so a pointer taken before the call must not be used after it, and a callback set on
    // the old tray is not carried over.
    void start(float dpi) {
        GameHarness::Options options;
        options.dpi = dpi;
        options.draw = false;
        // Destroys the old harness before the new one is constructed. The assignment below would
        // otherwise build the new one first and have two alive at once.
        game.reset();
        game = std::make_unique<GameHarness>(options);
        table = engine::Scene::create();
        tray =
            CoinToken::create(1000, CoinToken::TOKEN_TYPE_SOURCE, CoinToken::TOKEN_SKIN_1, nullptr);
        tray->setPosition(100, 100);
        table->addChild(tray);
        game->run(table);
        // Drops whatever was played while the scene started, so playedEffects holds just what the
        // test itself causes.
        game->clearSounds();
    }

    // Children of `parent` that are chips.
    static int chipChildren(engine::Node* parent) {
        // Looks at direct children and picks chips by their type, so child nodes of other types do
        // not disturb the count.
        int count = 0;
        for (engine::Node* child : parent->getChildren())
            if (dynamic_cast<CoinToken*>(child)) ++count;
        return count;
    }

    std::unique_ptr<GameHarness> game;
    // Plain pointers into the running scene, set anew by each call to start.
    engine::Scene* table = nullptr;
    CoinToken* tray = nullptr;
};

// The unit is chosen by the size of the number, and the short form is used only if the value
// divides evenly by that unit. There is no fall back to a smaller unit: 1500000 is exactly 1500
// thousands, yet it prints in full because it is not a whole number of millions. The last two rows
// lie above the signed 32-bit range, so they also catch a value squeezed through an int.
TEST(CoinTokenNumbers, CompactOnlyForExactMultiples) {
    const struct {
        unsigned value;
        const char* text;
    } cases[] = {{0, "0"},
                 {500, "500"},
                 {999, "999"},
                 {1000, "1K"},
                 {2000, "2K"},
                 {2500, "2500"},
                 {999000, "999K"},
                 {1000000, "1M"},
                 {1500000, "1500000"},
                 {5000000, "5M"},
                 {1000000000, "1B"},
                 {1500000000, "1500000000"},
                 {4000000000u, "4B"},
                 {4294967295u, "4294967295"}};
    for (const auto& c : cases)
        EXPECT_EQ(CoinToken::getCompactNumberString(c.value), c.text) << c.value;
}

// A skin number is limited to 0..3, so -1 becomes 0 and 7 becomes 3. The limit has to show in
// three places: the stack's own skin, the entry recorded for the added chip, and the picture on
// screen.
TEST_F(CoinTokenTest, SkinsOutsideTheFourAreClampedAndShown) {
    const struct {
        int asked;
        int stored;
    } cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& c : cases) {
        CoinToken* stack =
            CoinToken::create(500, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_0, nullptr);
        stack->addToken(500, static_cast<CoinToken::CoinTokenSkin>(c.asked), nullptr);
        EXPECT_EQ(stack->getSkin(), c.stored) << c.asked;
        EXPECT_EQ(stack->getEntries().back().skin, c.stored) << c.asked;
        // Comparing texture pointers relies on the cache handing back the same texture for the
        // same path.
        engine::Texture* shown = engine::TextureCache::getInstance()->addImage(
            "ui/Roulette/coin_blank" + std::to_string(c.stored) + ".png");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(stack->getSkinSprite()->getTexture(), shown) << c.asked;
    }
}

// The label shows the sum, not the top chip: 1000 + 1000 reads 2K, and another 500 makes 2500,
// which is no whole number of thousands and so is written out. The skin follows the chip added
// last, even when it is worth less than those below.
TEST_F(CoinTokenTest, StackShowsTheCompactSumOnTheTopChipsPicture) {
    CoinToken* stack =
        CoinToken::create(1000, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_0, nullptr);
    stack->addToken(1000, CoinToken::TOKEN_SKIN_2, nullptr);
    EXPECT_EQ(stack->getValueLabel()->getString(), "2K");
    EXPECT_EQ(stack->getTotalValue(), 2000);
    stack->addToken(500, CoinToken::TOKEN_SKIN_1, nullptr);
    EXPECT_EQ(stack->getValueLabel()->getString(), "2500");
    EXPECT_EQ(stack->getSkin(), CoinToken::TOKEN_SKIN_1);
    // Sized to the chip picture, placed by its centre.
    EXPECT_EQ(stack->getContentSize(), stack->getSkinSprite()->getContentSize());
    EXPECT_EQ(stack->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// The copy exists from the press on, before any movement. It is a display chip that hangs under
// the tray chip and remembers it as its source, while the tray chip itself stays where it is.
TEST_F(CoinTokenTest, DragCarriesACopyUnderTheFinger) {
    game->touchDown({100, 100});
    CoinToken* copy = tray->getDraggedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), tray);
    EXPECT_EQ(copy->getType(), CoinToken::TOKEN_TYPE_DISPLAY);
    EXPECT_EQ(copy->getTotalValue(), 1000);
    EXPECT_EQ(copy->getSkin(), CoinToken::TOKEN_SKIN_1);
    EXPECT_EQ(copy->getSourceToken(), tray);
    EXPECT_EQ(copy->getLocalZOrder(), 2);

    game->touchMove({400, 300});
    // The copy's position is in the tray chip's space, so it is converted to world space before it
    // is compared with the finger.
    EXPECT_EQ(copy->getParent()->convertToWorldSpace(copy->getPosition()), Vec2(400, 300));
    EXPECT_EQ(copy->getScale(), 1.f);
    EXPECT_EQ(tray->getMagnifier(), nullptr);  // a 9.8-inch screen
}

// The two ways a drop can find no taker: the callback says no, or there is no callback to ask.
// Both must end alike.
struct RefusedCase {
    const char* name;
    bool withCallback;
};

class RefusedDropTest : public CoinTokenTest, public ::testing::WithParamInterface<RefusedCase> {};

// The copy is still there 0.48 s after the release and gone at 0.52 s, which brackets a flight of
// half a second.
TEST_P(RefusedDropTest, CopyFliesBackToTheTrayInHalfASecondSilently) {
    int asked = 0;
    if (GetParam().withCallback) {
        tray->setCallback([&asked](CoinToken::CoinTokenEvent event, CoinToken*) {
            EXPECT_EQ(event, CoinToken::TOKEN_EVENT_DROPPED);
            ++asked;
            return false;
        });
    }
    game->drag({100, 100}, {600, 400});
    EXPECT_EQ(asked, GetParam().withCallback ? 1 : 0);
    // The tray chip lets go of the copy on release, although the copy stays its child until the
    // flight ends.
    EXPECT_EQ(tray->getDraggedCopy(), nullptr);
    ASSERT_EQ(chipChildren(tray), 1);

    // With getDraggedCopy already null, the flying copy can be reached only through the tray
    // chip's children.
    CoinToken* copy = nullptr;
    for (engine::Node* child : tray->getChildren())
        if (auto* chip = dynamic_cast<CoinToken*>(child)) copy = chip;
    game->advance(0.25f);
    const Vec2 halfway = copy->getParent()->convertToWorldSpace(copy->getPosition());
    EXPECT_GT(halfway.x, 100.f);
    EXPECT_LT(halfway.x, 600.f);
    game->advance(0.23f);
    ASSERT_EQ(chipChildren(tray), 1);
    // Home is the middle of the tray chip in its own space. The flight slows towards its end: at a
    // steady pace the copy would still be about 20 of the 500 points away here, more than the 2
    // allowed.
    EXPECT_NEAR(copy->getPositionX(), tray->getContentSize().width / 2, 2.f);
    game->advance(0.04f);
    EXPECT_EQ(chipChildren(tray), 0);
    EXPECT_TRUE(game->playedEffects().empty());
}

// The name in each case becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Receivers, RefusedDropTest,
                         ::testing::Values(RefusedCase{"Refusing", true},
                                           RefusedCase{"NoCallback", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Returning true makes the receiver responsible for the copy: the tray chip forgets it and starts
// no flight home. The callback therefore has to move the copy to a new parent itself.
TEST_F(CoinTokenTest, AcceptedDropHandsTheCopyOverAndPlaysTheEffect) {
    CoinToken* received = nullptr;
    tray->setCallback([&](CoinToken::CoinTokenEvent event, CoinToken* copy) {
        EXPECT_EQ(event, CoinToken::TOKEN_EVENT_DROPPED);
        received = copy;
        // Read before the copy leaves its parent, since the conversion needs that parent.
        const Vec2 world = copy->getParent()->convertToWorldSpace(copy->getPosition());
        // Holds a reference while the copy has no parent; without it, removeFromParent could
        // release the last one and destroy the chip before addChild takes it.
        engine::RefPtr<CoinToken> keep(copy);
        copy->removeFromParent();
        table->addChild(copy);
        // The table sits at the origin at scale 1, so a world position can be used directly as a
        // position on it.
        copy->setPosition(world);
        copy->setType(CoinToken::TOKEN_TYPE_STACK);
        return true;
    });
    game->drag({100, 100}, {700, 500});
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(tray->getDraggedCopy(), nullptr);
    EXPECT_EQ(received->getParent(), table);
    EXPECT_EQ(received->getPosition(), Vec2(700, 500));
    EXPECT_EQ(game->playedEffects(), std::vector<std::string>{"music/Sounds/effect.mp3"});
    // A second is twice the length of a flight home, so one started by mistake would have ended
    // and removed the chip by now.
    game->advance(1.f);
    EXPECT_EQ(received->getParent(), table);  // nothing sends it home
}

// Tap or drag is decided by how far the finger strayed during the press, not by where it is
// lifted. Straying 5 points, by (4, 3), is a tap; going out 60 points and coming back to the very
// start is a drop.
TEST_F(CoinTokenTest, APressAndReleaseInPlaceIsATapAndADragBackIsStillADrop) {
    std::vector<CoinToken::CoinTokenEvent> heard;
    tray->setCallback([&heard](CoinToken::CoinTokenEvent event, CoinToken*) {
        heard.push_back(event);
        // Accepts the tap and refuses the drop, so one callback serves both halves of the test.
        return event == CoinToken::TOKEN_EVENT_SOURCE_TAPPED;
    });
    // A finger that wobbles a few points is still a tap: the copy goes at once, silently.
    game->touchDown({100, 100});
    game->touchMove({104, 103});
    game->touchUp({103, 102});
    EXPECT_EQ(heard, std::vector{CoinToken::TOKEN_EVENT_SOURCE_TAPPED});
    EXPECT_EQ(chipChildren(tray), 0);
    EXPECT_TRUE(game->playedEffects().empty());

    // Out and back onto the chip is a drag, refused here, so the copy flies home.
    heard.clear();
    game->advance(0.6f);
    game->touchDown({100, 100});
    game->touchMove({160, 100});
    game->touchMove({100, 100});
    game->touchUp({100, 100});
    EXPECT_EQ(heard, std::vector{CoinToken::TOKEN_EVENT_DROPPED});
    EXPECT_EQ(chipChildren(tray), 1) << "flying home";
}

// The listener underneath counts the touches the chip lets through. Each press that misses, or
// meets a disabled or hidden chip, must raise the count by one, and a press the chip takes must
// leave it alone.
TEST_F(CoinTokenTest, PressesOutsideDisabledOrHiddenStartNoDragAndReachWhatLiesBeneath) {
    int beneath = 0;
    auto* floor = engine::EventListenerTouchOneByOne::create();
    floor->onTouchBegan = [&beneath](engine::Touch*, engine::Event*) {
        ++beneath;
        return true;
    };
    // Priority 1 places this listener after the chip's own, so it hears a touch only when the chip
    // has not swallowed it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(floor,
                                                                                             1);

    const float half = tray->getContentSize().width / 2;
    game->tap({100 + half + 3, 100});  // just right of the picture
    EXPECT_EQ(beneath, 1);
    tray->setEnabled(false);
    game->tap({100, 100});
    EXPECT_EQ(beneath, 2);
    tray->setEnabled(true);
    tray->setVisible(false);
    game->tap({100, 100});
    EXPECT_EQ(beneath, 3);
    EXPECT_EQ(tray->getDraggedCopy(), nullptr);
    EXPECT_EQ(chipChildren(tray), 0);

    tray->setVisible(true);
    game->tap({100, 100});
    EXPECT_EQ(beneath, 3);  // swallowed by the chip
    // The listener belongs to no node and its lambda refers to a local variable, so it has to be
    // taken out before the test returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(floor);
}

// Being enabled matters when the press begins. A drag already under way keeps its copy and still
// asks the receiver, exactly once.
TEST_F(CoinTokenTest, DisablingDuringADragLetsItFinish) {
    int drops = 0;
    tray->setCallback([&drops](CoinToken::CoinTokenEvent, CoinToken*) {
        ++drops;
        return false;
    });
    game->touchDown({100, 100});
    tray->setEnabled(false);
    game->touchMove({300, 300});
    game->touchUp({300, 300});
    EXPECT_EQ(drops, 1);
}

// The callback's answer decides the sound: the tap is reported both times, but the money sound
// follows only when the answer is true.
TEST_F(CoinTokenTest, StackTapAnswersWithTheMoneySoundOnlyWhenHonoured) {
    CoinToken* stack =
        CoinToken::create(2000, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_0, nullptr);
    stack->setPosition(500, 400);
    table->addChild(stack);
    // Captured by reference, so changing it later changes what the same callback answers.
    bool honour = false;
    int taps = 0;
    stack->setCallback([&](CoinToken::CoinTokenEvent event, CoinToken* token) {
        EXPECT_EQ(event, CoinToken::TOKEN_EVENT_STACK_TAPPED);
        EXPECT_EQ(token, stack);
        ++taps;
        return honour;
    });
    game->tap({500, 400});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(game->playedEffects().empty());
    honour = true;
    game->tap({500, 400});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(game->playedEffects(), std::vector<std::string>{"music/Sounds/moneyGain.mp3"});
}

// The grey lies on the skin sprite and lasts from press to release. White returns even though the
// callback answers false.
TEST_F(CoinTokenTest, ButtonTokenGreysWhilePressedAndReportsTheTap) {
    CoinToken* button =
        CoinToken::create(100, CoinToken::TOKEN_TYPE_BUTTON, CoinToken::TOKEN_SKIN_0, nullptr);
    button->setPosition(800, 200);
    table->addChild(button);
    int taps = 0;
    button->setCallback([&taps](CoinToken::CoinTokenEvent event, CoinToken*) {
        EXPECT_EQ(event, CoinToken::TOKEN_EVENT_BUTTON_TAPPED);
        ++taps;
        return false;
    });
    game->touchDown({800, 200});
    EXPECT_EQ(button->getSkinSprite()->getColor(), engine::Color3B(127, 127, 127));
    game->touchUp({800, 200});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->getSkinSprite()->getColor(), engine::Color3B(255, 255, 255));
}

// popToken takes the chip added last and returns true only when that was the final one. Here 500
// leaves and 1000 stays, so it returns false, and the stack's sum, label and skin fall back to the
// remaining chip.
TEST_F(CoinTokenTest, PoppingAStackOfTwoSendsOneChipHome) {
    CoinToken* stack =
        CoinToken::create(1000, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_1, tray);
    stack->addToken(500, CoinToken::TOKEN_SKIN_3, tray);
    stack->setPosition(600, 400);
    table->addChild(stack);

    EXPECT_FALSE(stack->popToken());
    EXPECT_EQ(stack->getTotalValue(), 1000);
    EXPECT_EQ(stack->getValueLabel()->getString(), "1K");
    EXPECT_EQ(stack->getSkin(), CoinToken::TOKEN_SKIN_1);
    EXPECT_EQ(stack->getParent(), table);

    ASSERT_EQ(chipChildren(tray), 1);
    // The flying chip is the child added last to the tray chip.
    auto* flying = dynamic_cast<CoinToken*>(tray->getChildren().back());
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getTotalValue(), 500);
    EXPECT_EQ(flying->getSkin(), CoinToken::TOKEN_SKIN_3);
    EXPECT_EQ(flying->getType(), CoinToken::TOKEN_TYPE_DISPLAY);
    // It already belongs to the tray chip but starts at the stack's place on screen, so the player
    // sees no jump.
    EXPECT_EQ(tray->convertToWorldSpace(flying->getPosition()), Vec2(600, 400));

    game->advance(0.48f);
    EXPECT_EQ(chipChildren(tray), 1);
    EXPECT_NEAR(tray->convertToWorldSpace(flying->getPosition()).x, 100.f, 2.f);
    game->advance(0.04f);
    EXPECT_EQ(chipChildren(tray), 0);
}

// With a single chip left no separate one is made: the stack changes parent, keeps its place on
// screen and flies home itself. The caller learns from the true result that the stack has left the
// table.
TEST_F(CoinTokenTest, PoppingTheLastChipSendsTheStackItselfHome) {
    CoinToken* stack =
        CoinToken::create(1000, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_1, tray);
    stack->setPosition(600, 400);
    stack->setScale(0.8f);
    table->addChild(stack);

    EXPECT_TRUE(stack->popToken());
    EXPECT_EQ(stack->getParent(), tray);
    EXPECT_EQ(tray->convertToWorldSpace(stack->getPosition()), Vec2(600, 400));
    game->advance(0.25f);
    // The stack was shown at 0.8 and grows during the flight.
    EXPECT_GT(stack->getScale(), 0.8f);
    game->advance(0.27f);
    EXPECT_EQ(chipChildren(tray), 0);
    EXPECT_EQ(chipChildren(table), 1);  // only the tray
}

// With no source there is nowhere to fly to, so no chip appears under the tray chip. The result
// still means the same: false while a chip remains, true for the last one, which takes the stack
// off the table at once, without a frame passing.
TEST_F(CoinTokenTest, PoppingAChipWithNoTrayJustRemovesIt) {
    CoinToken* stack =
        CoinToken::create(1000, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_1, nullptr);
    stack->addToken(500, CoinToken::TOKEN_SKIN_2, nullptr);
    table->addChild(stack);
    EXPECT_FALSE(stack->popToken());
    EXPECT_EQ(chipChildren(tray), 0);
    EXPECT_TRUE(stack->popToken());
    EXPECT_EQ(chipChildren(table), 1);
}

// The screen's diagonal is about 1567 pixels, and 1567 / 400 gives the 3.9 inches in the log. Lens
// and frame exist from press to release.
TEST_F(CoinTokenTest, PhoneSizeScreenShowsAMagnifierThatFollowsTheFinger) {
    start(400.f);  // 1366 x 768 at 400 dpi: a 3.9-inch phone
    EXPECT_TRUE(CoinToken::IsPhoneSizeDevice());
    EXPECT_TRUE(game->hasLog("Screen size: 3.9"));

    game->touchDown({100, 100});
    engine::RenderTexture* lens = tray->getMagnifier();
    engine::Sprite* frame = tray->getMagnifierFrame();
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(lens->getContentSize(), engine::Size(200, 200));
    // Both are placed in the tray chip's space. The frame sits at the finger, the lens 100 points
    // right and up from it, half its own size.
    const Vec2 p = tray->convertToNodeSpace({100, 100});
    EXPECT_EQ(lens->getPosition(), p + Vec2(100, 100));
    EXPECT_EQ(frame->getPosition(), p);
    EXPECT_TRUE(lens->isVisible());
    EXPECT_TRUE(tray->getDraggedCopy()->isVisible());

    game->touchMove({300, 250});
    const Vec2 q = tray->convertToNodeSpace({300, 250});
    EXPECT_EQ(lens->getPosition(), q + Vec2(100, 100));
    EXPECT_EQ(frame->getPosition(), q);
    // The scene is back as it was after drawing the lens.
    EXPECT_EQ(table->getScale(), 1.f);
    EXPECT_EQ(table->getPosition(), Vec2(0, 0));

    game->touchUp({300, 250});
    EXPECT_EQ(tray->getMagnifier(), nullptr);
    EXPECT_EQ(tray->getMagnifierFrame(), nullptr);
}

// The render texture's own square sprite stays hidden, and the child named "lens" shows the
// picture as a disc instead.
TEST_F(CoinTokenTest, TheMagnifiedPictureShowsOnlyInsideTheRing) {
    start(400.f);
    game->touchDown({100, 100});
    engine::RenderTexture* lens = tray->getMagnifier();
    ASSERT_NE(lens, nullptr);
    EXPECT_FALSE(lens->getSprite()->isVisible()) << "the square picture is not drawn";
    engine::Node* disc = lens->getChildByName("lens");
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->isVisible());
    // The disc fills the 200-pixel picture: radius 100, the ring's inner edge.
    EXPECT_EQ(disc->getContentSize(), engine::Size(200, 200));
    game->touchUp({100, 100});
}

// The same 1567 pixels at 160 dpi give 9.79 inches, too large for a magnifier.
TEST_F(CoinTokenTest, TabletScreenHasNoMagnifier) {
    EXPECT_FALSE(CoinToken::IsPhoneSizeDevice());
    EXPECT_TRUE(game->hasLog("Screen size: 9.79"));
    game->touchDown({100, 100});
    EXPECT_EQ(tray->getMagnifier(), nullptr);
    game->touchUp({100, 100});
}

}  // namespace
