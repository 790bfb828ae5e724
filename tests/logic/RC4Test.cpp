/*
 * Checks the RC4 cipher against known keystreams and at its edges: a zero byte inside the key,
 * lengths of zero or less, and an empty key. RC4 XORs its keystream into the data, so encoding
 * zero bytes yields the bare keystream, which the vector and key tests compare. The other tests
 * work on a buffer in place and hold it against a saved copy.
 */
#include "Logic/Profile/RC4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

std::string keyFromHex(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> keystream(const std::string& key, size_t n) {
    std::vector<uint8_t> zeros(n, 0);
    RC4 cipher(key);
    cipher.Encode(zeros.data(), static_cast<int>(zeros.size()));
    return zeros;
}

// Published RC4 keystream vectors (offsets 0 and 16), also checked with `openssl enc -rc4`.
TEST(RC4Test, MatchesPublishedKeystreamVectors) {
    struct Case {
        std::vector<uint8_t> key;
        std::vector<uint8_t> stream;
    };
    const Case cases[] = {
        {{0x01, 0x02, 0x03, 0x04, 0x05},
         {0xb2, 0x39, 0x63, 0x05, 0xf0, 0x3d, 0xc0, 0x27, 0xcc, 0xc3, 0x52,
          0x4a, 0x0a, 0x11, 0x18, 0xa8, 0x69, 0x82, 0x94, 0x4f, 0x18, 0xfc,
          0x82, 0xd5, 0x89, 0xc4, 0x03, 0xa4, 0x7a, 0x0d, 0x09, 0x19}},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
          0x10},
         {0x9a, 0xc7, 0xcc, 0x9a, 0x60, 0x9d, 0x1e, 0xf7, 0xb2, 0x93, 0x28,
          0x99, 0xcd, 0xe4, 0x1b, 0x97, 0x52, 0x48, 0xc4, 0x95, 0x90, 0x14,
          0x12, 0x6a, 0x6e, 0x8a, 0x84, 0xf1, 0x1d, 0x1a, 0x9e, 0x1c}},
    };
    for (const Case& c : cases) EXPECT_EQ(keystream(keyFromHex(c.key), 32), c.stream);
}

TEST(RC4Test, EveryCallStartsTheKeystreamAfreshSoDecodeUndoesEncode) {
    const std::vector<uint8_t> plain = {'U', 's', 'e', 'r', 'C', 'o', 'i', 'n', 's'};
    std::vector<uint8_t> data = plain;
    RC4 cipher("Kx7@pLq2Wz9#tRv4");
    cipher.Encode(data.data(), static_cast<int>(data.size()));
    EXPECT_NE(data, plain);
    // The same cipher object serves both calls. If the keystream ran on from byte 9 here, the XOR
    // would use other bytes and the text would not come back.
    cipher.Decode(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(data, plain);
}

TEST(RC4Test, KeyEndsAtItsFirstZeroByte) {
    // The explicit length 7 keeps the bytes after the zero. Without it std::string would itself
    // stop at the zero, and the cipher's own handling would go untested.
    EXPECT_EQ(keystream(std::string("\x01\x02\x03\x04\x05\x00\x07", 7), 32),
              keystream(keyFromHex({1, 2, 3, 4, 5}), 32));
}

TEST(RC4Test, NonPositiveLengthsAndAnEmptyKeyLeaveTheDataAlone) {
    const std::vector<uint8_t> plain = {1, 2, 3, 4};
    std::vector<uint8_t> data = plain;
    RC4 cipher("key");
    cipher.Encode(data.data(), 0);
    cipher.Encode(data.data(), -4);
    EXPECT_EQ(data, plain);

    testsupport::LogCapture log;
    RC4 keyless("");
    keyless.Encode(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(data, plain);
    // The capture spans both the constructor and Encode, so the message may appear once over the
    // two together.
    EXPECT_EQ(log.count("hackyhack: RC4 has an empty key; data left unchanged"), 1);
}

}  // namespace
