// A growable byte block with one cursor for reading and writing little-endian integers and
// length-prefixed strings: the container of the profile file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DataBuffer {
  public:
    // An empty buffer with room for 1024 bytes.
    DataBuffer();
    // A copy of n bytes, cursor at the start.
    DataBuffer(const uint8_t* bytes, uint32_t n);
    virtual ~DataBuffer();

    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    uint8_t* getData() { return data.get(); }
    const uint8_t* getData() const { return data.get(); }
    uint32_t getSize() const { return size; }
    uint32_t getCapacity() const { return capacity; }
    uint32_t getPosition() const { return position; }

    // Writes put their bytes at the cursor and grow the buffer; they fail (writing nothing)
    // only when the buffer would pass 4 GiB.
    bool writeByte(uint8_t value);
    bool writeWord(uint16_t value);
    bool writeInt(uint32_t value);
    bool writeBytes(const void* bytes, uint32_t n);
    // A 16-bit length, then the bytes; a text of 65,536 bytes or more is refused whole.
    bool writeString(const std::string& text);

    // Reads past the end give 0 (or empty text) and leave the cursor where it was.
    uint8_t readByte();
    uint16_t readUnsignedWord();
    uint32_t readUnsignedInt();
    bool readBytes(void* destination, uint32_t n);
    // Text that runs past the end reads as empty, the cursor left just after its length.
    std::string readString();

  private:
    uint32_t remaining() const { return size - position; }
    bool extendIfNeeded(uint32_t n);

    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
    uint32_t capacity = 0;
    uint32_t position = 0;
};
