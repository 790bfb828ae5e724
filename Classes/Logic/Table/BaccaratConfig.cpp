/*
 * Derives separate lists from the one theme table when the program starts, and answers lookups by
 * theme key or by level from the same table. The lists keep the table's order, so an index means
 * the same theme in each list of keys, titles and unlock levels.
 */
#include "Logic/Table/BaccaratConfig.h"

#include <type_traits>
#include <utility>

namespace {

template <class Field>
auto column(Field field) {
    // decay drops references and const, which a vector element cannot have.
    std::vector<std::decay_t<decltype(field(BaccaratConfig::THEME_TABLE[0]))>> values;
    for (const BaccaratConfig::ThemeRecord& theme : BaccaratConfig::THEME_TABLE)
        values.push_back(field(theme));
    return values;
}

// Every city's smallest chip, then the rest of the last city's tray.
std::vector<int> slidingChips() {
    std::vector<int> values = column([](const auto& theme) { return theme.chips[0]; });
    const auto& last = BaccaratConfig::THEME_TABLE.back().chips;
    // Starts at the second chip because the column already holds the last theme's first.
    values.insert(values.end(), last.begin() + 1, last.end());
    return values;
}

}  // namespace

const std::vector<std::string> BaccaratConfig::Themes =
    column([](const ThemeRecord& theme) { return std::string(theme.key); });

const std::vector<std::string> BaccaratConfig::ThemesName =
    column([](const ThemeRecord& theme) { return std::string(theme.title); });

const std::vector<int> BaccaratConfig::ThemeRequirements =
    column([](const ThemeRecord& theme) { return theme.unlockLevel; });

const std::vector<int> BaccaratConfig::BetValues = slidingChips();

int BaccaratConfig::themeNameToChapter(std::string name) {
    for (size_t i = 0; i < THEME_TABLE.size(); ++i)
        if (THEME_TABLE[i].key == name) return static_cast<int>(i) + 1;
    // An unknown key counts as chapter 1, so getUnlockLevelForTheme always has a valid index.
    return 1;
}

int BaccaratConfig::getUnlockLevelForTheme(std::string name) {
    return THEME_TABLE[static_cast<size_t>(themeNameToChapter(std::move(name)) - 1)].unlockLevel;
}

std::string BaccaratConfig::getThemeUnlockedOnLevel(int level) {
    for (const ThemeRecord& theme : THEME_TABLE) {
        if (level == theme.unlockLevel) return std::string(theme.title);
        // Stopping early relies on unlock levels rising through the table.
        if (level < theme.unlockLevel) return "";
    }
    return "";
}
