// A small command-line parser: options are registered with a handler each, so the shell
// and the game can add their own. Accepts "--name value" and "--name=value".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class OptionParser {
  public:
    // Returns "" when the value is good, else what is wrong with it.
    using ValueHandler = std::function<std::string(std::string_view value)>;
    using FlagHandler = std::function<void()>;
    using PairHandler = std::function<std::string(std::string_view first, std::string_view second)>;

    void addFlag(std::string name, std::string help, FlagHandler handler);
    void addValue(std::string name, std::string valueName, std::string help, ValueHandler handler);
    // An option that takes two values: "--name A B" (or "--name=A B").
    void addPair(std::string name, std::string valueNames, std::string help, PairHandler handler);

    // "" on success, else one line naming the option and the problem.
    std::string parse(const std::vector<std::string>& arguments) const;
    std::string usage(const std::string& program) const;

  private:
    struct Option {
        std::string name;  // without the leading "--"
        std::string valueName;
        std::string help;
        FlagHandler flag;
        ValueHandler value;
        PairHandler pair;
    };
    const Option* find(std::string_view name) const;
    std::vector<Option> options;
};

// Checked conversions for option values: the whole text must be the number.
bool parseInteger(std::string_view text, long long min, long long max, long long& out);
bool parseDecimal(std::string_view text, double min, double max, double& out);

}  // namespace desktop
