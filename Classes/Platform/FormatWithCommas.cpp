#include "Platform/FormatWithCommas.h"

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
    std::ostringstream out;
    // The locale takes ownership of the facet and deletes it with its last copy.
    out.imbue(std::locale(std::locale::classic(), new CommaPunctuation));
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
