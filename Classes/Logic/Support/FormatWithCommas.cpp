#include "Logic/Support/FormatWithCommas.h"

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
