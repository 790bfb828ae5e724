// Every choice of the player's that the profile keeps, in one table: how it is stored, what it
// is before the player chooses, its row in the settings dialog (if it has one) and where the
// game reads it. The profile's key kinds, the dialog's rows and every reader follow this table,
// so a setting is added by one entry here (docs/architecture.md, "How to add a setting").
//
//   if (settingOn(profile, ProfileKeys::SETTINGS_FAST_DEAL)) ...
//   const std::string tag = settingText(profile, SOME_TEXT_KEY);
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Logic/Profile/ProfileKeys.h"

class PlayerProfile;

namespace Settings {

// A switch is stored as the text of an unsigned 1 (on) or 0 (off), and anything but 1 reads as
// off, so a damaged value never turns a sound on by surprise. A text setting holds any text.
enum class Value { Switch, Text };

// Whether the settings dialog shows a row for it.
enum class Row { Shown, None };

// Where the game reads it.
enum class Applies {
    Audio,     // music or sounds: applied at launch and at once on each toggle (AudioManager)
    Recorded,  // only recorded for now
    EachDeal,  // read by the table as each round is dealt, for the whole round
    Board,     // read by the scoreboard and the results tab, followed while the table is open
    Table,     // chosen on the table itself and kept across visits
};

struct Setting {
    std::string_view key;
    Value value;
    // "1" or "0" for a switch; any text for a text setting.
    std::string_view defaultValue;
    Row row;
    // The row's caption in the dialog; empty without a row.
    std::string_view label;
    Applies applies;

    constexpr bool hasRow() const { return row == Row::Shown; }
    constexpr bool onByDefault() const { return defaultValue == "1"; }
};

// The rows come in this order from the top of the dialog's list down.
inline constexpr Setting TABLE[] = {
    {ProfileKeys::SETTINGS_SOUNDS, Value::Switch, "1", Row::Shown, "Sounds", Applies::Audio},
    {ProfileKeys::SETTINGS_FAST_DEAL, Value::Switch, "0", Row::Shown, "Fast deal",
     Applies::EachDeal},
    {ProfileKeys::SETTINGS_SQUEEZE, Value::Switch, "0", Row::Shown, "Squeeze cards",
     Applies::EachDeal},
    {ProfileKeys::SETTINGS_COLOUR_BLIND, Value::Switch, "0", Row::Shown, "Colour-blind marks",
     Applies::Board},
    {ProfileKeys::SETTINGS_SHOW_ODDS, Value::Switch, "1", Row::Shown, "Scoreboard odds",
     Applies::Board},
    {ProfileKeys::SETTINGS_NOTIFICATION, Value::Switch, "1", Row::Shown, "Notifications",
     Applies::Recorded},
    {ProfileKeys::SETTINGS_MUSIC, Value::Switch, "1", Row::Shown, "Background music",
     Applies::Audio},
    {ProfileKeys::TABLE_NO_COMMISSION, Value::Switch, "0", Row::None, "", Applies::Table},
};

// The entry for `key` in `table`, or null.
constexpr const Setting* findIn(const auto& table, std::string_view key) {
    for (const Setting& setting : table)
        if (setting.key == key) return &setting;
    return nullptr;
}

constexpr const Setting* find(std::string_view key) {
    return findIn(TABLE, key);
}

constexpr std::size_t countRows(const auto& table) {
    std::size_t rows = 0;
    for (const Setting& setting : table) rows += setting.hasRow() ? 1 : 0;
    return rows;
}

inline constexpr std::size_t ROW_COUNT = countRows(TABLE);

// The setting of the dialog's row `index`, counted from the top (index < ROW_COUNT).
constexpr const Setting& rowAt(std::size_t index) {
    for (const Setting& setting : TABLE)
        if (setting.hasRow() && index-- == 0) return setting;
    return TABLE[0];
}

constexpr ProfileKeys::Kind kindOf(const Setting& setting) {
    return setting.value == Value::Switch ? ProfileKeys::Kind::Unsigned : ProfileKeys::Kind::Text;
}

// What a well-formed table holds: each key once, a switch's default 0 or 1, and a caption
// exactly for the settings with a row.
constexpr bool wellFormed(const auto& table) {
    for (const Setting& setting : table) {
        if (findIn(table, setting.key) != &setting || setting.key.empty()) return false;
        if (setting.value == Value::Switch && setting.defaultValue != "0" &&
            setting.defaultValue != "1")
            return false;
        if (setting.hasRow() == setting.label.empty()) return false;
    }
    return true;
}
static_assert(wellFormed(TABLE), "a settings key twice, a switch not 0/1, or a row's caption");

// The setting as the profile holds it, its default when nothing is stored.
bool isOn(const PlayerProfile& profile, const Setting& setting);
std::string textOf(const PlayerProfile& profile, const Setting& setting);

}  // namespace Settings

// The readers' one accessor: a switch of the table (false for a key the table does not hold).
bool settingOn(const PlayerProfile& profile, std::string_view key);
// A text setting of the table ("" for a key the table does not hold).
std::string settingText(const PlayerProfile& profile, std::string_view key);
