// Feeds arbitrary bytes to the replay parser. Besides not crashing, what it accepts must
// survive a trip through the recorder's format: parse(format(events)) gives the same events,
// and an error always names a line that exists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const desktop::ReplayScript script = desktop::parseReplayScript(text);

    if (!script.ok()) {
        std::size_t lines = 1;
        for (char c : text) lines += c == '\n';
        if (script.errorLine == 0 || script.errorLine > lines) std::abort();
    }

    std::string again;
    for (const desktop::ReplayEvent& event : script.events)
        again += desktop::formatReplayEvent(event) + "\n";
    const desktop::ReplayScript reread = desktop::parseReplayScript(again);
    if (!reread.ok() || reread.events != script.events) std::abort();
    return 0;
}
