// CRC-32 as zip and PNG use it (reflected polynomial 0xEDB88320, all bits set before and
// after), fed piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>

class Crc32 {
  public:
    void update(const void* bytes, std::size_t n);
    uint32_t value() const { return ~state; }

  private:
    uint32_t state = 0xFFFFFFFFu;
};
