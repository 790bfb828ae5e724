// The coin shop opened from the lobby's top bar: its six rows, choosing a row and buying,
// the free-coins video, and a dialog that only its close button closes.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "Host/HostConstants.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

using dialogtest::inside;
using dialogtest::textOf;
using engine::Vec2;

// Leaves the shop fully faded in: 0.3 s outlasts its fade. The log and sounds are cleared last, so
// what a test counts afterwards comes from its own taps and not from opening the lobby or the
// shop. The result is null when no shop appeared, so callers assert on it before use.
ShopView* openShop(GameHarness& game) {
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
    game.advance(0.3f);
    game.clearLog();
    game.clearSounds();
    return game.findFirst<ShopView>();
}

// The product id doubles as the row's node name, so one constant both finds the row and names what
// it sells.
engine::Node* row(ShopView* shop, const char* productId) {
    return inside(shop, productId);
}

// The texts are compared exactly as displayed, commas and signs included. The total is the base
// plus the bonus share of it: 3,000,000 with 200% gives 3,000,000 + 6,000,000 = 9,000,000.
struct RowCase {
    const char* productId;
    const char* base;
    const char* bonus;
    const char* total;
    const char* price;
    bool purple;
    const char* badge;  // picture of the badge, or null
};

// Order matters: entries run from the top row down, which the spacing check relies on, and the
// first three must be the rows visible without scrolling, because their pixels are read.
const RowCase ROWS[] = {
    {IAP1_STRING_ID, "5,000,000", "300%", "20,000,000", "$49.99", true, "best value"},
    {IAP2_STRING_ID, "3,000,000", "200%", "9,000,000", "$29.99", false, nullptr},
    {IAP3_STRING_ID, "1,000,000", "100%", "2,000,000", "$9.99", true, "most popular"},
    {IAP4_STRING_ID, "600,000", "50%", "900,000", "$5.99", false, nullptr},
    {IAP5_STRING_ID, "300,000", "25%", "375,000", "$2.99", false, nullptr},
    {IAP6_STRING_ID, "100,000", "0%", "100,000", "$0.99", false, nullptr},
};

TEST(ShopView, RowsReadAsTheStoreListsThem) {
    GameHarness game(dialogtest::storedPlayer({}, true));
    ShopView* shop = openShop(game);
    ASSERT_NE(shop, nullptr);
    // A value no row can have, meaning that there is no row above yet; the spacing check skips the
    // first row because of it.
    float previousY = 1e9f;
    for (const RowCase& c : ROWS) {
        SCOPED_TRACE(c.productId);
        engine::Node* r = row(shop, c.productId);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(textOf(r, "base"), c.base);
        EXPECT_EQ(textOf(r, "plus"), "+");
        EXPECT_EQ(textOf(r, "bonus"), c.bonus);
        EXPECT_EQ(textOf(r, "equals"), "=");
        EXPECT_EQ(textOf(r, "total"), c.total);
        EXPECT_EQ(textOf(r, "price"), c.price);
        EXPECT_EQ(textOf(r, "currency"), "USD");
        // Null in the table means that the row has no badge child at all, not a hidden one.
        EXPECT_EQ(r->getChildByName("badge") != nullptr, c.badge != nullptr);
        // Rows touch each other, top to bottom.
        const float y = r->getPositionY();
        if (previousY < 1e9f) {
            // Y grows upward, so the row below has the smaller y and the difference is positive;
            // equality with the height rules out both gaps and overlaps.
            EXPECT_FLOAT_EQ(previousY - y, r->getContentSize().height);
        }
        previousY = y;
    }
    // The first three rows are on screen: row 1 purple, row 2 blue, row 3 purple.
    game.step(0);
    // Drawn into the test's own folder: build/screenshots holds only pictures meant for people.
    ASSERT_TRUE(game.screenshot(game.writableDir() + "shop-rows.png"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ROWS[i].productId);
        engine::Node* r = row(shop, ROWS[i].productId);
        // The sample point lies 20 points in from the row's left edge at mid-height, and is turned
        // into world coordinates because the pixel is read from the whole picture.
        const Vec2 p = r->convertToWorldSpace(Vec2(20, r->getContentSize().height / 2));
        const engine::Color4B pixel = game.renderer()->readPixel(int(p.x), int(p.y));
        // Purple has more red than green and blue does not, so the comparison holds without fixing
        // exact shades. The casts make the channels print as numbers instead of characters.
        EXPECT_EQ(pixel.r > pixel.g, ROWS[i].purple) << int(pixel.r) << "," << int(pixel.g);
    }
}

TEST(ShopView, BuyDoesNothingBeforeARowIsChosenThenBuysTheChosenOne) {
    GameHarness game(dialogtest::storedPlayer());
    ShopView* shop = openShop(game);
    ASSERT_NE(shop, nullptr);
    engine::Node* buy = inside(shop, "buybutton");
    // Nothing is selected yet, so this tap must leave neither a log line nor a call to the host.
    game.tap(GameHarness::centreOf(buy));
    EXPECT_FALSE(game.hasLog("Attempt to buy inApp"));
    EXPECT_EQ(game.host().count(HostCall::BuyProduct), 0);

    engine::Node* third = row(shop, IAP3_STRING_ID);
    game.tap(GameHarness::centreOf(third));
    // Looked up from the shop although it hangs from the chosen row, since the search reaches
    // nested children.
    engine::Node* selector = inside(shop, "selector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getParent(), third);
    EXPECT_TRUE(selector->isVisible());
    // The position is in the row's own coordinates: 30 from its left edge and 2 above its middle.
    EXPECT_EQ(selector->getPosition(), Vec2(30, third->getContentSize().height / 2 + 2));

    game.tap(GameHarness::centreOf(buy));
    EXPECT_TRUE(game.hasLog(std::string("Attempt to buy inApp: ") + APPLICATION_ID + ".iap3"));
    // Comparing the whole list also proves that there was exactly one purchase call, with the
    // application id put in front of the product's suffix.
    EXPECT_EQ(game.host().callsOf(HostCall::BuyProduct),
              (std::vector<HostCallRecord>{
                  {HostCall::BuyProduct, std::string(APPLICATION_ID) + ".iap3", {}, 0}}));
    EXPECT_EQ(game.findFirst<ShopView>(), shop) << "the shop stays open";

    // Another row takes the one selector and the selection.
    engine::Node* first = row(shop, IAP1_STRING_ID);
    game.tap(GameHarness::centreOf(first));
    // The pointer from the first choice is still used here: the selector is moved between rows,
    // not made anew.
    EXPECT_EQ(selector->getParent(), first);
    EXPECT_EQ(shop->getSelectedProduct(), IAP1_STRING_ID);
}

TEST(ShopView, FreeCoinsAsksForAVideo) {
    GameHarness game(dialogtest::storedPlayer());
    ShopView* shop = openShop(game);
    ASSERT_NE(shop, nullptr);
    game.tap(GameHarness::centreOf(inside(shop, "freecoins")));
    EXPECT_TRUE(game.hasLog("Free button pressed!"));
    EXPECT_EQ(game.host().count(HostCall::PlayRewardedVideo), 1);
    EXPECT_EQ(game.host().count(HostCall::BuyProduct), 0)
        << "the free entry never goes to the store";
}

// Opens the shop by hand, because openShop would already have waited past the fade whose first
// moment is checked here.
TEST(ShopView, FadesInAndOutsideTapsNeitherCloseNorReachTheLobby) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    engine::Scene* lobby = game.scene();
    // Taken before the shop opens, so that a later tap lands exactly where the covered lobby
    // button lies.
    const Vec2 back = GameHarness::centreOf(inside(dialogtest::topBar(game), "back"));
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
    ShopView* shop = game.findFirst<ShopView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getOpacity(), 0);
    EXPECT_EQ(shop->getPosition(), Vec2(683, 384));
    game.advance(0.3f);
    EXPECT_EQ(shop->getOpacity(), 255);

    game.tap(back);
    game.tap(Vec2(10, 10));
    // Half a second is longer than the shop takes to close, so a close begun by either tap would
    // have finished by the check.
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<ShopView>(), shop);
    EXPECT_EQ(game.scene(), lobby);
}

TEST(ShopView, CloseTwiceQuicklyClosesOnce) {
    GameHarness game(dialogtest::storedPlayer());
    ShopView* shop = openShop(game);
    ASSERT_NE(shop, nullptr);
    auto* close = dynamic_cast<engine::Button*>(inside(shop, "close"));
    const Vec2 at = GameHarness::centreOf(close);
    game.tap(at);
    // The first tap disables the button at once, and that is what keeps the second one silent and
    // without effect.
    EXPECT_FALSE(close->isEnabled());
    game.advance(0.1f);
    game.tap(at);
    EXPECT_EQ(dialogtest::tapSounds(game), 1);
    // Brackets the closing time: about 0.25 s after the first tap the shop is still there, and
    // about 0.35 s after it the shop is gone.
    game.advance(0.15f);
    EXPECT_NE(game.findFirst<ShopView>(), nullptr);
    game.advance(0.1f);
    EXPECT_EQ(game.findFirst<ShopView>(), nullptr);
}

}  // namespace
