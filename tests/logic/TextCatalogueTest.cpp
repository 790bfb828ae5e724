// The game's texts: every language holds every English text, translated from the current
// English with the same placeholders and plural forms, uses its glossary's terms, and the
// look-ups fall back to English, pick plural forms and group digits as each language writes.
#include "Logic/Support/Text.h"

#include "Logic/Profile/SettingsTable.h"
#include "Logic/Table/TableTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Text::Catalogue;
using Text::Message;

// The zero-width space takes three bytes in UTF-8, so size() is 3 and the offsets worked out from
// it below are byte offsets.
constexpr std::string_view ZWSP = "\u200B";

// Sorted because a translation may need its placeholders in another order than English; only the
// names have to agree.
std::vector<std::string> sortedPlaceholders(std::string_view text) {
    std::vector<std::string> names = Text::placeholders(text);
    std::sort(names.begin(), names.end());
    return names;
}

// Changes A to Z only. The bytes of a multi-byte UTF-8 character are all above that range, so
// translated text passes through unharmed.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// `term` as a whole word of `text`, whatever its case.
bool holdsWord(std::string_view text, std::string_view term) {
    const std::string haystack = lowerAscii(text), needle = lowerAscii(term);
    // Moves on one byte after a rejected hit, so a later whole word still counts: in "Tied or tie"
    // the hit at 0 is followed by a letter and fails, and the one at 8 succeeds.
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        // A position past the end is no letter, so a term may close the text. The cast is needed
        // because isalpha is undefined for negative char values, which UTF-8 bytes can be.
        const auto letter = [&](std::size_t i) {
            return i < haystack.size() && std::isalpha(static_cast<unsigned char>(haystack[i]));
        };
        if ((at == 0 || !letter(at - 1)) && !letter(at + needle.size())) return true;
    }
    return false;
}

std::string withoutMarks(std::string text) {
    for (std::size_t at; (at = text.find(ZWSP)) != std::string::npos;) text.erase(at, ZWSP.size());
    return text;
}

// The chosen language outlives a test, so tests that call setLanguage use this fixture to leave
// English behind for the next one.
class TextLanguage : public ::testing::Test {
  protected:
    void TearDown() override { Text::setLanguage(Text::ENGLISH); }
};

TEST(TextCatalogue, SevenLanguagesEnglishFirstEachKnownByItsTag) {
    const std::vector<std::string_view> tags = {"en", "zh-Hans", "zh-Hant", "ko", "ja", "th", "vi"};
    // Stops on a wrong count, because the loop indexes the catalogues by the position of the
    // expected tag.
    ASSERT_EQ(Text::catalogues().size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(Text::catalogues()[i].tag, tags[i]);
        ASSERT_NE(Text::find(tags[i]), nullptr) << tags[i];
        EXPECT_FALSE(Text::find(tags[i])->name.empty());
    }
    // find returns null for an unknown tag; the fallback to English belongs to setLanguage and the
    // look-ups.
    EXPECT_EQ(Text::find("fr"), nullptr);
}

TEST(TextCatalogue, EveryLanguageTranslatesEveryEnglishTextWithItsPlaceholdersAndPluralForms) {
    const Catalogue& english = Text::english();
    ASSERT_FALSE(english.messages.empty());
    // English is checked against itself first, because the loops below take it as the measure for
    // the other languages.
    for (const Message& source : english.messages) {
        EXPECT_EQ(source.forms[0], source.source[0])
            << "English holds its own source: " << source.id;
        // A text without a plural has to leave its second form empty.
        EXPECT_EQ(source.forms[1], source.plural ? source.source[1] : std::string_view())
            << "English holds its own plural: " << source.id;
        // This runs for texts without a plural too, so their second source slot also has to name
        // the same placeholders.
        EXPECT_EQ(sortedPlaceholders(source.source[1]), sortedPlaceholders(source.source[0]))
            << "both English forms name the same placeholders: " << source.id;
        EXPECT_EQ(source.formCount, source.plural ? english.pluralForms : 1u) << source.id;
    }
    for (const Catalogue& catalogue : Text::catalogues()) {
        for (const Message& source : english.messages) {
            // Searches the messages directly instead of calling getIn, whose fallback to English
            // would hide a missing translation.
            const auto it = std::find_if(catalogue.messages.begin(), catalogue.messages.end(),
                                         [&](const Message& m) { return m.id == source.id; });
            ASSERT_NE(it, catalogue.messages.end()) << catalogue.tag << " lacks " << source.id;
            const Message& message = *it;
            // Each translation carries the English it was made from. When the English changes, the
            // two differ and the test fails until that entry is brought up to date.
            EXPECT_EQ(message.source[0], source.source[0])
                << catalogue.tag << " translated an older English of " << source.id;
            EXPECT_EQ(message.source[1], source.source[1])
                << catalogue.tag << " translated an older English plural of " << source.id;
            EXPECT_EQ(message.plural, source.plural) << catalogue.tag << " " << source.id;
            // The number of forms follows the language, not English: a language with a single form
            // holds one even where English has singular and plural.
            EXPECT_EQ(message.formCount, source.plural ? catalogue.pluralForms : 1u)
                << catalogue.tag << " " << source.id << ": plural forms";
            // The second bound keeps a wrong formCount from reading past the array.
            for (std::size_t f = 0; f < message.formCount && f < message.forms.size(); ++f) {
                EXPECT_FALSE(message.forms[f].empty())
                    << catalogue.tag << " has no translation of " << source.id;
                // Every form is held to the first English one, so a singular that spells out its
                // number and drops {n} is refused.
                EXPECT_EQ(sortedPlaceholders(message.forms[f]), sortedPlaceholders(source.forms[0]))
                    << catalogue.tag << " " << source.id << ": placeholders";
            }
        }
        // The opposite direction: an id that has been removed from English may not linger in a
        // translation.
        for (const Message& message : catalogue.messages) {
            EXPECT_TRUE(std::any_of(english.messages.begin(), english.messages.end(),
                                    [&](const Message& m) { return m.id == message.id; }))
                << catalogue.tag << " holds " << message.id << ", which English does not";
        }
        EXPECT_TRUE(std::is_sorted(catalogue.messages.begin(), catalogue.messages.end(),
                                   [](const Message& a, const Message& b) { return a.id < b.id; }));
    }
}

TEST(TextCatalogue, EveryTextWhoseEnglishNamesAGlossaryTermUsesTheLanguagesOneTranslation) {
    std::size_t checked = 0;
    for (const Catalogue& catalogue : Text::catalogues()) {
        if (catalogue.tag == Text::ENGLISH) continue;
        // An empty glossary would make the loops below pass without checking anything for this
        // language.
        ASSERT_FALSE(catalogue.terms.empty()) << catalogue.tag << " has no glossary";
        for (const Text::GlossaryTerm& term : catalogue.terms) {
            for (const Message& message : catalogue.messages) {
                // The English text decides whether a term applies, and it has to be there as a
                // whole word. The translation is then sought as a plain substring, since not every
                // language here puts spaces between words.
                if (!holdsWord(Text::getIn(Text::english(), message.id), term.english)) continue;
                ++checked;
                // A word mark can fall inside a term's translation and would keep it from matching
                // a glossary entry written without the mark.
                const std::string translated = withoutMarks(Text::getIn(catalogue, message.id));
                EXPECT_NE(lowerAscii(translated).find(lowerAscii(term.translation)),
                          std::string::npos)
                    << catalogue.tag << " " << message.id << " should say " << term.translation
                    << " for " << term.english << ": " << translated;
            }
        }
    }
    // Guards against a run in which no text matched a term and the expectation above was never
    // reached.
    EXPECT_GT(checked, 0u) << "no text names a glossary term";
}

TEST(TextCatalogue, ThaiTextsAreMarkedAtWordBoundariesOnlyBetweenThaiLetters) {
    const Catalogue* thai = Text::find("th");
    ASSERT_NE(thai, nullptr);
    EXPECT_EQ(Text::getIn(*thai, "settings.row.SettingsFastDeal"), "แจก\u200Bไพ่\u200Bเร็ว");
    // The mark stands between the two Thai words, but there is none at the space before the
    // placeholder.
    EXPECT_EQ(Text::getIn(*thai, "lobby.needs_level"), "ต้องการ\u200Bเลเวล {level}");
    for (const Message& message : thai->messages) {
        const std::string text(message.forms[0]);
        for (std::size_t at = text.find(ZWSP); at != std::string::npos;
             at = text.find(ZWSP, at + 1)) {
            // A Thai letter is three bytes starting E0 B8 or E0 B9, on both sides of the mark.
            const auto thaiAt = [&](std::size_t i) {
                // The first bound comes first so that neither byte is read past the end of the
                // text.
                return i + 1 < text.size() && uint8_t(text[i]) == 0xE0 &&
                       (uint8_t(text[i + 1]) == 0xB8 || uint8_t(text[i + 1]) == 0xB9);
            };
            // at >= 3 keeps at - 3 from wrapping below zero. In the fast deal text the first word
            // is three letters, so the mark is at byte 9 and the letters checked start at bytes 6
            // and 12.
            EXPECT_TRUE(at >= 3 && thaiAt(at - 3) && thaiAt(at + ZWSP.size()))
                << message.id << ": a mark beside something not Thai";
        }
    }
}

TEST_F(TextLanguage, LookUpsFollowTheChosenLanguageAndFallBackToEnglish) {
    EXPECT_EQ(Text::get("settings.title"), "SETTINGS");
    // setLanguage returns the tag now in force, which is how a caller learns that its request fell
    // back.
    EXPECT_EQ(Text::setLanguage("ja"), "ja");
    EXPECT_EQ(Text::get("settings.title"), "設定");
    EXPECT_EQ(Text::format("lobby.needs_level", {{"level", "11"}}), "レベル11で解放");
    // An id that no catalogue holds comes back as the text itself.
    EXPECT_EQ(Text::get("no.such.text"), "no.such.text");
    // Japanese is still chosen when the loop starts, so the first round shows that an unknown tag
    // switches to English and does not keep the language before it. A bare "zh" is no catalogue
    // tag.
    for (std::string_view unknown : {"", "fr", "zh"}) {
        EXPECT_EQ(Text::setLanguage(unknown), "en") << unknown;
        EXPECT_EQ(Text::get("settings.title"), "SETTINGS");
    }

    // A catalogue missing a translation shows the English text.
    const Message partial[] = {
        {"settings.title", {"SETTINGS", "SETTINGS"}, {"", ""}, 1, false},
        {"shop.buy_now", {"BUY NOW", "BUY NOW"}, {"KAUFEN", ""}, 1, false},
    };
    // Handed straight to getIn, so it needs no place among the shipped catalogues and does not
    // change the chosen language.
    const Catalogue incomplete{"de", "Deutsch", Text::PluralRule::OneOther, 2, '.', partial, {}};
    // Two kinds of gap are covered: this entry has an empty form, and settings.login below has no
    // entry at all. Both give the English text.
    EXPECT_EQ(Text::getIn(incomplete, "settings.title"), "SETTINGS");
    EXPECT_EQ(Text::getIn(incomplete, "shop.buy_now"), "KAUFEN");
    EXPECT_EQ(Text::getIn(incomplete, "settings.login"), "Login");
}

TEST(TextFormat, PluralFormsPlaceholdersAndDigitGroupsFollowTheLanguage) {
    const Message coins[] = {
        {"coins", {"{n} coin", "{n} coins"}, {"{n} coin", "{n} coins"}, 2, true}};
    // OneOther takes the first form for a count of 1 and the second for the other counts tried
    // here, 0 among them. The number is grouped with the catalogue's own separator before it
    // replaces {n}.
    const Catalogue oneOther{"en", "English", Text::PluralRule::OneOther, 2, ',', coins, {}};
    const Message coinsVi[] = {{"coins", {"{n} coin", "{n} coins"}, {"{n} Xu", ""}, 1, true}};
    // With the Single rule the second form stays empty and is not needed: 1 and 1,250,000 both use
    // "{n} Xu".
    const Catalogue single{"vi", "Tiếng Việt", Text::PluralRule::Single, 1, '.', coinsVi, {}};
    const struct {
        const Catalogue& catalogue;
        std::int64_t count;
        const char* expected;
    } cases[] = {
        {oneOther, 1, "1 coin"},  {oneOther, 0, "0 coins"},
        {oneOther, 2, "2 coins"}, {oneOther, 1250000, "1,250,000 coins"},
        {single, 1, "1 Xu"},      {single, 1250000, "1.250.000 Xu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::pluralIn(c.catalogue, "coins", c.count), c.expected) << c.count;

    // Groups of three are counted from the right and the sign stays outside them, so 999 has no
    // separator and -1234567 gives -1,234,567. INT64_MIN is listed because its magnitude does not
    // fit in int64_t, so plain negation would overflow.
    const struct {
        std::int64_t value;
        const char* english;
        const char* vietnamese;
    } numbers[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {-1234567, "-1,234,567", "-1.234.567"},
        {INT64_MIN, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
    };
    for (const auto& n : numbers) {
        EXPECT_EQ(Text::numberIn(Text::english(), n.value), n.english);
        EXPECT_EQ(Text::numberIn(*Text::find("vi"), n.value), n.vietnamese);
    }

    // A name is replaced wherever it occurs, while an unknown name and an unclosed brace stay as
    // written.
    EXPECT_EQ(Text::substitute("{a} and {b} and {a}, {unknown} {", {{"a", "1"}, {"b", "2"}}),
              "1 and 2 and 1, {unknown} {");
    EXPECT_EQ(Text::placeholders("{level} of {max}"), (std::vector<std::string>{"level", "max"}));
}

TEST(TextLocale, DeviceLocalesMapOntoTheSevenLanguagesOrNone) {
    // Chinese is split by country: TW, HK and MO give zh-Hant, while CN, SG and no country give
    // zh-Hans. A language the game does not have gives an empty tag, not English, so the caller
    // can tell that nothing matched.
    const struct {
        const char* language;
        const char* country;
        const char* tag;
    } cases[] = {
        {"en", "US", "en"},      {"en", "", "en"},
        {"zh", "CN", "zh-Hans"}, {"zh", "SG", "zh-Hans"},
        {"zh", "", "zh-Hans"},   {"zh", "TW", "zh-Hant"},
        {"zh", "HK", "zh-Hant"}, {"zh", "MO", "zh-Hant"},
        {"ko", "KR", "ko"},      {"ja", "JP", "ja"},
        {"th", "TH", "th"},      {"vi", "VN", "vi"},
        {"fr", "FR", ""},        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::matchLocale(c.language, c.country), c.tag)
            << c.language << "-" << c.country;
}

TEST(TextLocale, ARunStartsInTheForcedTheStoredTheDevicesLanguageOrEnglish) {
    // The list opens with a locale the game lacks, so stopping at the first entry would wrongly
    // end in English.
    const std::vector<Text::Locale> taiwan = {{"fr", "FR"}, {"zh", "TW"}, {"ja", "JP"}};
    const std::vector<Text::Locale> none = {{"fr", "FR"}};
    // The order is forced, stored, device, English, and an unknown tag passes the choice on: a
    // stored "yy" with the device list above ends at zh-Hant. followDevice switches off only the
    // device step, so a stored "ko" still counts without it.
    const struct {
        const char* forced;
        const char* stored;
        const std::vector<Text::Locale>& device;
        bool followDevice;
        const char* tag;
    } cases[] = {
        {"", "", taiwan, true, "zh-Hant"},  // the first locale the game speaks
        {"", "", taiwan, false, "en"},      // headless and tests never read the device
        {"", "", none, true, "en"},
        {"", "ko", taiwan, true, "ko"},  // the player's choice beats the device
        {"", "ko", taiwan, false, "ko"},
        {"th", "ko", taiwan, true, "th"},  // --lang beats both
        {"vi", "", none, false, "vi"},
        {"xx", "yy", none, false, "en"},  // unknown tags count as none
        {"", "yy", taiwan, true, "zh-Hant"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::chooseLanguage(c.forced, c.stored, c.device, c.followDevice), c.tag)
            << c.forced << "/" << c.stored << "/" << c.followDevice;
}

TEST(TextCatalogue, EverySettingsRowsCaptionIsItsCatalogueTextInEnglish) {
    for (const Settings::Setting& setting : Settings::TABLE) {
        // An entry without a row has no caption to look up.
        if (!setting.hasRow()) continue;
        // Checked before the look-up, because a missing id would come back as text and the
        // comparison would not name the real cause.
        ASSERT_TRUE(Text::has(Settings::captionId(setting))) << setting.key;
        EXPECT_EQ(Text::getIn(Text::english(), Settings::captionId(setting)), setting.label);
    }
}

// The felt's words are looked up by the rows' ids; English must say what the rows say, so
// the rules' texts and the felt never drift apart.
TEST(TextCatalogue, EveryFeltWordIsItsBetAreasOrRulesTextInEnglish) {
    for (const BaccaratRules::BetAreaRow& row : BaccaratRules::BET_AREAS) {
        EXPECT_EQ(Text::getIn(Text::english(), TableTexts::areaNameId(row)), row.label);
        // What an area pays can depend on the rules, so each row is looked up under both.
        for (TableRules rules : {TableRules::Standard, TableRules::NoCommission})
            EXPECT_EQ(Text::getIn(Text::english(), TableTexts::paysId(row, rules)),
                      row.paysText(rules))
                << row.name << " under " << BaccaratRules::rulesName(rules);
    }
    // The line describing the rules is kept in step the same way, once for each set of rules.
    for (TableRules rules : {TableRules::Standard, TableRules::NoCommission})
        EXPECT_EQ(Text::getIn(Text::english(), TableTexts::rulesLineId(rules)),
                  BaccaratRules::rulesLine(rules));
}

}  // namespace
