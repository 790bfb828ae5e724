// The catalogue of the eight city tables: internal names, shown names, unlock levels and the
// chip values. Filled once at program load, read-only afterwards.
#pragma once

#include <string>
#include <vector>

class BaccaratConfig {
  public:
    BaccaratConfig() = delete;

    // By chapter: index 0 is chapter 1.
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
