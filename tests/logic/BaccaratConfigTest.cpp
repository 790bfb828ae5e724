#include "GameBaccarat/BaccaratConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(BaccaratConfigTest, TablesAgreeWithTheUnlockFormula) {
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
    EXPECT_EQ(BaccaratConfig::themeNameToChapter("City8"), 1);
    EXPECT_EQ(BaccaratConfig::themeNameToChapter(""), 1);
    EXPECT_EQ(BaccaratConfig::getUnlockLevelForTheme("city3"), 21);
    EXPECT_EQ(BaccaratConfig::getUnlockLevelForTheme("nowhere"), 1);
}

TEST(BaccaratConfigTest, OnlyUnlockLevelsNameATheme) {
    struct Case {
        int level;
        const char* name;
    };
    for (const Case c :
         {Case{1, "Atlantic"}, Case{11, "Caribbean"}, Case{21, "Moscow"}, Case{31, "Macau"},
          Case{41, "London"}, Case{51, "Paris"}, Case{61, "Dubai"}, Case{71, "Vegas"}, Case{12, ""},
          Case{0, ""}, Case{72, ""}, Case{-5, ""}})
        EXPECT_EQ(BaccaratConfig::getThemeUnlockedOnLevel(c.level), c.name) << c.level;
}

}  // namespace
