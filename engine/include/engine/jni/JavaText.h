// Conversion between the game's byte strings and the UTF-16 that Java strings hold.
// Java's own "modified UTF-8" entry points abort the VM on malformed bytes, so text from
// the game always crosses as UTF-16 built here, where bad bytes become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine::jni {

// Decodes UTF-8; every byte sequence that is not well-formed UTF-8 (overlong forms,
// surrogates, values above U+10FFFF, truncated sequences) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace engine::jni
