// The game in seven languages: the Language row switches the lobby at once and the choice is
// kept; the tests stay English whatever the machine's locale says; each script draws with its
// own face and is shaped; and on the lobby, the settings and the shop no text runs out of its
// box or has to shrink past reading in any language.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Views/App/GameLanguage.h"
#include "Views/UI/LanguageList.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "engine/text/TextLayout.h"
#include "table/TableFixture.h"

namespace {

using dialogtest::inside;
using dialogtest::textOf;

SettingsView* openSettings(GameHarness& game) {
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    PopupMenu* menu = game.findFirst<PopupMenu>();
    if (!menu) return nullptr;
    game.tap(GameHarness::centreOf(inside(menu, "settings")));
    game.advance(0.3f);
    return game.findFirst<SettingsView>();
}

// Picks `tag` ("" for the device's language) through the settings' Language row.
void pickLanguage(GameHarness& game, SettingsView* view, const std::string& tag) {
    game.tap(GameHarness::centreOf(inside(view, ProfileKeys::SETTINGS_LANGUAGE)));
    game.advance(0.3f);
    LanguageList* list = game.findFirst<LanguageList>();
    ASSERT_NE(list, nullptr) << "the row opens the language list";
    game.tap(GameHarness::centreOf(inside(list, LanguageList::buttonName(tag))));
    game.advance(0.5f);
}

std::string shopCaption(GameHarness& game) {
    return textOf(inside(dialogtest::topBar(game), "buybutton"), "caption");
}

class Languages : public ::testing::Test {
  protected:
    void TearDown() override { GameLanguage::apply(Text::ENGLISH); }
};

TEST_F(Languages, TheLanguageRowSwitchesTheLobbyAtOnceAndTheChoiceIsKept) {
    std::string stored;
    {
        GameHarness game(dialogtest::storedPlayer());
        SettingsView* view = openSettings(game);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shopCaption(game), "SHOP");
        EXPECT_EQ(textOf(view, ProfileKeys::SETTINGS_LANGUAGE), "<none>");
        EXPECT_EQ(textOf(inside(view, ProfileKeys::SETTINGS_LANGUAGE), "choice"),
                  "Device language");

        pickLanguage(game, view, "ja");
        EXPECT_EQ(shopCaption(game), "ショップ") << "the lobby behind is built again in Japanese";
        SettingsView* again = game.findFirst<SettingsView>();
        ASSERT_NE(again, nullptr) << "the settings stay open over it";
        EXPECT_EQ(textOf(again, "title"), "設定");
        EXPECT_EQ(textOf(inside(again, ProfileKeys::SETTINGS_LANGUAGE), "choice"), "日本語");
        EXPECT_EQ(game.profile().getStringValue(ProfileKeys::SETTINGS_LANGUAGE, "?"), "ja");
        stored = dialogtest::savedProfile(game).getStringValue(ProfileKeys::SETTINGS_LANGUAGE, "?");
        EXPECT_EQ(stored, "ja") << "saved at once";

        pickLanguage(game, again, "zh-Hant");
        EXPECT_EQ(shopCaption(game), "商店");
        EXPECT_EQ(textOf(game.findFirst<SettingsView>(), "title"), "設定");
        EXPECT_EQ(textOf(game.findFirst<TopBar>(), "caption"), "商店");
        stored = dialogtest::savedProfile(game).getStringValue(ProfileKeys::SETTINGS_LANGUAGE, "?");
    }
    {
        // The next start reads the choice back.
        GameHarness game(dialogtest::storedPlayer([&](PlayerProfile& profile) {
            profile.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, stored);
        }));
        dialogtest::openLobby(game);
        EXPECT_EQ(Text::current().tag, "zh-Hant");
        EXPECT_EQ(shopCaption(game), "商店");
        EXPECT_EQ(textOf(inside(game.scene(), "city4"), "city"), "澳門");

        // The device's choice: a test run never follows the device, so English.
        SettingsView* view = openSettings(game);
        ASSERT_NE(view, nullptr);
        pickLanguage(game, view, "");
        EXPECT_EQ(shopCaption(game), "SHOP");
        EXPECT_EQ(game.profile().getStringValue(ProfileKeys::SETTINGS_LANGUAGE, "?"), "");
    }
}

// At a table the settings come back in the new language over the round as it stands; the
// table's own texts follow on the next screen.
TEST_F(Languages, AtATableTheSettingsComeBackInTheNewLanguageOverTheSameTable) {
    TableFixture t;
    GameHarness& game = t.game();
    engine::Scene* table = game.scene();
    game.tap(GameHarness::centreOf(inside(game.findFirst<TopBar>(), "settings")));
    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "settings")));
    game.advance(0.3f);
    SettingsView* view = game.findFirst<SettingsView>();
    ASSERT_NE(view, nullptr);
    pickLanguage(game, view, "ko");
    EXPECT_EQ(game.scene(), table) << "the table is not left";
    ASSERT_EQ(game.findAll<SettingsView>().size(), 1u);
    EXPECT_EQ(textOf(game.findFirst<SettingsView>(), "title"), "설정");
    EXPECT_EQ(game.profile().getStringValue(ProfileKeys::SETTINGS_LANGUAGE, "?"), "ko");
    game.tap(GameHarness::centreOf(inside(game.findFirst<SettingsView>(), "close")));
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<SettingsView>(), nullptr);
}

TEST_F(Languages, TestsPlayInEnglishWhateverTheMachinesLocaleSays) {
    const char* saved = std::getenv("LANG");
    const std::string previous = saved ? saved : "";
    setenv("LANG", "ja_JP.UTF-8", 1);
    setenv("LANGUAGE", "ja_JP", 1);
    const std::vector<Text::Locale> device = GameLanguage::deviceLocales();
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(device.front().language, "ja") << "the machine says Japanese";
    {
        GameHarness game(dialogtest::storedPlayer());
        dialogtest::openLobby(game);
        EXPECT_EQ(Text::current().tag, "en");
        EXPECT_EQ(shopCaption(game), "SHOP");
    }
    if (saved)
        setenv("LANG", previous.c_str(), 1);
    else
        unsetenv("LANG");
    unsetenv("LANGUAGE");
}

// The alpha of `text` drawn by `face` at 48 points, row by row.
std::vector<uint8_t> inkOf(const std::string& face, const std::string& text, int* width = nullptr,
                           int* height = nullptr) {
    TTF_Font* font = engine::FontCache::getInstance()->getTrueType(face, 48);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (!drawn) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    std::vector<uint8_t> ink;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            ink.push_back(static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]);
    if (width) *width = rgba->w;
    if (height) *height = rgba->h;
    SDL_FreeSurface(rgba);
    return ink;
}

int firstInkedRow(const std::vector<uint8_t>& ink, int width) {
    for (std::size_t i = 0; i < ink.size(); ++i)
        if (ink[i] > 128) return int(i) / width;
    return -1;
}

TEST_F(Languages, EachScriptDrawsWithItsOwnFaceAndThaiIsShaped) {
    GameHarness game(dialogtest::storedPlayer());
    const struct {
        const char* tag;
        const char* face;
    } faces[] = {
        {"en", "fonts/Berlin.ttf"},
        {"vi", "fonts/Berlin.ttf"},
        {"zh-Hans", "fonts/lang/zh-Hans.otf"},
        {"zh-Hant", "fonts/lang/zh-Hant.otf"},
        {"ja", "fonts/lang/ja.otf"},
        {"ko", "fonts/lang/ko.otf"},
        {"th", "fonts/lang/th.otf"},
    };
    for (const auto& f : faces) {
        GameLanguage::apply(f.tag);
        EXPECT_EQ(engine::FontCache::getInstance()->faceFor("fonts/Berlin.ttf"), f.face) << f.tag;
        EXPECT_EQ(engine::FontCache::getInstance()->faceFor("fonts/arial.ttf"),
                  std::string(f.face) == "fonts/Berlin.ttf" ? "fonts/arial.ttf" : f.face);
        auto* label =
            engine::Label::createWithTTF(Text::get("settings.title"), "fonts/Berlin.ttf", 30);
        EXPECT_TRUE(label->hasFont()) << f.tag;
        EXPECT_GT(label->getContentSize().width, 20.f) << f.tag;
    }
    GameLanguage::apply(Text::ENGLISH);

    // Each face holds every character its catalogue spells, and the ones shaping makes of
    // them (Thai's sara am is drawn as nikhahit and sara aa); each language's own name, as
    // the language list writes it, is in the face it is written with.
    const auto check = [](const std::string& face, const std::string& spelled) {
        TTF_Font* font = engine::FontCache::getInstance()->getTrueType(face, 30);
        ASSERT_NE(font, nullptr) << face;
        std::size_t pos = 0;
        while (pos < spelled.size()) {
            const uint32_t cp = engine::nextCodePoint(spelled, pos);
            if (cp == '\n' || cp == 0x200B) continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << face << " lacks U+" << std::hex << cp;
            if (cp == 0x0E33) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x0E4D)) << face << " lacks nikhahit";
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x0E32)) << face << " lacks sara aa";
            }
        }
    };
    for (const Text::Catalogue& catalogue : Text::catalogues()) {
        check(GameLanguage::nameFaceFor(catalogue.tag), std::string(catalogue.name));
        const std::string face = GameLanguage::faceFor(catalogue.tag);
        if (face.empty()) continue;
        std::string spelled;
        for (const Text::Message& message : catalogue.messages)
            for (std::string_view form : message.forms) spelled += std::string(form);
        // What the code writes itself on screens drawn in this face: a lost round's minus.
        spelled += "\u2212";
        check(face, spelled);
    }

    // 語 keeps each region's form: the Japanese and the Traditional Chinese faces differ, as
    // do the Simplified Chinese and the Korean ones.
    const auto ja = inkOf("fonts/lang/ja.otf", "語");
    const auto tc = inkOf("fonts/lang/zh-Hant.otf", "語");
    const auto sc = inkOf("fonts/lang/zh-Hans.otf", "語");
    const auto ko = inkOf("fonts/lang/ko.otf", "語");
    ASSERT_FALSE(ja.empty());
    ASSERT_FALSE(tc.empty());
    EXPECT_NE(ja, tc);
    EXPECT_NE(sc, ko);

    // HarfBuzz shapes Thai: a consonant with its vowel above is one cluster, as wide as the
    // consonant alone, the vowel drawn above it.
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    EXPECT_GT(major, 0) << "SDL_ttf without HarfBuzz";
    int baseWidth = 0, clusterWidth = 0, baseHeight = 0, clusterHeight = 0;
    const auto base = inkOf("fonts/lang/th.otf", "ก", &baseWidth, &baseHeight);
    const auto cluster = inkOf("fonts/lang/th.otf", "กิ", &clusterWidth, &clusterHeight);
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(clusterWidth, baseWidth);
    EXPECT_LT(firstInkedRow(cluster, clusterWidth), firstInkedRow(base, baseWidth) - 4);
}

// Every label with a box on the screen under `root`: each line fits the box's width at the
// size it was drawn, and no text had to shrink below 45 % of its size to get there.
void expectTextsFit(engine::Node* root, const std::string& where) {
    int boxed = 0;
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->isVisible()) {
            const engine::Size box = label->getDimensions();
            if (box.width > 0 && !label->getString().empty()) {
                ++boxed;
                const float asked = label->getTTFFontSize();
                const float drawn = label->getRenderedFontScale();
                EXPECT_GE(drawn, asked * 0.45f)
                    << where << ": \"" << label->getString() << "\" shrinks past reading";
                TTF_Font* face =
                    engine::FontCache::getInstance()->getTrueType(label->getFontFile(), int(drawn));
                for (const std::string& line : label->getLines()) {
                    int w = 0, h = 0;
                    if (face && !line.empty()) TTF_SizeUTF8(face, line.c_str(), &w, &h);
                    EXPECT_LE(float(w), box.width + 1.f)
                        << where << ": \"" << line << "\" runs out of its " << box.width << " box";
                }
            }
        }
        for (engine::Node* child : node->getChildren()) visit(child);
    };
    visit(root);
    EXPECT_GT(boxed, 0) << where << ": no boxed text was checked";
}

TEST_F(Languages, EveryTextFitsItsBoxOnTheLobbySettingsShopAndAlertsInEveryLanguage) {
    for (const Text::Catalogue& catalogue : Text::catalogues()) {
        const std::string tag(catalogue.tag);
        GameHarness game(dialogtest::storedPlayer([&](PlayerProfile& profile) {
            profile.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, tag);
        }));
        dialogtest::openLobby(game);
        ASSERT_EQ(Text::current().tag, catalogue.tag);
        expectTextsFit(game.scene(), tag + " lobby");
        // Coins are grouped as the language writes numbers: dots in Vietnamese.
        EXPECT_EQ(textOf(dialogtest::topBar(game), "balance"),
                  tag == "vi" ? "1.000.000" : "1,000,000")
            << tag;
        SettingsView* settings = openSettings(game);
        ASSERT_NE(settings, nullptr);
        expectTextsFit(settings, tag + " settings");
        game.tap(GameHarness::centreOf(inside(settings, ProfileKeys::SETTINGS_LANGUAGE)));
        game.advance(0.3f);
        ASSERT_NE(game.findFirst<LanguageList>(), nullptr);
        expectTextsFit(game.findFirst<LanguageList>(), tag + " language list");
        dialogtest::openLobby(game);
        game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
        game.advance(0.3f);
        ASSERT_NE(game.findFirst<ShopView>(), nullptr);
        expectTextsFit(game.findFirst<ShopView>(), tag + " shop");

        // The alerts: each message the lobby and its bars can show, the rate prompt, Back's
        // question.
        for (const char* id : {"alert.coming_soon", "alert.unreadable"}) {
            dialogtest::openLobby(game);
            MessageAlert::create(Text::get(id), game.context())->show(game.scene());
            expectTextsFit(game.findFirst<MessageAlert>(), tag + " " + id);
        }
        dialogtest::openLobby(game);
        RatemeAlert::create(Text::get("alert.rateme"), game.context())->show(game.scene());
        expectTextsFit(game.findFirst<RatemeAlert>(), tag + " rate prompt");
        dialogtest::openLobby(game);
        game.pressKey(engine::KeyCode::Back);
        ASSERT_NE(game.findFirst<LeaveGameAlert>(), nullptr);
        expectTextsFit(game.findFirst<LeaveGameAlert>(), tag + " leave alert");
    }
}

}  // namespace
