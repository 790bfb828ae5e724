/*
 * Stores integers and strings in one growing block, with a single cursor that reads and writes
 * share. Writes reserve room first, then copy and advance; reads check what remains before they
 * touch the data. The code keeps position <= size <= capacity, which is why the unsigned
 * subtraction in remaining() cannot wrap.
 */
#include "Logic/Profile/DataBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr uint32_t BLOCK = 1024;
}

DataBuffer::DataBuffer() : data(new uint8_t[BLOCK]), capacity(BLOCK) {}

// With n of 0 there is no block at all and the capacity is 0; the first write that carries bytes
// allocates one.
DataBuffer::DataBuffer(const uint8_t* bytes, uint32_t n)
    : data(n > 0 ? new uint8_t[n] : nullptr), size(n), capacity(n) {
    if (n > 0) std::memcpy(data.get(), bytes, n);
}

DataBuffer::~DataBuffer() = default;

bool DataBuffer::extendIfNeeded(uint32_t n) {
    // Summed in 64 bits, because a 32-bit sum could wrap to a small number and pass the capacity
    // test.
    const uint64_t needed = uint64_t{position} + n;
    if (needed <= capacity) return true;
    // At least doubling: growing by the bare need copied the whole buffer again for every
    // kilobyte, so a large profile took seconds to save.
    const uint64_t rounded = (needed + BLOCK - 1) / BLOCK * BLOCK;
    if (rounded > std::numeric_limits<uint32_t>::max()) return false;
    // From capacity 1024, a need of 1100 rounds to 2048, equal to the doubling; a need of 5000
    // rounds to 5120 and wins over it. The cap holds back the doubling, not the need, which was
    // tested above.
    const uint64_t grown = std::min<uint64_t>(std::max<uint64_t>(rounded, uint64_t{capacity} * 2),
                                              std::numeric_limits<uint32_t>::max());
    std::unique_ptr<uint8_t[]> block(new uint8_t[grown]);
    // Only the bytes in use are copied; the rest of the new block is uninitialised until written.
    if (size > 0) std::memcpy(block.get(), data.get(), size);
    data = std::move(block);
    capacity = static_cast<uint32_t>(grown);
    return true;
}

bool DataBuffer::writeBytes(const void* bytes, uint32_t n) {
    // Leaves before memcpy, as an empty write may come with a null pointer or meet a buffer
    // without a block.
    if (n == 0) return true;
    if (!extendIfNeeded(n)) return false;
    std::memcpy(data.get() + position, bytes, n);
    position += n;
    // The profile only appends, but a write inside the data must not count its bytes twice.
    if (position > size) size = position;
    return true;
}

bool DataBuffer::writeByte(uint8_t value) {
    return writeBytes(&value, 1);
}

bool DataBuffer::writeWord(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return writeBytes(bytes, sizeof bytes);
}

bool DataBuffer::writeInt(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return writeBytes(bytes, sizeof bytes);
}

bool DataBuffer::writeString(const std::string& text) {
    if (text.size() > std::numeric_limits<uint16_t>::max()) return false;
    const auto length = static_cast<uint16_t>(text.size());
    // Reserves length and text together, so a refusal cannot leave a length behind without its
    // text.
    if (!extendIfNeeded(2u + length)) return false;
    return writeWord(length) && writeBytes(text.data(), length);
}

uint8_t DataBuffer::readByte() {
    if (remaining() < 1) return 0;
    return data[position++];
}

uint16_t DataBuffer::readUnsignedWord() {
    if (remaining() < 2) return 0;
    const uint8_t* p = data.get() + position;
    position += 2;
    // Low byte first: 34 12 reads as 0x1234, the order writeWord stores.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t DataBuffer::readUnsignedInt() {
    if (remaining() < 4) return 0;
    const uint8_t* p = data.get() + position;
    position += 4;
    // Widened before shifting, since a plain uint8_t becomes a signed int and shifting it by 24
    // could reach the sign bit.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool DataBuffer::readBytes(void* destination, uint32_t n) {
    // Compares with what remains rather than adding n to the position, which could wrap.
    if (remaining() < n) return false;
    if (n == 0) return true;
    std::memcpy(destination, data.get() + position, n);
    position += n;
    return true;
}

std::string DataBuffer::readString() {
    const uint16_t length = readUnsignedWord();
    if (length == 0 || remaining() < length) return {};
    const char* text = reinterpret_cast<const char*>(data.get() + position);
    // Moves past the full stored length even if a zero byte cuts the text: five bytes "ab", 0,
    // "cd" return "ab", and the next read still starts at the next field.
    position += length;
    // A zero byte ends the text, as it would for the C string the file was written from.
    const void* zero = std::memchr(text, 0, length);
    const size_t kept = zero ? static_cast<const char*>(zero) - text : length;
    return std::string(text, kept);
}
