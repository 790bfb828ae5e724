/*
 * Builds the coin shop and carries a choice of pack through to the payment call. init() adds a row
 * button for each entry of STORE_PRODUCTS, named after the product's id. A tap on a row reaches
 * select(), which remembers that name and moves the marker there; the buy button then passes the
 * remembered name to payments(). Names are the only link between buttons and actions, so no
 * product id may equal "close", "freecoins" or "buybutton".
 */
#include "Views/UI/ShopView.h"

#include <algorithm>
#include <cstdio>

#include "Host/AdmobChartboost.h"
#include "Host/GameContext.h"
#include "Host/PaymentManager.h"
#include "Host/StoreProducts.h"
#include "Logic/Support/FormatWithCommas.h"
#include "Logic/Support/Text.h"
#include "Views/UI/Caption.h"
#include "Views/UI/ScreenFit.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float LIST_WIDTH = 900.f;
constexpr float LIST_HEIGHT = 380.f;
// The lower buttons are placed from this too: their centres lie at half its y, 55, midway between
// the dialog's bottom edge and the list, and the free coins button ends at the list's right edge,
// 57 + 900 = 957.
const engine::Vec2 LIST_POSITION(57.f, 110.f);

// The anchor decides which way a text grows from x. The price ends at 700 and the currency starts
// at 705, so the gap between them stays 5 however long the price is.
engine::Label* rowText(const char* name, const std::string& text, float size, float x,
                       const engine::Vec2& anchor, float y,
                       const engine::Color3B& colour = engine::Color3B(255, 255, 255)) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/Berlin.ttf", size);
    label->setName(name);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    label->setColor(colour);
    return label;
}

}  // namespace

ShopView* ShopView::create(GameContext& game) {
    return Overlay::make<ShopView>(game);
}

bool ShopView::init() {
    if (!Node::init()) return false;
    // show() and hide() fade this node alone. The background, the list and the rows pass the
    // opacity on as well, so each of them needs the same setting for its contents to fade along.
    setCascadeOpacityEnabled(true);
    addTouchGuard(false);

    // Centred on the shop's origin, so the dialog sits centred on the point it is placed at.
    background = engine::Sprite::create("ui/Shop/shop_back.png");
    // Everything below is placed from the background's size, so nothing can be built without it.
    if (!background) return false;
    background->setCascadeOpacityEnabled(true);
    addChild(background, 1);
    setContentSize(background->getContentSize());
    const engine::Size size = background->getContentSize();

    engine::Button* close = makeButton("ui/MainMenu/close_button.png", "", "close");
    close->setZoomScale(0);
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 8, size.height - 8);
    background->addChild(close);

    // The dialog's title on its ribbon.
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("shop.title"), {size.width / 2, size.height - 32}, {320, 46},
                 34, ribbon, "title");

    engine::ScrollView* list = engine::ScrollView::create();
    list->setName("packs");
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setAnchorPoint(engine::Vec2(0.f, 0.f));
    list->setContentSize(engine::Size(LIST_WIDTH, LIST_HEIGHT));
    list->setPosition(LIST_POSITION);
    list->setScrollBarEnabled(false);
    list->setCascadeOpacityEnabled(true);
    background->addChild(list);

    engine::Button* buy =
        makeButton("ui/Shop/buycoins_normal.png", "ui/Shop/buycoins_normal.png", "buybutton");
    buy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    buy->setPosition(size.width / 2, LIST_POSITION.y / 2);
    Caption::add(buy, Text::get("shop.buy_now"), {125, 39}, {210, 40}, 29);
    background->addChild(buy);

    // Starts hidden, as a child of the background, because no pack is chosen yet; select() moves
    // it into a row.
    selector = engine::Sprite::create("ui/Shop/shop_selector.png");
    // select() uses the marker without testing it, so the shop isn't created without one.
    if (!selector) return false;
    selector->setName("selector");
    selector->setVisible(false);
    background->addChild(selector);

    engine::Button* free = makeButton("ui/Shop/getfreecoins_normal.png",
                                      "ui/Shop/getfreecoins_normal.png", "freecoins");
    free->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    free->setPosition(LIST_POSITION.x + LIST_WIDTH, LIST_POSITION.y / 2);
    Caption::add(free, Text::get("common.free_coins"), {140, 38}, {170, 40}, 28);
    background->addChild(free);

    // Loaded only to learn a row's height and never added to the dialog. The blue strip is assumed
    // to be as high as this one.
    engine::Sprite* strip = engine::Sprite::create("ui/Shop/shop_purple_strip.png");
    const float rowHeight = strip ? strip->getContentSize().height : 0.f;
    // Room for six rows, so a longer product table needs a larger number here. With rows 80 high
    // the area is 480, the first row's centre lies at 440 and the sixth's at 40. The list's own
    // height is the least, which keeps the first row at the top.
    const float containerHeight = std::max(LIST_HEIGHT, 6 * rowHeight);
    list->setInnerContainerSize(engine::Size(LIST_WIDTH, containerHeight));
    float y = containerHeight - rowHeight / 2;
    for (const StoreProduct& pack : STORE_PRODUCTS) {
        addPackRow(list, y, pack);
        y -= rowHeight;
    }
    return true;
}

// The row is a button with the strip as its picture, and the texts and coins are its children, so
// they scroll and fade with it. Any badge at all switches the strip from blue to purple.
void ShopView::addPackRow(engine::Node* container, float y, const StoreProduct& pack) {
    const int baseCoins = pack.baseCoins;
    const int bonusPercent = pack.bonusPercent;
    const ShopBadge badge = pack.badge;
    const char* picture =
        badge == BADGE_NONE ? "ui/Shop/shop_blue_strip.png" : "ui/Shop/shop_purple_strip.png";
    // The id becomes the button's name, and later the product that is bought.
    engine::Button* row = makeButton(picture, picture, pack.id);
    row->setCascadeOpacityEnabled(true);
    const engine::Size strip = row->getContentSize();
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    row->setPosition(strip.width / 2, y);
    container->addChild(row);

    // The picture and the words each test for best value and treat every other badge as most
    // popular, so a new kind of badge needs a case in both places.
    if (badge != BADGE_NONE) {
        engine::Sprite* mark =
            engine::Sprite::create(badge == BADGE_BEST_VALUE ? "ui/Shop/shop_best_value.png"
                                                             : "ui/Shop/shop_most_popular.png");
        mark->setName("badge");
        mark->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        // Anchored by its left edge 8 past the strip's end, so the badge stands beside the row's
        // picture and not on it.
        mark->setPosition(strip.width + 8, strip.height / 2);
        Caption::Style words;
        words.shadow = engine::Color4B(60, 10, 20, 220);
        Caption::add(mark,
                     Text::get(badge == BADGE_BEST_VALUE ? "shop.best_value" : "shop.most_popular"),
                     {56, 40}, {84, 62}, 17, words);
        row->addChild(mark);
    }

    // The total is asked of the pack and not worked out from the base and bonus shown beside it,
    // so the row doesn't check that the three agree.
    const int total = static_cast<int>(pack.shownTotal());
    char bonusText[16];
    // The doubled percent sign prints one: 25 becomes "25%". Sixteen bytes hold any 32-bit number
    // with its sign, the percent sign and the terminator.
    std::snprintf(bonusText, sizeof bonusText, "%d%%", bonusPercent);
    // A little above the middle: 54 on a strip 100 high. Every text and coin of the row shares
    // this height.
    const float textY = strip.height * 0.54f;
    const engine::Vec2 middle(0.5f, 0.5f);
    const engine::Vec2 middleLeft(0.f, 0.5f);
    const engine::Vec2 middleRight(1.f, 0.5f);

    // The x positions from here on are fixed and not measured from the neighbouring text, so the
    // columns line up from row to row. A longer base amount has only the space from 90 up to the
    // plus sign centred at 225.
    engine::Sprite* coin = engine::Sprite::create("ui/Shop/coin.png");
    coin->setPosition(70, textY);
    row->addChild(coin);
    row->addChild(rowText("base", Text::number(baseCoins), 26, 90, middleLeft, textY));
    row->addChild(rowText("plus", "+", 30, 225, middle, textY));
    row->addChild(rowText("bonus", bonusText, 30, 283, middle, textY));
    row->addChild(rowText("equals", "=", 30, 345, middle, textY));
    engine::Sprite* totalCoin = engine::Sprite::create("ui/Shop/coin.png");
    totalCoin->setPosition(370, textY);
    row->addChild(totalCoin);
    row->addChild(rowText("total", Text::number(total), 30, 385, middleLeft, textY));
    row->addChild(rowText("price", pack.price, 30, 700, middleRight, textY));
    row->addChild(
        rowText("currency", "USD", 30, 705, middleLeft, textY, engine::Color3B(192, 192, 192)));
}

void ShopView::show(engine::Node* node) {
    engine::Scene* scene = findScene(node);
    // Without a scene there is nothing to attach to, and the shop isn't shown.
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    // The window's centre is converted to the scene's own coordinates, so the shop is centred even
    // if the scene is moved or scaled.
    setPosition(scene->convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
    // Set before the fade starts, so the shop doesn't appear at full strength first.
    setOpacity(0);
    runAction(engine::FadeIn::create(0.3f));
    // Far above the 100 and 110 used by the settings and the round list, so the shop covers them
    // when they share its scene.
    scene->addChild(this, 10000);
    ScreenFit::fitDialog(this);
}

// Takes the same 0.3 seconds as the fade in show(), but eased.
void ShopView::hide() {
    hideWith(engine::EaseSineIn::create(engine::FadeOut::create(0.3f)));
}

void ShopView::ProcessButtonAction(engine::Button* button) {
    const std::string buttonName = button->getName();
    if (buttonName == "close") {
        // Keeps a second tap from starting another fade while this one runs.
        button->setEnabled(false);
        hide();
    } else if (buttonName == "freecoins") {
        getFreeCoins();
    } else if (buttonName == "buybutton") {
        buySelected();
    } else {
        // Every other button is a pack's row, named after its product.
        select(button);
    }
}

// Only starts the video; no coins are credited here.
void ShopView::getFreeCoins() {
    engine::log("Free button pressed!");
    context->ads().playRewardedVideo(0);
}

// Does nothing until a row has been tapped. The choice isn't cleared afterwards, so another press
// asks for the same pack again.
void ShopView::buySelected() {
    if (selectedProduct.empty()) return;
    engine::log("Attempt to buy inApp: %s", selectedProduct.c_str());
    context->payments().buyFeature(selectedProduct.c_str());
}

void ShopView::select(engine::Button* row) {
    selectedProduct = row->getName();
    // Held while it moves: leaving its old parent must not free it.
    engine::RefPtr<engine::Sprite> keep(selector);
    // A node has one parent at a time, so the marker leaves the background or the previous row
    // before it joins this one. Passing false keeps its running actions. Tapping the chosen row
    // again simply takes it out and puts it back.
    selector->removeFromParentAndCleanup(false);
    row->addChild(selector);
    selector->setVisible(true);
    // The position is in the row's coordinates, left of the first coin at 70.
    selector->setPosition(30, row->getContentSize().height / 2 + 2);
}
