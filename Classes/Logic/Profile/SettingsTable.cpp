/*
 * Reads settings from a profile, falling back to the table's default when nothing is stored. The
 * key-based functions look up the entry first and hand it to the entry-based ones.
 */
#include "Logic/Profile/SettingsTable.h"

#include "Logic/Profile/PlayerProfile.h"

namespace Settings {

bool isOn(const PlayerProfile& profile, const Setting& setting) {
    return profile.getUIntValue(setting.key, setting.onByDefault() ? 1 : 0) == 1;
}

std::string textOf(const PlayerProfile& profile, const Setting& setting) {
    return profile.getStringValue(setting.key, std::string(setting.defaultValue));
}

}  // namespace Settings

bool settingOn(const PlayerProfile& profile, std::string_view key) {
    const Settings::Setting* setting = Settings::find(key);
    // A text setting reads as off here, even if its stored text is "1".
    return setting && setting->value == Settings::Value::Switch &&
           Settings::isOn(profile, *setting);
}

std::string settingText(const PlayerProfile& profile, std::string_view key) {
    const Settings::Setting* setting = Settings::find(key);
    return setting ? Settings::textOf(profile, *setting) : std::string();
}
