/*
 * Holds the tables' catalogue as parallel lists, matched by index, and converts between a theme's
 * key, its chapter and its unlock level. An entry added to one theme list needs its partner in the
 * others.
 */
#include "GameBaccarat/BaccaratConfig.h"

#include <sstream>
#include <utility>

const std::vector<std::string> BaccaratConfig::Themes = {"city1", "city2", "city3", "city4",
                                                         "city5", "city6", "city7", "city8"};

const std::vector<std::string> BaccaratConfig::ThemesName = {
    "Atlantic", "Caribbean", "Moscow", "Macau", "London", "Paris", "Dubai", "Vegas"};

// The unlock functions below work from the chapter formula and don't read this list, so the two
// must be changed together.
const std::vector<int> BaccaratConfig::ThemeRequirements = {1, 11, 21, 31, 41, 51, 61, 71};

// Eleven entries are just enough: chapter 8 offers indexes 7 to 10, 100000 to 1000000.
const std::vector<int> BaccaratConfig::BetValues = {500,   1000,   2000,   5000,   10000,  20000,
                                                    50000, 100000, 200000, 500000, 1000000};

int BaccaratConfig::themeNameToChapter(std::string name) {
    for (size_t i = 0; i < Themes.size(); ++i)
        if (Themes[i] == name) return static_cast<int>(i) + 1;
    return 1;
}

// "city3" is chapter 3, so (3 - 1) * 10 + 1 = 21; an unknown name gives 1.
int BaccaratConfig::getUnlockLevelForTheme(std::string name) {
    return (themeNameToChapter(std::move(name)) - 1) * 10 + 1;
}

std::string BaccaratConfig::getThemeUnlockedOnLevel(int level) {
    for (size_t i = 0; i < Themes.size(); ++i) {
        const int unlock = getUnlockLevelForTheme(Themes[i]);
        if (level == unlock) {
            std::ostringstream name;
            name << ThemesName[i];
            return name.str();
        }
        // Unlock levels rise along the list, so the search can stop early: level 15 passes 1 and
        // 11, then ends at 21.
        if (level < unlock) return "";
    }
    return "";
}
