// Every text a player reads, in the language the player chose: looked up by a stable id in
// the compiled catalogues (TextCatalogue.h), with English wherever a translation is missing.
//
//   label->setString(Text::get("settings.title"));
//   Text::format("lobby.needs_level", {{"level", "11"}});   // "Needs level 11"
//   Text::number(1250000);                                  // "1,250,000"; "1.250.000" in vi
//
// The language is one for the whole run; the game sets it at start and when the player picks
// another (English unless told otherwise, so no result depends on the machine's locale).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Logic/Support/TextCatalogue.h"

namespace Text {

inline constexpr std::string_view ENGLISH = "en";

// The catalogue of `tag`, or null for a language the game does not speak.
const Catalogue* find(std::string_view tag);
const Catalogue& english();

// Chooses the language; an unknown tag (or "") chooses English. Returns the tag in use.
std::string_view setLanguage(std::string_view tag);
const Catalogue& current();

// The game's language for a device locale (ISO 639 language, ISO 3166 country, as SDL's
// preferred locales give them): "zh" with TW, HK or MO is Traditional Chinese, other "zh"
// Simplified; "" for a language the game does not speak.
std::string_view matchLocale(std::string_view language, std::string_view country);

// A locale of the device, as SDL's preferred locales give it.
struct Locale {
    std::string language;  // ISO 639: "zh"
    std::string country;   // ISO 3166, may be empty: "TW"
};

// The language a run starts in: `forced` (--lang) when the game speaks it, else the player's
// stored choice, else (only when `followDevice`, an interactive start) the first of the
// device's locales the game speaks, else English.
std::string_view chooseLanguage(std::string_view forced, std::string_view stored,
                                const std::vector<Locale>& device, bool followDevice);

// The text of `id` in the current language; the English when it is missing there; the id
// itself when English has no such text either (a programming slip shows on screen).
std::string get(std::string_view id);
// Whether English has a text `id`.
bool has(std::string_view id);
// The same in a given catalogue (with the same fallbacks).
std::string getIn(const Catalogue& catalogue, std::string_view id);

using Arguments = std::initializer_list<std::pair<std::string_view, std::string_view>>;
// `{name}` placeholders replaced by the arguments; an unknown placeholder stays as written.
std::string format(std::string_view id, Arguments arguments);
// The form for `count` by the language's plural rule, `{n}` the count as number() writes it.
std::string plural(std::string_view id, std::int64_t count, Arguments arguments = {});
std::string pluralIn(const Catalogue& catalogue, std::string_view id, std::int64_t count,
                     Arguments arguments = {});

// A whole number with the current language's digit grouping.
std::string number(std::int64_t value);
std::string numberIn(const Catalogue& catalogue, std::int64_t value);

// `{name}` placeholders of `text` replaced by the arguments.
std::string substitute(std::string_view text, Arguments arguments);
// The names of a text's placeholders in order of appearance ("{level}" gives "level").
std::vector<std::string> placeholders(std::string_view text);

}  // namespace Text
