// The profile's entries: text keys to decimal text, in byte-wise key order. The comparator is
// transparent, so a lookup by a key constant or a view makes no string of its own.
#pragma once

#include <functional>
#include <map>
#include <string>

using ProfileEntries = std::map<std::string, std::string, std::less<>>;
