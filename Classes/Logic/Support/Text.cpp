/*
 * Turns message ids into display text from the catalogue tables. A lookup finds the message, picks
 * a form, falls back to English and then to the id itself, and placeholders are filled in
 * afterwards. The chosen language is one pointer shared by the whole process; get, format, plural
 * and number read it, while getIn, pluralIn and numberIn take a catalogue and leave it alone.
 */
#include "Logic/Support/Text.h"

#include <algorithm>

namespace Text {

namespace {

// Null until setLanguage runs; current() answers with English until then.
const Catalogue* selected = nullptr;

// The binary search depends on the messages being sorted by id. It stops at the first id not below
// the one sought, hence the equality check after it.
const Message* lookup(const Catalogue& catalogue, std::string_view id) {
    const auto messages = catalogue.messages;
    const auto it =
        std::lower_bound(messages.begin(), messages.end(), id,
                         [](const Message& m, std::string_view key) { return m.id < key; });
    if (it == messages.end() || it->id != id) return nullptr;
    return &*it;
}

std::size_t formFor(const Catalogue& catalogue, std::int64_t count) {
    switch (catalogue.rule) {
        case PluralRule::Single:
            return 0;
        case PluralRule::OneOther:
            return count == 1 ? 0 : 1;
    }
    return 0;
}

// The message's form `index`, or nothing when the catalogue lacks a translation for it.
std::string_view formOf(const Catalogue& catalogue, std::string_view id, std::size_t index) {
    const Message* message = lookup(catalogue, id);
    if (!message || message->forms[0].empty()) return {};
    // The index is held to the forms the message has: index 1 on a message with one form gives
    // form 0.
    return message->forms[std::min<std::size_t>(index, message->formCount - 1u)];
}

}  // namespace

const Catalogue* find(std::string_view tag) {
    for (const Catalogue& catalogue : catalogues())
        if (catalogue.tag == tag) return &catalogue;
    return nullptr;
}

const Catalogue& english() {
    // Relies on the list being non-empty with English at its front.
    return catalogues().front();
}

std::string_view setLanguage(std::string_view tag) {
    selected = find(tag);
    if (!selected) selected = &english();
    return selected->tag;
}

const Catalogue& current() {
    return selected ? *selected : english();
}

std::string_view matchLocale(std::string_view language, std::string_view country) {
    // The country decides the script, and one that is empty or not listed gives Simplified. Other
    // languages must equal a catalogue's tag exactly.
    if (language == "zh")
        return country == "TW" || country == "HK" || country == "MO" ? "zh-Hant" : "zh-Hans";
    for (const Catalogue& catalogue : catalogues())
        if (catalogue.tag == language) return catalogue.tag;
    return {};
}

std::string_view chooseLanguage(std::string_view forced, std::string_view stored,
                                const std::vector<Locale>& device, bool followDevice) {
    // A tag without a catalogue is passed over, so a stored choice that is no longer offered does
    // not block the later steps.
    if (const Catalogue* catalogue = find(forced)) return catalogue->tag;
    if (const Catalogue* catalogue = find(stored)) return catalogue->tag;
    if (followDevice)
        for (const Locale& locale : device)
            if (const std::string_view tag = matchLocale(locale.language, locale.country);
                !tag.empty())
                return tag;
    return ENGLISH;
}

bool has(std::string_view id) {
    return lookup(english(), id) != nullptr;
}

std::string getIn(const Catalogue& catalogue, std::string_view id) {
    std::string_view text = formOf(catalogue, id, 0);
    if (text.empty()) text = formOf(english(), id, 0);
    return std::string(text.empty() ? id : text);
}

std::string get(std::string_view id) {
    return getIn(current(), id);
}

// Copies the text piece by piece. In "Needs level {level}" the braces are at 12 and 18, so 12
// characters are copied, the argument is added and the scan resumes at 19. Inserted values are not
// scanned again in the same call.
std::string substitute(std::string_view text, Arguments arguments) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('{', pos);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // An opening brace that is never closed ends the search, and the rest is copied as it
        // stands.
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto* argument = std::find_if(arguments.begin(), arguments.end(),
                                            [&](const auto& a) { return a.first == name; });
        if (argument != arguments.end())
            out.append(argument->second);
        else
            out.append(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while ((pos = text.find('{', pos)) != std::string_view::npos) {
        const std::size_t close = text.find('}', pos);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    return names;
}

std::string format(std::string_view id, Arguments arguments) {
    return substitute(get(id), arguments);
}

std::string plural(std::string_view id, std::int64_t count, Arguments arguments) {
    return pluralIn(current(), id, count, arguments);
}

std::string pluralIn(const Catalogue& catalogue, std::string_view id, std::int64_t count,
                     Arguments arguments) {
    std::string_view text = formOf(catalogue, id, formFor(catalogue, count));
    // English picks its form by its own rule: a count of 5 is form 0 in a language with one form,
    // but form 1 here.
    if (text.empty()) text = formOf(english(), id, formFor(english(), count));
    if (text.empty()) text = id;
    const std::string n = numberIn(catalogue, count);
    // The first pass leaves {n} in place unless the caller passed an argument of that name, and
    // the second fills it with the grouped count.
    std::string out = substitute(text, arguments);
    return substitute(out, {{"n", n}});
}

std::string numberIn(const Catalogue& catalogue, std::int64_t value) {
    const bool negative = value < 0;
    // Through unsigned so the most negative value has a magnitude too.
    std::uint64_t magnitude = negative ? 0u - std::uint64_t(value) : std::uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1250000 has 7 digits,
        // so before indexes 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(catalogue.digitGroup);
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string number(std::int64_t value) {
    return numberIn(current(), value);
}

}  // namespace Text
