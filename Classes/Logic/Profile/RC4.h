// The stream cipher (ARCFOUR, no keystream bytes dropped) that hides the profile file from
// casual editing. Every Encode starts the keystream afresh from the key.
#pragma once

#include <cstdint>
#include <string>

class RC4 {
  public:
    explicit RC4(std::string key);

    // Key scheduling; the key counts up to its first zero byte.
    void init(const std::string& key);
    // The next keystream byte.
    uint8_t keyItem();
    static void SwapBytes(uint8_t* array, int a, int b);

    // XORs length bytes with the keystream from its start; a length of 0 or less does nothing.
    // An empty key cannot make a keystream: the call logs and leaves the bytes unchanged.
    void Encode(uint8_t* buffer, int length);
    void Decode(uint8_t* buffer, int length) { Encode(buffer, length); }

  private:
    uint8_t state[256] = {};
    std::string key;
    uint8_t i = 0;
    uint8_t j = 0;
};
