// The game's language on screen: the catalogue the texts come from (Logic/Support/Text.h) and
// the face the labels are drawn with. English and Vietnamese use the shipped fonts; Chinese,
// Japanese and Korean each have their own regional Noto CJK face (so each shows its own glyph
// forms) and Thai has Noto Sans Thai, every one cut down at build time to the characters its
// catalogue uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Logic/Support/Text.h"

class PlayerProfile;

namespace GameLanguage {

// How a run picks its language at launch (see Text::chooseLanguage). The default, for tests,
// the harness and the monkey, is English unless the profile holds a choice; the platforms'
// interactive starts follow the device.
struct LaunchChoice {
    std::string forced;  // --lang TAG
    bool followDevice = false;
};

// The face for `tag`'s labels ("" for the shipped fonts) and the script it is shaped as.
std::string faceFor(std::string_view tag);
std::string scriptFor(std::string_view tag);

// The face that writes `tag`'s own name in the language list, whatever language is in use.
std::string nameFaceFor(std::string_view tag);

// Chooses `tag` (English when unknown) for every text and label made from now on.
void apply(std::string_view tag);

// The language the player's stored choice gives now: their tag, or for "" (the device's
// choice) the device's language when `followDevice`, else English.
std::string_view resolve(std::string_view stored, bool followDevice);

// Applies the launch choice against the loaded profile; returns the tag in use.
std::string_view applyAtLaunch(const LaunchChoice& choice, const PlayerProfile& profile);

// Whether this run follows the device when the player's choice is "the device's language".
bool followsDevice();

// The device's preferred locales, most wanted first (SDL's, which read Android's).
std::vector<Text::Locale> deviceLocales();

}  // namespace GameLanguage
