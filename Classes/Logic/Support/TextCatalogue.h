// The compiled message catalogues: one per language, each message keyed by its stable id,
// written at build time from lang/*.po by tools/lang/make_catalogue.py. Read them through
// Text.h; the raw tables are for the checks of the catalogues themselves.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Text {

// How a language picks a plural form from a count.
enum class PluralRule {
    Single,    // one form for every count (Chinese, Japanese, Korean, Thai, Vietnamese)
    OneOther,  // form 0 for 1, form 1 otherwise (English)
};

struct Message {
    std::string_view id;
    // The English the translation was made from (msgid and msgid_plural).
    std::array<std::string_view, 2> source;
    // The translation; an empty first form means "not translated yet".
    std::array<std::string_view, 2> forms;
    std::uint8_t formCount;
    bool plural;
};

// One term of the game and the one translation a language uses for it everywhere.
struct GlossaryTerm {
    std::string_view english;
    std::string_view translation;
};

struct Catalogue {
    std::string_view tag;   // BCP 47: "en", "zh-Hans", "zh-Hant", "ko", "ja", "th", "vi"
    std::string_view name;  // the language's own name for itself
    PluralRule rule;
    unsigned pluralForms;
    char digitGroup;                      // between groups of three digits
    std::span<const Message> messages;    // sorted by id
    std::span<const GlossaryTerm> terms;  // empty for English
};

// English first, then the other languages in the order the settings list them.
std::span<const Catalogue> catalogues();

}  // namespace Text
