/*
 * Turns command-line words into calls to handlers registered beforehand, and builds the help text
 * from the same table. Registration fills one of an entry's three handler slots and leaves the
 * others null; parse() looks at which slot is set to decide how many words the option takes.
 * Handlers run as their words are met, so those ahead of a bad argument have already taken effect
 * when the error comes back. The two number readers at the end serve handlers that must check a
 * range.
 */
#include "OptionParser.h"

#include <charconv>
#include <cmath>

namespace desktop {

void OptionParser::addFlag(std::string name, std::string help, FlagHandler handler) {
    options.push_back({std::move(name), "", std::move(help), std::move(handler), nullptr, nullptr});
}

void OptionParser::addValue(std::string name, std::string valueName, std::string help,
                            ValueHandler handler) {
    options.push_back({std::move(name), std::move(valueName), std::move(help), nullptr,
                       std::move(handler), nullptr});
}

void OptionParser::addPair(std::string name, std::string valueNames, std::string help,
                           PairHandler handler) {
    options.push_back({std::move(name), std::move(valueNames), std::move(help), nullptr, nullptr,
                       std::move(handler)});
}

// Adding does not refuse duplicates: the entry added first answers here, while usage() lists both.
// The pointer may go stale when another option is added, so a handler must not add one during
// parse().
const OptionParser::Option* OptionParser::find(std::string_view name) const {
    for (const Option& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string OptionParser::parse(const std::vector<std::string>& arguments) const {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // At least one character must follow the dashes, so a bare "--" is refused here too.
        if (argument.size() < 3 || argument.compare(0, 2, "--") != 0)
            return "unexpected argument '" + argument + "'";
        std::string_view body(argument);
        body.remove_prefix(2);
        const size_t equals = body.find('=');
        // Without '=' the length is npos and the whole body is the name. In --seed=7 the '=' is at
        // 4, which gives "seed" and, below, "7". The first '=' splits, so a value may hold more of
        // them.
        const std::string_view name = body.substr(0, equals);
        const Option* option = find(name);
        if (!option) return "unknown option '--" + std::string(name) + "'";
        if (option->flag) {
            if (equals != std::string_view::npos)
                return "option '--" + std::string(name) + "' takes no value";
            option->flag();
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Taken whatever it looks like: in "--seed --replay" the second word becomes the
            // seed's value.
            value = arguments[++i];
        } else {
            return "option '--" + std::string(name) + "' needs a value (" + option->valueName + ")";
        }
        if (option->pair) {
            if (i + 1 >= arguments.size())
                return "option '--" + std::string(name) + "' needs two values (" +
                       option->valueName + ")";
            const std::string_view second = arguments[++i];
            const std::string problem = option->pair(value, second);
            if (!problem.empty())
                return "bad values '" + std::string(value) + " " + std::string(second) +
                       "' for '--" + std::string(name) + "': " + problem;
            continue;
        }
        const std::string problem = option->value(value);
        if (!problem.empty())
            return "bad value '" + std::string(value) + "' for '--" + std::string(name) +
                   "': " + problem;
    }
    return "";
}

std::string OptionParser::usage(const std::string& program) const {
    std::string text = "Usage: " + program + " [options]\n\nOptions:\n";
    for (const Option& option : options) {
        std::string left = "  --" + option.name;
        if (!option.valueName.empty()) left += " " + option.valueName;
        // "  --seed N" has 10 characters and is padded to 28; a longer left side is kept whole and
        // pushes its help to the right.
        if (left.size() < 28) left.resize(28, ' ');
        text += left + " " + option.help + "\n";
    }
    return text;
}

bool parseInteger(std::string_view text, long long min, long long max, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Reading "12x" stops at the x, short of the end, and a number too big for long long sets ec.
    // On failure `out` keeps its old value.
    if (text.empty() || ec != std::errc() || stop != end || value < min || value > max)
        return false;
    out = value;
    return true;
}

bool parseDecimal(std::string_view text, double min, double max, double& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars() accepts "nan" and "inf", and NaN would pass both range comparisons, hence the
    // isfinite() test.
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value) || value < min ||
        value > max)
        return false;
    out = value;
    return true;
}

}  // namespace desktop
