#include "Logic/Profile/DataBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const DataBuffer& buffer) {
    return std::vector<uint8_t>(buffer.getData(), buffer.getData() + buffer.getSize());
}

TEST(DataBufferTest, WritesLittleEndianIntegersAndLengthPrefixedStrings) {
    DataBuffer buffer;
    EXPECT_EQ(buffer.getCapacity(), 1024u);
    EXPECT_TRUE(buffer.writeByte(0x02));
    EXPECT_TRUE(buffer.writeWord(0x1234));
    EXPECT_TRUE(buffer.writeInt(0xa1b2c3d4));
    EXPECT_TRUE(buffer.writeString("Hi"));
    EXPECT_TRUE(buffer.writeString(""));
    const std::vector<uint8_t> expected = {0x02, 0x34, 0x12, 0xd4, 0xc3, 0xb2, 0xa1,
                                           0x02, 0x00, 'H',  'i',  0x00, 0x00};
    EXPECT_EQ(bytesOf(buffer), expected);
    EXPECT_EQ(buffer.getPosition(), expected.size());
}

TEST(DataBufferTest, GrowsInWholeKilobytesKeepingTheData) {
    struct Case {
        uint32_t bytes;
        uint32_t capacity;
    };
    for (const Case c : {Case{1024, 1024}, Case{1030, 2048}, Case{2048, 2048}, Case{2049, 3072}}) {
        DataBuffer buffer;
        std::vector<uint8_t> block(c.bytes);
        for (uint32_t n = 0; n < c.bytes; ++n) block[n] = static_cast<uint8_t>(n * 7);
        // Two writes, so the second one has to carry the first over into the new block.
        ASSERT_TRUE(buffer.writeBytes(block.data(), 10));
        ASSERT_TRUE(buffer.writeBytes(block.data() + 10, c.bytes - 10));
        EXPECT_EQ(buffer.getCapacity(), c.capacity) << c.bytes;
        EXPECT_EQ(bytesOf(buffer), block);
    }
}

// A profile written entry by entry must not copy the whole buffer again every kilobyte:
// each time the buffer grows it at least doubles.
TEST(DataBufferTest, GrowsByAtLeastDoublingWhenWrittenInSmallPieces) {
    DataBuffer buffer;
    const std::vector<uint8_t> piece(100, 0x5a);
    std::vector<uint32_t> capacities = {buffer.getCapacity()};
    for (int n = 0; n < 40000; ++n) {
        ASSERT_TRUE(buffer.writeBytes(piece.data(), static_cast<uint32_t>(piece.size())));
        if (buffer.getCapacity() != capacities.back()) capacities.push_back(buffer.getCapacity());
    }
    EXPECT_EQ(buffer.getSize(), 4000000u);
    for (std::size_t i = 1; i < capacities.size(); ++i)
        EXPECT_GE(capacities[i], 2 * capacities[i - 1]) << "growth " << i;
    EXPECT_EQ(buffer.getCapacity(), 4096u * 1024u);
}

TEST(DataBufferTest, RefusesAStringTooLongForItsLengthField) {
    DataBuffer buffer;
    EXPECT_FALSE(buffer.writeString(std::string(65536, 'x')));
    EXPECT_EQ(buffer.getSize(), 0u);
    EXPECT_TRUE(buffer.writeString(std::string(65535, 'x')));
    EXPECT_EQ(buffer.getSize(), 65537u);
}

TEST(DataBufferTest, ReadsPastTheEndGiveZeroAndKeepTheCursor) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03};
    DataBuffer buffer(bytes, sizeof bytes);
    EXPECT_EQ(buffer.getCapacity(), 3u);
    EXPECT_EQ(buffer.readUnsignedInt(), 0u);
    EXPECT_EQ(buffer.getPosition(), 0u);
    EXPECT_EQ(buffer.readUnsignedWord(), 0x0201);
    uint8_t two[2] = {0xee, 0xee};
    EXPECT_FALSE(buffer.readBytes(two, 2));
    EXPECT_EQ(two[0], 0xee);
    EXPECT_EQ(buffer.readByte(), 0x03);
    EXPECT_EQ(buffer.readByte(), 0);
    EXPECT_EQ(buffer.getPosition(), 3u);
}

TEST(DataBufferTest, ReadStringHandlesShortAndZeroBearingText) {
    // "ab\0c" is cut at the zero; a length of 5 with 2 bytes left reads empty and the cursor
    // stays right after the length field.
    const uint8_t bytes[] = {0x04, 0x00, 'a', 'b', 0x00, 'c', 0x05, 0x00, 'x', 'y'};
    DataBuffer buffer(bytes, sizeof bytes);
    EXPECT_EQ(buffer.readString(), "ab");
    EXPECT_EQ(buffer.getPosition(), 6u);
    EXPECT_EQ(buffer.readString(), "");
    EXPECT_EQ(buffer.getPosition(), 8u);
    // "xy" is taken as the next length; nothing follows it.
    EXPECT_EQ(buffer.readString(), "");
    EXPECT_EQ(buffer.getPosition(), 10u);
    EXPECT_EQ(buffer.readString(), "");
    EXPECT_EQ(buffer.getPosition(), 10u);
}

}  // namespace
