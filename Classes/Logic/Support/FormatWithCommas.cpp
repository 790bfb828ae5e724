#include "Logic/Support/FormatWithCommas.h"

#include <cstdint>
#include <iterator>
#include <locale>
#include <sstream>

namespace {

// Groups of three digits separated by ','; the stream leaves the sign outside the groups.
class CommaPunctuation : public std::numpunct<char> {
  protected:
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

template <typename T>
std::string formatGrouped(T value) {
    // One locale for the process: the balance is formatted twice a second on the panels,
    // and a locale of its own each time would cost a dozen heap allocations. The locale
    // owns the facet.
    static const std::locale grouped(std::locale::classic(), new CommaPunctuation);
    std::ostringstream out;
    out.imbue(grouped);
    out << value;
    return out.str();
}

}  // namespace

std::string FormatWithCommas(int value) {
    return formatGrouped(value);
}

std::string FormatWithCommas(long value) {
    return formatGrouped(value);
}

std::string FormatWithCommas(long long value) {
    return formatGrouped(value);
}

std::string FormatAbbreviated(long long value, int thousands) {
    static const char* const SUFFIXES[] = {"K", "M", "B", "T", "Qa", "Qi"};
    if (thousands <= 0 || thousands > int(std::size(SUFFIXES))) return FormatWithCommas(value);
    // Unsigned, so the most negative balance has a magnitude too.
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    unsigned long long unit = 1;
    for (int i = 0; i < thousands; ++i) unit *= 1000ull;
    const unsigned long long whole = magnitude / unit;
    const unsigned long long tenth = (magnitude % unit) / (unit / 10);
    std::string text = value < 0 ? "-" : "";
    text += formatGrouped(whole);
    if (tenth) text += "." + std::to_string(tenth);
    return text + SUFFIXES[thousands - 1];
}
