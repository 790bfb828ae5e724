/*
 * Pins the theme and bet tables of BaccaratConfig to fixed values and to one another. Themes,
 * titles and unlock levels are parallel lists joined by index, and the lookups from name to
 * chapter, from name to level and from level to title must agree with them. The last test ties the
 * lists to THEME_TABLE, so a change made in only one place shows up here.
 */
#include "Logic/Table/BaccaratConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(BaccaratConfigTest, TablesAgreeWithTheUnlockFormula) {
    // The sizes are asserted because the loop below indexes the lists up to 7 without bounds
    // checks.
    ASSERT_EQ(BaccaratConfig::Themes.size(), 8u);
    ASSERT_EQ(BaccaratConfig::ThemesName.size(), 8u);
    ASSERT_EQ(BaccaratConfig::ThemeRequirements.size(), 8u);
    EXPECT_EQ(BaccaratConfig::BetValues.size(), 11u);
    for (size_t i = 0; i < 8; ++i) {
        const std::string& name = BaccaratConfig::Themes[i];
        EXPECT_EQ(name, "city" + std::to_string(i + 1));
        EXPECT_EQ(BaccaratConfig::themeNameToChapter(name), static_cast<int>(i) + 1);
        EXPECT_EQ(BaccaratConfig::getUnlockLevelForTheme(name),
                  BaccaratConfig::ThemeRequirements[i]);
    }
    EXPECT_EQ(BaccaratConfig::ThemesName.front(), "Atlantic");
    EXPECT_EQ(BaccaratConfig::ThemesName.back(), "Vegas");
    EXPECT_EQ(BaccaratConfig::BetValues.front(), 500);
    EXPECT_EQ(BaccaratConfig::BetValues.back(), 1000000);
}

TEST(BaccaratConfigTest, UnknownNamesCountAsTheFirstChapter) {
    EXPECT_EQ(BaccaratConfig::themeNameToChapter("city8"), 8);
    // The lookup is case-sensitive: "City8" is unknown and falls back to chapter 1, not 8.
    EXPECT_EQ(BaccaratConfig::themeNameToChapter("City8"), 1);
    EXPECT_EQ(BaccaratConfig::themeNameToChapter(""), 1);
    // Chapter 3 opens at 10 * (3 - 1) + 1 = 21, while an unknown name gets the level of chapter 1.
    EXPECT_EQ(BaccaratConfig::getUnlockLevelForTheme("city3"), 21);
    EXPECT_EQ(BaccaratConfig::getUnlockLevelForTheme("nowhere"), 1);
}

TEST(BaccaratConfigTest, OnlyUnlockLevelsNameATheme) {
    struct Case {
        int level;
        const char* name;
    };
    // The levels step by ten from 1 to 71. Those between, below or beyond the steps, such as 12, 0
    // and 72, must give an empty title and not the nearest theme.
    for (const Case c :
         {Case{1, "Atlantic"}, Case{11, "Caribbean"}, Case{21, "Moscow"}, Case{31, "Macau"},
          Case{41, "London"}, Case{51, "Paris"}, Case{61, "Dubai"}, Case{71, "Vegas"}, Case{12, ""},
          Case{0, ""}, Case{72, ""}, Case{-5, ""}})
        EXPECT_EQ(BaccaratConfig::getThemeUnlockedOnLevel(c.level), c.name) << c.level;
}

}  // namespace

namespace {

TEST(BaccaratConfigTest, TheListsAreViewsOfTheOneTable) {
    const auto& table = BaccaratConfig::THEME_TABLE;
    ASSERT_EQ(table.size(), BaccaratConfig::Themes.size());
    // Each chapter's window starts one value higher: chapter 1 at 500, chapter 8 at index 7, which
    // is 100000. The at() call throws if a window would run past the last bet value.
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(BaccaratConfig::Themes[i], table[i].key);
        EXPECT_EQ(BaccaratConfig::ThemesName[i], table[i].title);
        EXPECT_EQ(BaccaratConfig::ThemeRequirements[i], table[i].unlockLevel);
        // The tray of chapter i + 1 is the window of BetValues the table reads.
        for (std::size_t j = 0; j < table[i].chips.size(); ++j)
            EXPECT_EQ(BaccaratConfig::BetValues.at(i + j), table[i].chips[j]) << i << "," << j;
    }
    EXPECT_EQ(BaccaratConfig::BetValues,
              (std::vector<int>{500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000,
                                1000000}));
}

}  // namespace
