// Runs one of the maintainer tools as a real process, with text on its standard input.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ToolRun {
    int status = -1;  // the exit status, -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& input = "");

}  // namespace testsupport
