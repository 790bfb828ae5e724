// Checks the built asset pack in Resources/HD: every name the game can ask for is there, the
// pictures have the sizes the layouts rely on, and the fonts and sounds are what they claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "AssetFiles.h"
#include "AssetNames.h"

namespace {

// The build has to define this macro as a string literal; path adds the slash between directory
// and name.
const std::string kDir = BACCARAT_ASSETS_DIR;

std::string path(const std::string& name) {
    return kDir + "/" + name;
}

// Reading 64 bytes is enough, as readPngSize needs only the first 24. ADD_FAILURE is used because
// an ASSERT cannot return from a function that yields a value. After a failure the caller receives
// 0 x 0 and carries on, so its own size checks may report the same file again.
assets::PngSize pngSize(const std::string& name) {
    auto bytes = assets::readFile(path(name), 64);
    if (!bytes) {
        ADD_FAILURE() << name << " cannot be read";
        return {};
    }
    auto size = assets::readPngSize(*bytes);
    if (!size) {
        ADD_FAILURE() << name << " is not a PNG";
        return {};
    }
    return *size;
}

TEST(AssetPack, EveryNameTheGameAsksForExists) {
    // Missing names are gathered first, so that one run reports them all and not just the first.
    std::vector<std::string> missing;
    for (const auto& name : assets::allNames()) {
        auto bytes = assets::readFile(path(name), 16);
        // An empty file opens without trouble, so it has to be counted as missing explicitly.
        if (!bytes || bytes->empty()) missing.push_back(name);
    }
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing from " << kDir << ":" << list;
}

TEST(AssetPack, TheNameListCoversEveryExpansion) {
    const auto pictures = assets::pictureNames();
    const std::set<std::string> unique(pictures.begin(), pictures.end());
    EXPECT_EQ(unique.size(), pictures.size()) << "a picture name is listed twice";
    // Finding the prefix from position 0 only, with rfind, is a starts-with test that does not
    // search the rest of the name.
    auto count = [&](const std::string& prefix) {
        return std::count_if(pictures.begin(), pictures.end(),
                             [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    // The two extra names are card.png and card_shadow.png.
    EXPECT_EQ(count("ui/Cards/"), 52 + 2);
    // Eight cities with a button and a logo each. Ending the prefix in "city" keeps lock.png and
    // lock_pop.png out of the count.
    EXPECT_EQ(count("ui/Cities/city"), 16);
    EXPECT_EQ(count("ui/Roulette/coin_blank"), 4);
    EXPECT_EQ(count("ui/Chests/bonus_chests_in_"), 8);
    EXPECT_EQ(count("ui/Chests/bonus_chests_empty_"), 4);
    EXPECT_EQ(assets::soundNames().size(), 15u);
}

TEST(AssetPack, EveryPictureIsAPng) {
    for (const auto& name : assets::pictureNames()) {
        auto size = pngSize(name);
        // readPngSize accepts a header that states zero, so zero sizes are caught here.
        EXPECT_GT(size.width, 0u) << name;
        EXPECT_GT(size.height, 0u) << name;
    }
}

TEST(AssetPack, TableFeltIsExactlyTheDesignResolution) {
    auto size = pngSize("ui/Baccarat/background.png");
    EXPECT_EQ(size.width, 1366u);
    EXPECT_EQ(size.height, 768u);
}

// Pictures that are swapped in place or fly onto each other must share one size.
TEST(AssetPack, PicturesThatReplaceEachOtherShareOneSize) {
    struct Family {
        const char* what;
        std::vector<std::string> names;
    };
    std::vector<Family> families;
    // card.png is put in front so that it sets the size the faces are compared with. The loop
    // below adds it once more, which only compares it with itself.
    Family cards{"card faces and back", {"ui/Cards/card.png"}};
    Family chips{"chip skins", {}};
    Family chests{"chest frames", {}};
    for (const auto& n : assets::pictureNames()) {
        // The shadow shares the directory but is not swapped with a card, so it may have another
        // size.
        if (n.rfind("ui/Cards/", 0) == 0 && n != "ui/Cards/card_shadow.png")
            cards.names.push_back(n);
        if (n.rfind("ui/Roulette/coin_blank", 0) == 0) chips.names.push_back(n);
        if (n.rfind("ui/Chests/bonus_chests_in_", 0) == 0 ||
            n.rfind("ui/Chests/bonus_chests_empty_", 0) == 0) {
            chests.names.push_back(n);
        }
    }
    families = {cards, chips, chests};
    for (const auto& f : families) {
        // Calling front() on an empty list is undefined, so the test has to stop here if a renamed
        // prefix leaves a family without members.
        ASSERT_FALSE(f.names.empty()) << f.what;
        const auto first = pngSize(f.names.front());
        for (const auto& n : f.names) {
            const auto s = pngSize(n);
            EXPECT_TRUE(s.width == first.width && s.height == first.height)
                << f.what << ": " << n << " is " << s.width << "x" << s.height << ", "
                << f.names.front() << " is " << first.width << "x" << first.height;
        }
    }
}

TEST(AssetPack, PicturesAreLargeEnoughForWhatIsLaidOnThem) {
    struct MinSize {
        const char* name;
        uint32_t width, height;
    };
    // Each bound comes from what the game places inside the picture.
    const MinSize table[] = {
        {"ui/Roulette/history_tab.png", 47 + 65, 17 + 490},    // the results column
        {"ui/MainMenu/setting_back.png", 904 + 16, 30 + 462},  // list plus scroll bar
        {"ui/Shop/shop_back.png", 57 + 900, 110 + 380},        // pack list above the buttons
        {"ui/MainMenu/bottombar.png", 1366, 110},              // elements at W/2 +- 601
        {"ui/Roulette/coin_blank0.png", 52, 35},               // the chip's number box
        {"ui/MainMenu/popup_menu/popup_menu.png", 240, 305},   // entries stacked from y = 305
        {"ui/MainMenu/main_background.png", 1366, 768},
    };
    // These are lower bounds: a larger picture passes. The sums in the table keep an offset and an
    // extent apart, so 47 + 65 asks for a width of at least 112.
    for (const auto& m : table) {
        const auto s = pngSize(m.name);
        EXPECT_GE(s.width, m.width) << m.name;
        EXPECT_GE(s.height, m.height) << m.name;
    }
    EXPECT_EQ(pngSize("ui/MainMenu/topbar_back.png").height, 90u) << "the top bar strip";
    // Eight city buttons with 15-point gaps must overflow a 1366-wide row so the lobby scrolls,
    // and each must fit the 456-high scroll view.
    const auto city = pngSize("ui/Cities/city1/button.png");
    // Needs a width of 154 or more: 15 + 8 * 169 = 1367 just exceeds the row, while 153 gives
    // 1359. Only the first city's button is measured.
    EXPECT_GT(15 + 8 * (city.width + 15), 1366u);
    EXPECT_LE(city.height, 456u);
}

TEST(AssetPack, ManifestListsEveryFileWithItsSize) {
    auto bytes = assets::readFile(path("manifest.txt"));
    ASSERT_TRUE(bytes) << "no manifest.txt";
    const auto manifest = assets::parseManifest(std::string(bytes->begin(), bytes->end()));
    for (const auto& name : assets::allNames()) {
        auto it = manifest.find(name);
        // Has to be an ASSERT, since the iterator is dereferenced below; the test therefore ends
        // at the first name not listed.
        ASSERT_NE(it, manifest.end()) << name << " is not in the manifest";
        // The length test comes first because size() - 4 would wrap around for a shorter name and
        // compare would throw.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
            const auto s = pngSize(name);
            // A picture's entry must read like "1366x768". For sounds and fonts only the presence
            // of an entry is checked here.
            EXPECT_EQ(it->second, std::to_string(s.width) + "x" + std::to_string(s.height)) << name;
        }
    }
}

TEST(AssetPack, CoinNumbersFontHoldsDigitsAndSuffixesInsideItsAtlas) {
    auto bytes = assets::readFile(path("fonts/CoinNumbers.fnt"));
    ASSERT_TRUE(bytes);
    std::string error;
    auto font = assets::parseBitmapFont(std::string(bytes->begin(), bytes->end()), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->pages, 1);
    EXPECT_EQ(font->pageFile, "CoinNumbers.png");
    // The page name is relative to the font's own directory, hence the prefix.
    const auto atlas = pngSize("fonts/" + font->pageFile);
    // The description and the real atlas must agree, because the glyph rectangles below are
    // checked against the described size.
    EXPECT_EQ(static_cast<uint32_t>(font->scaleW), atlas.width);
    EXPECT_EQ(static_cast<uint32_t>(font->scaleH), atlas.height);
    EXPECT_GT(font->lineHeight, 0);
    // Looping over a std::string leaves out the terminating zero that a plain literal would bring
    // along and that would be looked up as a glyph.
    for (char c : std::string("0123456789KMB")) {
        // The character becomes the int key, so '0' looks up id 48.
        auto it = font->chars.find(c);
        ASSERT_NE(it, font->chars.end()) << "no glyph for " << c;
        const auto& g = it->second;
        EXPECT_GT(g.width, 0) << c;
        EXPECT_GT(g.height, 0) << c;
        EXPECT_GT(g.xadvance, 0) << c;
        EXPECT_GE(g.x, 0) << c;
        EXPECT_GE(g.y, 0) << c;
        // The right edge is exclusive: in a 64-wide atlas a glyph at x = 59 with width 5 still
        // fits.
        EXPECT_LE(g.x + g.width, font->scaleW) << c;
        EXPECT_LE(g.y + g.height, font->scaleH) << c;
    }
}

TEST(AssetPack, BitmapFontParserRejectsBrokenFiles) {
    const std::string good =
        "info face=\"x\" size=10\ncommon lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"a.png\"\nchars count=1\n"
        "char id=48 x=0 y=0 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0 chnl=15\n";
    std::string error;
    // The sample must parse before it is damaged; otherwise the cases below could be refused for a
    // reason they do not mean to test.
    EXPECT_TRUE(assets::parseBitmapFont(good, error)) << error;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"count disagrees",
         [&] {
             std::string t = good;
             // Two glyphs are now declared while one char line follows, so only the final count
             // comparison can refuse this text.
             t.replace(t.find("count=1"), 7, "count=2");
             return t;
         }()},
        {"no page line", "info x=1\ncommon lineHeight=1 base=1 scaleW=1 scaleH=1 pages=1\n"},
        {"bad number",
         [&] {
             std::string t = good;
             // The number is read up to the x, and toInt refuses it because text is left over.
             t.replace(t.find("width=5"), 7, "width=5x");
             return t;
         }()},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(assets::parseBitmapFont(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AssetPack, SoundsAreMp3AndMusicLoopsLastTwentyToFortySeconds) {
    for (const auto& name : assets::soundNames()) {
        // Uses the default limit of 1 << 24 bytes and not a short read, because the duration is
        // worked out from the number of bytes: a cut file would seem shorter than it is.
        auto bytes = assets::readFile(path(name));
        ASSERT_TRUE(bytes) << name;
        auto info = assets::readMp3Info(*bytes);
        ASSERT_TRUE(info) << name << " does not start with an MPEG-1 Layer III frame";
        EXPECT_EQ(info->sampleRate, 44100) << name;
        if (name.rfind("music/BackgroundMusic/", 0) == 0) {
            // At 128 kbps, for example, the allowed 20 to 40 seconds correspond to 320000 to
            // 640000 bytes after the tag.
            EXPECT_GE(info->seconds, 20.0) << name;
            EXPECT_LE(info->seconds, 40.0) << name;
        } else {
            EXPECT_LE(info->seconds, 3.0) << name << " is too long for an effect";
        }
    }
}

TEST(AssetPack, TrueTypeFontsAreFontFilesWithTheirLicences) {
    for (const char* name : {"fonts/Berlin", "fonts/arial", "fonts/gadugi"}) {
        auto bytes = assets::readFile(path(std::string(name) + ".ttf"), 4);
        // Checking for exactly four bytes first keeps the indexing below within the vector when a
        // file is shorter.
        ASSERT_TRUE(bytes && bytes->size() == 4) << name;
        // 00 01 00 00 is the version number that opens a TrueType font; an OpenType file starting
        // with "OTTO" would fail.
        const bool truetype =
            (*bytes)[0] == 0 && (*bytes)[1] == 1 && (*bytes)[2] == 0 && (*bytes)[3] == 0;
        EXPECT_TRUE(truetype) << name << ".ttf is not a TrueType font";
        auto licence = assets::readFile(path(std::string(name) + ".LICENSE.txt"), 4096);
        ASSERT_TRUE(licence) << name << " has no licence beside it";
        // The word is matched with this capitalisation and must occur within the first 4096 bytes,
        // as no more is read.
        EXPECT_NE(std::string(licence->begin(), licence->end()).find("License"), std::string::npos);
    }
}

}  // namespace
