// The settings table: it decides how the profile reads each setting's key, what a reader gets
// before the player chooses, and it refuses a table that contradicts itself.
#include "Logic/Profile/SettingsTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"

namespace {

using ProfileKeys::Kind;
using Settings::Applies;
using Settings::Row;
using Settings::Setting;
using Settings::Value;

// The first loop compares two functions with each other over the whole table, and the list after
// it compares the first of them with kinds written out by hand.
TEST(SettingsTable, EverySettingsKeyIsReadAsItsEntrySaysAndOtherKeysKeepTheirKinds) {
    for (const Setting& setting : Settings::TABLE)
        EXPECT_EQ(ProfileKeys::kindOf(setting.key), Settings::kindOf(setting)) << setting.key;

    // These kinds are literals because the loop above would still pass if both functions made the
    // same mistake. The last entry fixes the rule for an unknown key: it reads as Text.
    const struct {
        const char* key;
        Kind kind;
    } cases[] = {
        {ProfileKeys::SETTINGS_SOUNDS, Kind::Unsigned},
        {ProfileKeys::SETTINGS_COLOUR_BLIND, Kind::Unsigned},
        {ProfileKeys::TABLE_NO_COMMISSION, Kind::Unsigned},
        {ProfileKeys::USER_LEVEL, Kind::Unsigned},
        {ProfileKeys::DAILY_BONUS_TIME, Kind::Unsigned},
        {ProfileKeys::USER_COINS, Kind::Long},
        {ProfileKeys::SHOE_NUMBER, Kind::Long},
        {ProfileKeys::CLIENT_SEED, Kind::Text},
        {"SomethingElse", Kind::Text},
    };
    for (const auto& c : cases) EXPECT_EQ(ProfileKeys::kindOf(c.key), c.kind) << c.key;

    // Built here so that the Text branch of Settings::kindOf is exercised whether or not the
    // shipped table holds a text setting.
    const Setting language{"Language", Value::Text, "", Row::Shown, "Language", Applies::Recorded};
    EXPECT_EQ(Settings::kindOf(language), Kind::Text);
}

TEST(SettingsTable, AStoredChoiceWithoutARowIsInTheTableButNotInTheDialog) {
    // Looked up by its literal spelling rather than the ProfileKeys constant, so a change to the
    // stored key's spelling fails here.
    const Setting* noCommission = Settings::find("TableNoCommission");
    // The lines below dereference the pointer, so a missing entry has to stop the test.
    ASSERT_NE(noCommission, nullptr);
    EXPECT_EQ(noCommission->value, Value::Switch);
    EXPECT_EQ(noCommission->defaultValue, "0");
    EXPECT_FALSE(noCommission->hasRow());
    // rowAt counts dialog rows, not table entries, so the key has to be absent from the full range
    // 0 to ROW_COUNT - 1.
    for (std::size_t i = 0; i < Settings::ROW_COUNT; ++i)
        EXPECT_NE(Settings::rowAt(i).key, noCommission->key);
}

TEST(SettingsTable, ReadersGetWhatIsStoredOrTheEntrysDefault) {
    const Setting on{"On", Value::Switch, "1", Row::None, "", Applies::Recorded};
    const Setting off{"Off", Value::Switch, "0", Row::None, "", Applies::Recorded};
    // Nothing stored and an empty string both give the default. Any other text is on only if it is
    // "1": with default on, a stored "7" or "on" reads as off and does not fall back to the
    // default.
    const struct {
        const char* stored;  // nullptr: nothing stored
        bool defaultOn;
        bool read;
    } switches[] = {
        {nullptr, true, true}, {nullptr, false, false}, {"", true, true},   {"", false, false},
        {"1", false, true},    {"0", true, false},      {"7", true, false}, {"on", true, false},
    };
    for (const auto& c : switches) {
        const Setting& setting = c.defaultOn ? on : off;
        // Each case gets a new profile, so a null case really has no value under the key and not
        // one left by the case before.
        PlayerProfile profile;
        if (c.stored) profile.setStringValue(std::string(setting.key), c.stored);
        EXPECT_EQ(Settings::isOn(profile, setting), c.read)
            << (c.stored ? c.stored : "nothing") << " stored, default " << setting.defaultValue;
    }

    const Setting language{"Language", Value::Text, "", Row::None, "", Applies::Recorded};
    const Setting greeting{"Greeting", Value::Text, "hello", Row::None, "", Applies::Recorded};
    // Texts differ from switches on the empty string: with default "hello", a stored "" reads as
    // "" and only an absent key gives "hello".
    const struct {
        const Setting& setting;
        const char* stored;
        std::string read;
    } texts[] = {
        {language, nullptr, ""},          {language, "zh-Hant", "zh-Hant"},
        {greeting, nullptr, "hello"},     {greeting, "", ""},  // an empty text is a choice too
        {greeting, "bonjour", "bonjour"},
    };
    for (const auto& c : texts) {
        PlayerProfile profile;
        if (c.stored) profile.setStringValue(std::string(c.setting.key), c.stored);
        EXPECT_EQ(Settings::textOf(profile, c.setting), c.read) << c.setting.key;
    }

    // The accessors find the entry by key; a key the table does not hold is no setting.
    PlayerProfile profile;
    // Nothing is stored yet, so these three lines read the defaults: music on, fast deal and no
    // commission off.
    EXPECT_TRUE(settingOn(profile, ProfileKeys::SETTINGS_MUSIC));
    EXPECT_FALSE(settingOn(profile, ProfileKeys::SETTINGS_FAST_DEAL));
    EXPECT_FALSE(settingOn(profile, ProfileKeys::TABLE_NO_COMMISSION));
    profile.setUIntValue(ProfileKeys::TABLE_NO_COMMISSION, 1);
    profile.setUIntValue(ProfileKeys::SETTINGS_MUSIC, 0);
    // Stores a 1 under a key outside the table, a value that would read as on if the look-up went
    // by the profile alone.
    profile.setUIntValue(ProfileKeys::USER_LEVEL, 1);
    EXPECT_TRUE(settingOn(profile, ProfileKeys::TABLE_NO_COMMISSION));
    EXPECT_FALSE(settingOn(profile, ProfileKeys::SETTINGS_MUSIC));
    EXPECT_FALSE(settingOn(profile, ProfileKeys::USER_LEVEL));
    // A switch can be read as text too: the unsigned 1 written above comes back as its digit.
    EXPECT_EQ(settingText(profile, ProfileKeys::TABLE_NO_COMMISSION), "1");
    EXPECT_EQ(settingText(profile, ProfileKeys::USER_LEVEL), "");
}

TEST(SettingsTable, ATableThatContradictsItselfIsRefused) {
    // These three entries are valid on their own, so the second case fails only because "Sounds"
    // appears twice.
    const Setting sounds{"Sounds", Value::Switch, "1", Row::Shown, "Sounds", Applies::Audio};
    const Setting choice{"Choice", Value::Switch, "0", Row::None, "", Applies::Table};
    const Setting tag{"Tag", Value::Text, "en", Row::Shown, "Language", Applies::Recorded};
    // Each refused table breaks one rule. Keys are non-empty and unique, a switch defaults to "0"
    // or "1", and an entry has a caption exactly when it has a row.
    const struct {
        const char* what;
        std::vector<Setting> table;
        bool wellFormed;
    } cases[] = {
        {"switches, a stored choice and a text row", {sounds, choice, tag}, true},
        {"a key twice", {sounds, choice, sounds}, false},
        {"an empty key", {{"", Value::Switch, "0", Row::None, "", Applies::Table}}, false},
        {"a switch defaulting to 2",
         {{"S", Value::Switch, "2", Row::None, "", Applies::Table}},
         false},
        {"a switch defaulting to text",
         {{"S", Value::Switch, "", Row::None, "", Applies::Table}},
         false},
        {"a row without a caption",
         {{"S", Value::Switch, "0", Row::Shown, "", Applies::Board}},
         false},
        {"a caption without a row",
         {{"S", Value::Switch, "0", Row::None, "S", Applies::Board}},
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(Settings::wellFormed(c.table), c.wellFormed) << c.what;
    // The shipped table has to pass the same check as the samples.
    EXPECT_TRUE(Settings::wellFormed(Settings::TABLE));
}

}  // namespace
