// The catalogue of the eight city tables: internal names, shown names, unlock levels and the
// chip values. THEME_TABLE is the one source; the lists and lookups below are views over it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class BaccaratConfig {
  public:
    BaccaratConfig() = delete;

    // One city: the key that travels from the lobby to the table, the name the player reads,
    // the player level that unlocks it and the four chips of its tray, smallest first.
    struct ThemeRecord {
        std::string_view key;
        std::string_view title;
        int unlockLevel;
        std::array<int, 4> chips;
    };

    // By chapter: index 0 is chapter 1.
    static constexpr std::array<ThemeRecord, 8> THEME_TABLE = {{
        {"city1", "Atlantic", 1, {500, 1000, 2000, 5000}},
        {"city2", "Caribbean", 11, {1000, 2000, 5000, 10000}},
        {"city3", "Moscow", 21, {2000, 5000, 10000, 20000}},
        {"city4", "Macau", 31, {5000, 10000, 20000, 50000}},
        {"city5", "London", 41, {10000, 20000, 50000, 100000}},
        {"city6", "Paris", 51, {20000, 50000, 100000, 200000}},
        {"city7", "Dubai", 61, {50000, 100000, 200000, 500000}},
        {"city8", "Vegas", 71, {100000, 200000, 500000, 1000000}},
    }};

    static const std::vector<std::string> Themes;      // "city1".."city8": the key of a table
    static const std::vector<std::string> ThemesName;  // what the player reads
    static const std::vector<int> ThemeRequirements;   // player level that unlocks it
    // Chip values; a table of chapter c offers entries c-1 .. c+2.
    static const std::vector<int> BetValues;

    // 1-based position of name in Themes (exact match); 1 for an unknown name.
    static int themeNameToChapter(std::string name);
    // (chapter - 1) x 10 + 1.
    static int getUnlockLevelForTheme(std::string name);
    // The shown name of the theme that unlocks exactly at level, or "".
    static std::string getThemeUnlockedOnLevel(int level);
};

// Each city unlocks ten levels after the one before, from level 1, and its tray is the
// previous city's moved up by one chip: that is what makes BetValues one sliding list.
constexpr bool themeTableIsConsistent() {
    const auto& table = BaccaratConfig::THEME_TABLE;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].unlockLevel != static_cast<int>(i) * 10 + 1) return false;
        if (i == 0) continue;
        for (std::size_t j = 0; j + 1 < table[i].chips.size(); ++j)
            if (table[i].chips[j] != table[i - 1].chips[j + 1]) return false;
    }
    return true;
}
static_assert(themeTableIsConsistent(),
              "the theme table must unlock every ten levels and slide by one chip");
