// Every scene and dialog on the screen shapes real devices have, each at its density, read
// from the node tree: a visible control or label is never cut by the screen's edge, no two
// labels, no label and control and no two controls overlap, and no control or text is smaller on
// the glass than a thumb and an eye need.
//
// What counts: controls are buttons, switches and the tray's chips; labels are labels with
// text. A node inside another one decorates it (a button's caption, a chip's number, a
// lock's bubble on its city), so a node never clashes with its own ancestors or
// descendants. A node inside a scrolling or clipping area is checked against that area,
// which is itself checked against the screen. With a dialog open only the dialog is read:
// it covers the scene. What a baked picture shows (the scoreboard) is read from its content,
// placed where the picture is. A button over the whole screen is a touch guard, not a control.
// The table's bet areas are controls too, though they are no nodes: their names and pays and
// the stacks on them decorate them. The open scoreboard is opaque: an area under it is no
// control while it is out (the table takes no taps there, and its words step aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratTable.h"
#include "Views/App/GameLanguage.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/BakedNode.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CoinToken.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/FairnessPanel.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/Overlay.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/RulesView.h"
#include "Views/UI/ScreenFit.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShoeRoundsDialog.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/SwitchControl.h"
#include "Views/UI/TopBar.h"
#include "Views/UI/UIConstants.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace {

using dialogtest::inside;
using engine::Node;
using engine::Rect;

struct Shape {
    float width;
    float height;
    float dpi;
};

const Shape SHAPES[] = {
    {1024, 768, 132},  {2048, 1536, 264}, {2224, 1668, 264}, {2208, 1768, 370}, {1280, 800, 220},
    {2560, 1600, 220}, {2160, 1440, 220}, {1366, 768, 96},   {1366, 768, 160},  {1920, 1080, 96},
    {1920, 1080, 160}, {2340, 1080, 400}, {2400, 1080, 400}, {2560, 1080, 400},
};

// Allowed slack, in design units: rounding of positions and of text boxes.
constexpr float SLACK = 1.f;

enum class Kind { Label, Primary, Secondary };

struct Item {
    Node* node;  // null for a bet area
    Kind kind;
    Rect box;          // in design units
    const Node* clip;  // the scrolling or clipping area it is shown in, or null
    std::string what;
    std::vector<const Node*> decorations{};  // a bet area's words and stack
};

// A baked picture's content hangs in no tree: it is drawn at its holder's place. Each content
// root is mapped to the node that shows it.
std::map<const Node*, const Node*>& bakedHolders() {
    static std::map<const Node*, const Node*> holders;
    return holders;
}

// The node a node's parent chain continues with: its parent, or the holder of a baked content.
const Node* above(const Node* node) {
    if (node->getParent()) return node->getParent();
    const auto found = bakedHolders().find(node);
    return found == bakedHolders().end() ? nullptr : found->second;
}

bool shownInTree(const Node* node) {
    for (; node; node = above(node))
        if (!node->isVisible() || node->getDisplayedOpacity() == 0) return false;
    return true;
}

engine::Vec2 toWorld(const Node* node, engine::Vec2 p) {
    p = node->convertToWorldSpace(p);
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    const auto found = bakedHolders().find(root);
    return found == bakedHolders().end() ? p : toWorld(found->second, p);
}

Rect worldBox(const Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[4] = {toWorld(node, {0, 0}), toWorld(node, {size.width, 0}),
                                     toWorld(node, {0, size.height}),
                                     toWorld(node, {size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float worldScale(const Node* node) {
    float scale = 1.f;
    for (; node; node = above(node)) scale *= std::min(node->getScaleX(), node->getScaleY());
    return scale;
}

bool isAncestor(const Node* maybe, const Node* of) {
    if (!maybe) return false;
    for (const Node* n = of ? above(of) : nullptr; n; n = above(n))
        if (n == maybe) return true;
    return false;
}

// One item decorates the other: it is inside it in the tree, or one of a bet area's words.
bool decorates(const Item& a, const Item& b) {
    if (isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) return true;
    for (const Item* area : {&a, &b}) {
        const Item& other = area == &a ? b : a;
        for (const Node* decoration : area->decorations)
            if (other.node && (other.node == decoration || isAncestor(decoration, other.node)))
                return true;
    }
    return false;
}

const Node* clippingArea(const Node* node) {
    for (const Node* n = above(node); n; n = above(n))
        if (const auto* layout = dynamic_cast<const engine::Layout*>(n))
            if (layout->isClippingEnabled()) return n;
    return nullptr;
}

std::string describe(const Node* node) {
    std::string path;
    for (const Node* n = node; n; n = above(n))
        if (!n->getName().empty()) path = n->getName() + (path.empty() ? "" : "/" + path);
    if (const auto* label = dynamic_cast<const engine::Label*>(node))
        path += " \"" + label->getString() + "\"";
    return path.empty() ? "(unnamed)" : path;
}

// A button without a picture is a hit area over what its parent shows (the scoreboard's strip
// is one big button): what its parent holds may lie under it.
bool hitAreaOver(const Node* area, const Node* other) {
    if (!area || !other) return false;
    const auto* button = dynamic_cast<const engine::Button*>(area);
    return button && button->getShownPicture() < 0 && isAncestor(area->getParent(), other);
}

bool overlap(const Rect& a, const Rect& b) {
    return a.getMinX() + SLACK < b.getMaxX() && b.getMinX() + SLACK < a.getMaxX() &&
           a.getMinY() + SLACK < b.getMaxY() && b.getMinY() + SLACK < a.getMaxY();
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - SLACK &&
           inner.getMaxX() <= outer.getMaxX() + SLACK &&
           inner.getMinY() >= outer.getMinY() - SLACK && inner.getMaxY() <= outer.getMaxY() + SLACK;
}

// A button over the whole screen only keeps touches from what lies below: not a control.
bool coversTheScreen(const Node* node) {
    engine::Director* director = engine::Director::getInstance();
    const Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    return inside(screen, worldBox(node));
}

std::vector<Item> collect(Node* root) {
    // Only this tree's pictures: an earlier tree's are gone.
    bakedHolders().clear();
    std::vector<Item> items;
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!shownInTree(node)) return;
        std::optional<Kind> kind;
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            if (!label->getString().empty()) kind = Kind::Label;
        } else if (dynamic_cast<SwitchControl*>(node) || node->getName() == "history" ||
                   ScreenFit::isListRow(node)) {
            kind = Kind::Secondary;
        } else if (auto* chip = dynamic_cast<CoinToken*>(node)) {
            if (chip->getType() == CoinToken::TOKEN_TYPE_SOURCE) kind = Kind::Primary;
        } else if (dynamic_cast<engine::Button*>(node) && !coversTheScreen(node)) {
            kind = Kind::Primary;
        }
        if (kind)
            items.push_back({node, *kind, worldBox(node), clippingArea(node), describe(node)});
        for (Node* child : node->getChildren()) walk(child);
        if (auto* baked = dynamic_cast<BakedNode*>(node)) {
            bakedHolders()[baked->getContent()] = baked;
            walk(baked->getContent());
        }
    };
    walk(root);
    // The bet areas of a table that is shown, outside what the open board covers.
    BaccaratGameScene* table = nullptr;
    std::function<void(Node*)> findTable = [&](Node* node) {
        if (auto* found = dynamic_cast<BaccaratGameScene*>(node)) table = found;
        for (Node* child : node->getChildren())
            if (!table) findTable(child);
    };
    findTable(root);
    if (table && shownInTree(table->getBackground())) {
        const Rect cover =
            table->getScoreboardView() ? table->getScoreboardView()->boardCover() : Rect();
        engine::Sprite* felt = table->getBackground();
        for (const BaccaratGameScene::BaccaratBet& bet : table->getBets()) {
            const engine::Vec2 low = felt->convertToWorldSpace(bet.area.origin);
            const engine::Vec2 high =
                felt->convertToWorldSpace({bet.area.getMaxX(), bet.area.getMaxY()});
            const Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
            if (cover.size.width > 0 && cover.intersectsRect(box)) continue;
            const std::string id = std::to_string(bet.type);
            Item area{nullptr, Kind::Primary, box, nullptr, "bet area " + id};
            for (const char* word : {"areaName", "areaPays"})
                if (Node* label = felt->getChildByName(word + id))
                    area.decorations.push_back(label);
            if (bet.token) area.decorations.push_back(bet.token);
            items.push_back(std::move(area));
        }
    }
    return items;
}

// Every fault of the screen under `root`, one line each.
std::vector<std::string> faults(Node* root) {
    engine::Director* director = engine::Director::getInstance();
    const Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    const float mm = ScreenFit::millimetresPerUnit();
    std::vector<std::string> found;
    const std::vector<Item> items = collect(root);
    std::vector<const Item*> shown;
    for (const Item& item : items) {
        Rect area = screen;
        if (item.clip) {
            const Rect clip = worldBox(item.clip);
            if (!overlap(item.box, clip)) continue;  // scrolled out of its area
            if (!inside(clip, screen))
                found.push_back("area cut by the edge: " + describe(item.clip));
            area = clip;
            // Scrolled partly out of a list: not the screen's doing. Anything else must show
            // whole inside its clipping area.
            if (!inside(item.box, area) && dynamic_cast<const engine::ScrollView*>(item.clip))
                continue;
        }
        shown.push_back(&item);
        if (!inside(item.box, area))
            found.push_back(
                (item.clip ? "cut by its area's edge: " : "cut by the screen's edge: ") +
                item.what);
        if (item.kind == Kind::Label) {
            const auto* label = static_cast<const engine::Label*>(item.node);
            const float em = label->getTTFFontSize() > 0 ? label->getTTFFontSize()
                                                         : label->getContentSize().height;
            const float emMm = em * worldScale(label) * mm;
            if (emMm < ScreenFit::TEXT_EM_MM - 0.005f) {
                std::ostringstream line;
                line.precision(3);
                line << "text too small (" << emMm << " mm): " << item.what;
                found.push_back(line.str());
            }
        } else {
            const float least = item.kind == Kind::Primary ? ScreenFit::PRIMARY_CONTROL_MM
                                                           : ScreenFit::SECONDARY_CONTROL_MM;
            const float side = std::min(item.box.size.width, item.box.size.height) * mm;
            if (side < least - 0.005f) {
                std::ostringstream line;
                line.precision(3);
                line << "control too small (" << side << " mm): " << item.what;
                found.push_back(line.str());
            }
        }
    }
    // A button's caption stays on its picture: across all of its box, and up and down its
    // line of text (a caption's box may stand taller than its button for the taller faces).
    for (const Item* item : shown) {
        if (item->kind != Kind::Label) continue;
        // The picture it is laid on: a badge's words belong to the badge, not to the button
        // the badge hangs on.
        const engine::Button* button = nullptr;
        for (const Node* n = above(item->node); n; n = above(n)) {
            button = dynamic_cast<const engine::Button*>(n);
            if (button || dynamic_cast<const engine::Sprite*>(n)) break;
        }
        if (!button || button->getShownPicture() < 0) continue;
        const Rect picture = worldBox(button);
        const auto* label = static_cast<const engine::Label*>(item->node);
        // A TrueType label's rendered font scale is the size it was laid out at.
        const float rows = float(std::max<std::size_t>(1, label->getLines().size()));
        const float textHeight =
            label->getTTFFontSize() > 0
                ? std::min(item->box.size.height,
                           label->getRenderedFontScale() * worldScale(label) * rows)
                : item->box.size.height;
        const Rect text(item->box.getMinX(), item->box.getMidY() - textHeight / 2,
                        item->box.size.width, textHeight);
        if (!inside(text, picture))
            found.push_back("off its button: " + item->what + " of " + describe(button));
    }
    // A bet area's words lie on it.
    for (const Item* item : shown)
        for (const Node* word : item->decorations)
            if (dynamic_cast<const engine::Label*>(word) && shownInTree(word) &&
                !inside(worldBox(word), item->box))
                found.push_back("off its area: " + describe(word) + " of " + item->what);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Item& a = *shown[i];
            const Item& b = *shown[j];
            if (decorates(a, b)) continue;
            if (hitAreaOver(a.node, b.node) || hitAreaOver(b.node, a.node)) continue;
            if (overlap(a.box, b.box)) found.push_back("overlap: " + a.what + " and " + b.what);
        }
    }
    return found;
}

std::string shapeName(const Shape& shape) {
    std::ostringstream name;
    name << shape.width << "x" << shape.height << " at " << shape.dpi << " dpi";
    return name.str();
}

GameHarness::Options at(const Shape& shape, const std::string& language = "en") {
    GameHarness::Options options = dialogtest::storedPlayer([language](PlayerProfile& stored) {
        stored.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, language);
        stored.setLevel(12);
        stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 5000);  // the coin is due
    });
    options.frameSize = {shape.width, shape.height};
    options.dpi = shape.dpi;
    return options;
}

// One screen: what it shows is read from `root` (the scene, or the dialog on top of it).
struct Screen {
    const char* name;
    std::function<Node*(GameHarness&)> open;
    // False for a screen whose words are not in the catalogues yet: read in English only.
    bool everyLanguage = true;
};

Node* onTop(GameHarness& game) {
    Overlay* top = nullptr;
    game.forEachNode([&top](Node* node) {
        if (auto* overlay = dynamic_cast<Overlay*>(node)) top = overlay;
    });
    return top;
}

Node* lobby(GameHarness& game) {
    dialogtest::openLobby(game);
    return game.scene();
}

BaccaratGameScene* table(GameHarness& game) {
    game.run(BaccaratGameScene::createScene("city1", game.context()));
    return game.findFirst<BaccaratGameScene>();
}

// Rounds dealt on every area, the widest first: both hands drew a third card.
std::vector<BaccaratRound> dealtRounds() {
    BaccaratTable dealer;
    BaccaratRules::Stakes stakes{};
    stakes.fill(25000);
    std::vector<BaccaratRound> rounds;
    for (int i = 0; i < 200 && rounds.size() < 12; ++i) {
        const BaccaratRound& round = dealer.deal(stakes, TableRules::Standard);
        const bool widest = round.playerDrew && round.bankerDrew;
        if (widest || !rounds.empty()) rounds.push_back(round);
        dealer.finishRound();
    }
    return rounds;
}

// A dialog `open` puts over the lobby, read once it has settled.
std::function<Node*(GameHarness&)> overLobby(std::function<void(GameHarness&)> open,
                                             float settle = 0.5f) {
    return [open = std::move(open), settle](GameHarness& game) -> Node* {
        lobby(game);
        open(game);
        game.advance(settle);
        return onTop(game);
    };
}

const Screen SCREENS[] = {
    {"lobby", lobby},
    {"table", [](GameHarness& game) -> Node* { return table(game) ? game.scene() : nullptr; }},
    {"table with the board open",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t) return nullptr;
         t->toggleScoreboard();
         game.advance(1.f);
         return game.scene();
     }},
    {"table without commission",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t || !t->setNoCommission(true)) return nullptr;
         return game.scene();
     }},
    {"round of the board",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         const std::vector<BaccaratRound> rounds = dealtRounds();
         if (!t || rounds.empty()) return nullptr;
         if (RoundDialog* dialog = RoundDialog::create(rounds.front(), game.context()))
             dialog->show(t);
         game.advance(0.5f);
         return onTop(game);
     }},
    {"rounds of a revealed shoe",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t) return nullptr;
         RevealedShoe shoe;
         shoe.shoe = 12345;
         shoe.commitment = std::string(64, 'c');
         shoe.serverSeed = std::string(64, 'e');
         shoe.client = "a-client-text-of-32-characters__";
         shoe.cardsDealt = 416;
         if (ShoeRoundsDialog* dialog =
                 ShoeRoundsDialog::create(shoe, dealtRounds(), game.context()))
             dialog->show(t);
         game.advance(0.5f);
         return onTop(game);
     }},
    {"fairness panel",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t) return nullptr;
         t->showFairnessPanel();
         game.advance(0.5f);
         return onTop(game);
     }},
    {"fairness panel with revealed shoes, one checked",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t) return nullptr;
         // A lost shoe under a revealed one carrying every mark a row can: the longest rows.
         RevealedShoe lost;
         lost.shoe = 12344;
         lost.commitment = std::string(64, 'a');
         lost.serverSeed = RevealedShoe::UNREVEALED;
         lost.client = "a-client-text-of-32-characters__:12344";
         lost.cardsDealt = RevealedShoe::UNKNOWN_CARDS;
         RevealedShoe shown = lost;
         shown.shoe = 12345;
         shown.commitment = std::string(64, 'c');
         shown.serverSeed = std::string(64, 'e');
         shown.client = "a-client-text-of-32-characters__:12345";
         shown.cardsDealt = 416;
         shown.ended = ShoeEnd::RESTART;
         shown.testSeed = 4294967295u;
         const std::string file = game.writableDir() + FAIRNESS_FILE;
         if (!appendRevealedShoe(file, lost) || !appendRevealedShoe(file, shown)) return nullptr;
         t->showFairnessPanel();
         game.advance(0.5f);
         auto* panel = dynamic_cast<FairnessPanel*>(onTop(game));
         if (!panel || panel->getListedShoes().size() != 2) return nullptr;
         panel->checkShoe(0);  // no kept round of it: the longest result
         return panel;
     }},
    {"how to play",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t) return nullptr;
         if (RulesView* rules = RulesView::create(game.context(), TableRules::Standard))
             rules->show(t);
         game.advance(0.5f);
         return onTop(game);
     }},
    {"popup menu", overLobby([](GameHarness& game) {
         game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
     })},
    {"settings", overLobby([](GameHarness& game) {
         if (SettingsView* view = SettingsView::create({}, game.context()))
             view->show(game.scene());
     })},
    {"shop", overLobby([](GameHarness& game) {
         if (ShopView* shop = ShopView::create(game.context())) shop->show(game.scene());
     })},
    {"chests", overLobby([](GameHarness& game) {
         game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "coin")));
     })},
    {"message alert", overLobby([](GameHarness& game) {
         MessageAlert::create(MCONSTANTS_TEXT_COMING_SOON, game.context())->show(game.scene());
     })},
    {"rate alert", overLobby([](GameHarness& game) {
         RatemeAlert::create(MCONSTANTS_TEXT_RATEME, game.context())->show(game.scene());
     })},
    {"leave alert", overLobby([](GameHarness& game) { game.pressKey(engine::KeyCode::Back); })},
    {"level up", overLobby(
                     [](GameHarness& game) {
                         CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP,
                                                     {}, game.context())
                             ->show(game.scene());
                     },
                     1.3f)},
    {"player page", overLobby([](GameHarness& game) {
         if (PlayerPage* page = PlayerPage::create(game.context())) page->show(game.scene());
     })},
    {"table with the last shoe on the board",
     [](GameHarness& game) -> Node* {
         BaccaratGameScene* t = table(game);
         if (!t) return nullptr;
         // Two rounds on the Player, then the shoe ends: the board keeps them as the last shoe.
         for (int round = 0; round < 2; ++round) {
             game.pressKey(engine::KeyCode::Digit1);
             if (round == 0)
                 game.tap(t->getBets().at(BaccaratGameScene::BET_PLAYER).centre());
             else
                 game.pressKey(engine::KeyCode::R);
             game.pressKey(engine::KeyCode::Space);
             game.advance(12.f);
         }
         if (t->getScoreboard().getStatistics().rounds != 2) return nullptr;
         t->setShoe(std::make_unique<BaccaratDeck>(8));
         if (!t->toggleScoreboard()) return nullptr;
         game.advance(1.f);
         ScoreboardView* board = t->getScoreboardView();
         game.tap(GameHarness::centreOf(board->getShoeTab(true)));
         game.step();
         return board->isShowingLastShoe() ? game.scene() : nullptr;
     }},
};

// Every screen at every shape in each of the game's languages, one test a language.
class LayoutCheckIn : public ::testing::TestWithParam<std::string> {
  protected:
    void TearDown() override { GameLanguage::apply(Text::ENGLISH); }
};

TEST_P(LayoutCheckIn, EveryScreenFitsEveryShapeAtItsDensity) {
    for (const Shape& shape : SHAPES) {
        for (const Screen& screen : SCREENS) {
            if (!screen.everyLanguage && GetParam() != "en") continue;
            SCOPED_TRACE(GetParam() + ", " + shapeName(shape) + ", " + screen.name);
            GameHarness game(at(shape, GetParam()));
            ASSERT_EQ(Text::current().tag, GetParam());
            Node* root = screen.open(game);
            ASSERT_NE(root, nullptr) << "did not open";
            std::string report;
            for (const std::string& line : faults(root)) report += "\n  " + line;
            EXPECT_TRUE(report.empty()) << report;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheckIn,
                         ::testing::Values("en", "zh-Hans", "zh-Hant", "ko", "ja", "th", "vi"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The default 1366 x 768 frame, at a desktop's and a tablet's density, keeps every dialog at
// its own size and every control at its own scale: replays and tests rely on where they are.
TEST(LayoutCheck, TheDefaultFrameKeepsEveryDialogAndControlAsDesigned) {
    for (const float dpi : {96.f, 160.f}) {
        for (const Screen& screen : SCREENS) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(dpi)) + " dpi");
            GameHarness game(at({1366, 768, dpi}));
            Node* root = screen.open(game);
            ASSERT_NE(root, nullptr);
            if (dynamic_cast<Overlay*>(root)) {
                EXPECT_EQ(root->getScale(), 1.f);
            }
            for (const Item& item : collect(root)) {
                if (item.kind == Kind::Label) continue;
                if (!item.node) continue;
                EXPECT_EQ(item.node->getScaleX(), 1.f) << item.what;
            }
        }
    }
}

}  // namespace
